#pragma once
// Alerts and action sheets: a title, a message, buttons by index, an optional custom content view, and a delegate
// or handlers told of the button tapped. Each shows in a window of its own above the app's windows (it never
// becomes the key window) and takes every touch until it is dismissed. Main thread only.
//
// Order on a tap: clickedButtonAtIndex, willDismissWithButtonIndex, didDismissWithButtonIndex (delegate first,
// then the handler, for each), then the tapped button's own handler.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {

class Window;
class Button;
class Label;
class TextField;

// What alerts and action sheets share: the buttons, the handlers and the window they show in.
class ModalPanel : public View {
 public:
  using Handler = std::function<void(int buttonIndex)>;

  int addButtonWithTitle(std::string title);
  // A button with a handler of its own (the block form): it runs once the panel has gone, after the delegate and
  // the panel's handlers heard of the tap, so it may show the next panel. A handler that holds the panel keeps it
  // alive: capture the panel, and the page that owns it, weakly.
  int addButtonWithTitle(std::string title, std::function<void()> handler);
  // The same for the cancelling button (it becomes cancelButtonIndex; buttons keep the order they were added in).
  int addCancelButtonWithTitle(std::string title, std::function<void()> handler);
  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int indexOfButtonTitle(const std::string& title) const;
  int cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(int index) { cancelIndex_ = index; }
  int firstOtherButtonIndex() const { return firstOtherIndex_; }
  Button* buttonAt(int index) const;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Extra views under the message (the platform's accessory view).
  const std::shared_ptr<View>& contentView() const { return content_; }
  void setContentView(std::shared_ptr<View> view);

  // Handlers (the block form): run after the delegate.
  void setClickHandler(Handler handler) { onClick_ = std::move(handler); }
  void setDismissHandler(Handler handler) { onDismiss_ = std::move(handler); }

  // Shows the panel on top of everything; nothing when an identical one shows already (see isShownAlready).
  void show();
  bool isVisible() const { return visible_; }
  // Dismisses as if the button was tapped, without clickedButtonAtIndex.
  void dismissWithClickedButtonIndex(int index, bool animated);
  // What a tap on a button does.
  void buttonTapped(int index);
  // Takes the panel off the screen at once, as if it had never been answered: no delegate, handler or button hears
  // of it (the page that raised it is gone).
  void close();
  // Closes every panel on screen.
  static void closeAll();

  ScreenRole screenRole() const override { return ScreenRole::Overlay; }
  bool describesSubviews() const override { return false; }
  View* overlayContent() const override { return content_.get(); }

 protected:
  ModalPanel();
  // Whether a panel saying the same is on screen, so that this one would only stack on it.
  virtual bool isShownAlready() const { return false; }
  // Told when the panel went on screen.
  virtual void didShow() {}
  virtual void notifyClicked(int index) = 0;
  virtual void notifyWillDismiss(int index) = 0;
  virtual void notifyDidDismiss(int index) = 0;
  // "[0:取消] [1:确定]"
  std::string buttonsText() const;
  void rebuildButtons();
  std::vector<std::string> titles_;
  std::vector<std::function<void()>> buttonHandlers_;  // by index; empty where the button has none
  std::vector<std::shared_ptr<Button>> buttons_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<View> content_;
  int cancelIndex_ = -1;
  int firstOtherIndex_ = -1;
  std::string title_;

 private:
  // Off the screen with its window, whoever asked (a button or a close).
  void takeOffScreen();
  std::weak_ptr<Window> window_;
  bool visible_ = false;
  Handler onClick_, onDismiss_;
};

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void willDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void didDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView : public ModalPanel {
 public:
  // Button indices: the cancel button first (when given), then the others in order.
  AlertView(std::string title, std::string message, WeakRef<AlertViewDelegate> delegate = nullptr,
            std::optional<std::string> cancelButtonTitle = std::nullopt,
            std::vector<std::string> otherButtonTitles = {});

  const std::string& message() const { return message_; }
  void setMessage(std::string message);
  const WeakRef<AlertViewDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
  AlertViewStyle alertViewStyle() const { return style_; }
  void setAlertViewStyle(AlertViewStyle style);
  // The style's text fields (0: the text or login field, 1: the password field).
  TextField* textFieldAtIndex(int index) const;

  void layoutSubviews() override;
  std::string describeDetails() const override;
  std::string overlayLine() const override { return "alert: " + describeDetails(); }

 protected:
  // An alert with the same title, message and buttons already on screen: the user answers that one, once (an
  // alert raised again for the same cause, as by each of several failing requests, does not stack copies).
  bool isShownAlready() const override;
  void didShow() override;
  void notifyClicked(int index) override;
  void notifyWillDismiss(int index) override;
  void notifyDidDismiss(int index) override;

 private:
  std::string message_;
  std::shared_ptr<Label> messageLabel_;
  WeakRef<AlertViewDelegate> delegate_;
  AlertViewStyle style_ = AlertViewStyle::Default;
  std::vector<std::shared_ptr<TextField>> fields_;
};

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& /*sheet*/, int /*index*/) {}
  virtual void willDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
  virtual void didDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
};

class ActionSheet : public ModalPanel {
 public:
  // Button indices: the destructive button first (when given), then the others, then the cancel button.
  ActionSheet(std::string title, WeakRef<ActionSheetDelegate> delegate = nullptr,
              std::optional<std::string> cancelButtonTitle = std::nullopt,
              std::optional<std::string> destructiveButtonTitle = std::nullopt,
              std::vector<std::string> otherButtonTitles = {});

  int destructiveButtonIndex() const { return destructiveIndex_; }
  const WeakRef<ActionSheetDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  // Shows the sheet (the view only says where it came from).
  void showInView(View* view);

  void layoutSubviews() override;
  std::string describeDetails() const override;
  std::string overlayLine() const override { return "sheet: " + describeDetails(); }

 protected:
  void notifyClicked(int index) override;
  void notifyWillDismiss(int index) override;
  void notifyDidDismiss(int index) override;

 private:
  int destructiveIndex_ = -1;
  WeakRef<ActionSheetDelegate> delegate_;
};

}  // namespace plat
