#pragma once
// A page: owns a view tree loaded on first access, and receives the appearance events in the platform's order
// when it is pushed, popped, presented, dismissed, made a window's root or selected as a tab. Controllers are owned
// by their parent (a navigation stack, a tab container), their presenter or their window, and must be made with
// std::make_shared. Main thread only.
//
// The order of the appearance events:
// - push (B over A):    A.willDisappear, B.willAppear, [transition], A.didDisappear, B.didAppear
// - pop (B off A):      B.willDisappear, A.willAppear, [transition], B.didDisappear, A.didAppear
// - present (B by A):   A.willDisappear, B.willAppear, [transition], B.didAppear, A.didDisappear
// - dismiss (B from A): B.willDisappear, A.willAppear, [transition], A.didAppear, B.didDisappear
// - window root switch (A to B), tab switch: as push, without a transition.
// A container passes each event on to its visible child (a stack's top page, the selected tab) after its own.
// viewDidLoad always comes before the first viewWillAppear.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"

namespace plat {

class View;
class Window;
class NavigationController;
class TabBarController;

enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // --- the view
  // Loads the view on first access (loadView, then viewDidLoad).
  std::shared_ptr<View> view();
  View* viewIfLoaded() const { return view_.get(); }
  bool isViewLoaded() const { return view_ != nullptr; }
  void setView(std::shared_ptr<View> view);
  // Makes the view; the default is a plain view of the size it will be shown at (initialViewSize).
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}

  // --- title and bar items
  const std::string& title() const { return title_; }
  // Also the navigation item's and the tab item's title, as on the platform.
  virtual void setTitle(std::string title);
  NavigationItem& navigationItem() { return navigationItem_; }
  const NavigationItem& navigationItem() const { return navigationItem_; }
  virtual TabBarItem& tabBarItem() { return tabBarItem_; }
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

  // --- family
  ViewController* parentViewController() const { return parent_; }
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  void addChildViewController(std::shared_ptr<ViewController> child);
  void removeFromParentViewController();

  // --- modal presentation
  // The controller that presented this one (or this one's container).
  ViewController* presentingViewController() const;
  // The controller this one (or its container) presents.
  std::shared_ptr<ViewController> presentedViewController() const;
  // Covers the screen with `controller`; refused (and logged) while something is already presented from here.
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this controller presents, or this controller when it is the presented one.
  void dismissViewController(bool animated, std::function<void()> completion = {});
  static constexpr Duration kPresentationDuration = std::chrono::milliseconds(400);

  // --- appearance
  AppearState appearState() const { return appearState_; }
  // Between viewWillAppear and viewWillDisappear.
  bool isOnScreen() const { return appearState_ == AppearState::Appearing || appearState_ == AppearState::Appeared; }
  // Whether the page still belongs to a visible window: held by its container (a stack, tabs) or its presenter, up
  // to a visible window's root. A page covered by another one still belongs; a page popped, dismissed, taken off its
  // container or whose window root was replaced does not, from the moment it was taken off (its transition may still
  // run). Replies that arrive for a page that no longer belongs must leave it alone.
  bool belongsToWindow() const;
  // Containers and windows call these; they pass the events on to the visible children.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();

  // The page's class name, for the screen text.
  std::string className() const;
  // The size the view is made at: the area its stack or tabs will show it in (below the navigation bar, above the
  // tab bar), else its own size once loaded, else the screen's. A page pushed onto a stack thus lays itself out in
  // viewDidLoad at the height it shows at; a later change of that area reaches its subviews by their autoresizing
  // masks alone, as ever.
  Size initialViewSize() const;
  // The child shown now (a stack's top page, the selected tab), or null.
  virtual ViewController* visibleChild() const { return nullptr; }

  Responder* nextResponder() const override;

 protected:
  // Containers lay out their children's views here, between viewWillLayoutSubviews and viewDidLayoutSubviews.
  virtual void layoutContainer() {}
  // A plain view of the size the page is shown at (initialViewSize) that follows its area: the page's own view.
  std::shared_ptr<View> makeRootView() const;
  // The size a container shows `child`'s view at; a plain controller places its children's views itself, and has
  // them made as large as the screen.
  virtual Size childViewSize(const ViewController& child) const;
  // Children that receive the appearance events with this controller.
  virtual std::vector<ViewController*> appearanceChildren() const;
  // Adopts a child without the containment events (containers manage their own lists).
  void adoptChild(const std::shared_ptr<ViewController>& child);
  void releaseChild(const ViewController* child);
  // A child's parent link; a container keeps a leaving page's link until its transition ends.
  static ViewController*& parentRef(ViewController& vc) { return vc.parent_; }
  std::vector<std::shared_ptr<ViewController>> children_;

  // This object as its own type, for the delegates and completions that keep it or watch it.
  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  template <class T>
  std::weak_ptr<T> weakSelf() {
    return self<T>();
  }

 private:
  friend class View;
  friend class Window;
  void layoutRootView();
  ViewController* presentationHost();
  void finishPresentation(bool animated, const std::shared_ptr<ViewController>& presented,
                          const std::function<void()>& completion);
  void dismissPresented(bool animated, std::function<void()> completion);

  std::shared_ptr<View> view_;
  bool loadingView_ = false;
  std::string title_;
  NavigationItem navigationItem_;
  TabBarItem tabBarItem_;
  bool hidesBottomBarWhenPushed_ = false;
  ViewController* parent_ = nullptr;
  ViewController* presenting_ = nullptr;
  std::shared_ptr<ViewController> presented_;
  AppearState appearState_ = AppearState::Disappeared;
  bool appearingAnimated_ = false;
};

// A completion for a reply or a pop-up's answer that comes back to `page`: it holds the page weakly and runs
// `body(page, args...)` only while the page still belongs to a window, so what arrives after the user left changes
// nothing on screen, opens no alert and sends nothing.
template <class Page, class Body>
auto whileInWindow(const std::shared_ptr<Page>& page, Body body) {
  return [weak = std::weak_ptr<Page>(page), body = std::move(body)](auto&&... args) mutable {
    auto kept = weak.lock();
    if (!kept || !kept->belongsToWindow()) return;
    body(kept, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace plat
