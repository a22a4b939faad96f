#pragma once
// A stack of pages under a navigation bar. Pushes and pops change the stack at once; an animated one shows a
// recorded transition and completes (the did-appear events, the removal of the old page's view) when the clock
// reaches its end. A new push or pop completes one in flight first. Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Object.h"
#include "platform/ui/ViewController.h"

namespace plat {

class NavigationBar;
class NavigationController;
class GestureRecognizer;
class ScreenEdgePanGestureRecognizer;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  // Told before the arriving page's view is loaded, so that a bar hidden or shown here is the one it is laid below.
  virtual void willShowViewController(NavigationController& /*nav*/, ViewController& /*vc*/, bool /*animated*/) {}
  virtual void didShowViewController(NavigationController& /*nav*/, ViewController& /*vc*/, bool /*animated*/) {}
};

class NavigationController : public ViewController {
 public:
  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> root);
  ~NavigationController() override;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
  virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  virtual std::shared_ptr<ViewController> popViewController(bool animated);
  virtual std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* target, bool animated);
  ViewController* topViewController() const { return children_.empty() ? nullptr : children_.back().get(); }
  // The top page, or what it presents.
  ViewController* visibleViewController() const;

  NavigationBar& navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);
  // The swipe from the left edge that pops the top page; on by default.
  GestureRecognizer& interactivePopGestureRecognizer();
  const WeakRef<NavigationControllerDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isTransitioning() const { return static_cast<bool>(pendingFinish_); }

  // The root page's tab item: a stack shown as a tab shows its root page's item.
  TabBarItem& tabBarItem() override;
  ViewController* visibleChild() const override { return topViewController(); }
  void loadView() override;

  static constexpr Duration kTransitionDuration = std::chrono::milliseconds(350);

 protected:
  void layoutContainer() override;
  std::vector<ViewController*> appearanceChildren() const override;
  // The area below the bar (the whole stack's area while the bar is hidden).
  Size childViewSize(const ViewController& child) const override;

 private:
  enum class Direction { Push, Pop };
  void replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated, Direction direction);
  void completeTransition();
  void updateBar();
  // The status bar's and the navigation bar's height above the pages, 0 while the bar is hidden.
  double barsHeight() const;

  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<View> container_;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> popGesture_;
  bool barHidden_ = false;
  WeakRef<NavigationControllerDelegate> delegate_;
  std::function<void()> pendingFinish_;
  TimerId pendingTimer_ = 0;
};

}  // namespace plat
