#pragma once
// A window: the top of a view tree, holding the root controller's view, the views of presented controllers and
// any views added on top of them (pop-ups). Touches enter the toolkit here: the window hit-tests them, hands them
// to gesture recognisers, keeps exclusive touch, and delivers them to views. Main thread only.

#include <map>
#include <memory>

#include "platform/ui/View.h"

namespace plat {

class ViewController;

constexpr double kWindowLevelNormal = 0;
constexpr double kWindowLevelStatusBar = 1000;
constexpr double kWindowLevelAlert = 2000;

// What a root switch does with what the old root's pages showed over it: leaves it, or closes it with them.
enum class OverRoot { Keep, Close };

class Window : public View {
 public:
  Window();  // the main screen's bounds
  explicit Window(const Rect& frame);
  ~Window() override;

  Window* asWindow() override { return this; }

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  // Replaces the root: the old root's page disappears and the new one appears (immediately; a page that wants a
  // transition adds one to the window's layer), and the old root is released with its stack. With OverRoot::Close
  // all that the old pages showed over the root goes too, so that nothing of them lies over the new root: the
  // views added on top of it (pop-ups, toasts), the app's alerts and action sheets (closed without a button, so no
  // page hears of them), and the keyboard (editing ends, whatever the input says).
  void setRootViewController(std::shared_ptr<ViewController> root, OverRoot over = OverRoot::Keep);

  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;
  double windowLevel() const { return level_; }
  void setWindowLevel(double level) { level_ = level; }
  void setHidden(bool hidden) override;

  // The page on top: from the root through presented controllers, navigation tops and selected tabs.
  ViewController* visibleViewController() const;

  // --- touches, in window coordinates
  // Starts a touch and returns its id. A touch may reach no view (nothing there, or blocked by exclusive touch).
  int touchBegan(Point p);
  void touchMoved(int id, Point p);
  void touchEnded(int id, Point p);
  void touchCancelled(int id);
  // The view a tracked touch was delivered to, or null.
  View* viewForTouch(int id) const;

  // Lays the tree out on the next turn of the main loop (once, however often it is asked).
  void scheduleLayoutPass();

  void layoutSubviews() override;
  std::string describeDetails() const override { return ""; }

 private:
  struct Tracked {
    Touch touch;
    std::weak_ptr<View> view;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool viewCancelled = false;
  };
  Touches touchesFor(const Tracked& t) const;
  void recognizerChanged(int id, GestureRecognizer& recognizer);
  bool blockedByExclusiveTouch(View* hit) const;
  void finishTouch(int id);
  void rootAppearanceChanged(bool visible);
  void closeWhatPagesShowed();

  std::shared_ptr<ViewController> root_;
  double level_ = kWindowLevelNormal;
  std::map<int, Tracked> touches_;
  int nextTouchId_ = 1;
  TimePoint lastTapTime_{};
  Point lastTapPoint_;
  int lastTapCount_ = 0;
  bool layoutPassPosted_ = false;
};

}  // namespace plat
