#pragma once
// A panel laid over everything: the page's content view in the middle of the key window over a dimmed screen,
// popping up with a bounce, lifted above the keyboard while it is up; and the delegate told when it has appeared.
// The content keeps the size the page gave it. Main thread only.

#include <memory>
#include <vector>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {
class Window;
struct Notification;
}  // namespace plat

class ITPopupViewDelegate {
 public:
  virtual ~ITPopupViewDelegate() = default;
  virtual void popupViewDidShow() {}
};

class ITPopupView : public plat::View {
 public:
  explicit ITPopupView(std::shared_ptr<plat::View> alertView);

  // Makes a pop-up of the content, puts it on top of the key window and shows it.
  static std::shared_ptr<ITPopupView> popupView(std::shared_ptr<plat::View> alertView);
  // Every pop-up of the key window, the topmost first.
  static void dismiss();
  // The pop-up holding this content, if the content is in one.
  static void dismissForView(plat::View* alertView);
  static plat::Window* keyWindow();
  static std::vector<std::shared_ptr<ITPopupView>> getPopupViews();

  void setup();
  void show();
  // Removes it at once and stops its keyboard observation.
  void dismissPopup();
  void addKeyboardNotificationObserver();
  void removeKeyboardNotificationObserver();
  void keyboardWillShowNotification(const plat::Notification& notification);
  void keyboardWillHideNotification(const plat::Notification& notification);

  void touchesBegan(const plat::Touches& touches) override;

  std::shared_ptr<plat::View> alertView;
  std::shared_ptr<plat::View> coverView;
  plat::WeakRef<ITPopupViewDelegate> delegate;

  static constexpr double kKeyboardHeight = 216;
  static constexpr double kKeyboardGap = 8;
};

// A transparent full-screen holder of a small menu, placed by a page in its own view; hides itself when touched.
class ITPopBackgroundView : public plat::View {
 public:
  ITPopBackgroundView();
  explicit ITPopBackgroundView(const plat::Rect& frame);

  void show();
  void dismiss();
  void change();
  void touchesBegan(const plat::Touches& touches) override;
};
