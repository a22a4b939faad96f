/*
 * Implements the page controller: its view is loaded lazily, it keeps parent and child links, it
 * presents and dismisses other controllers modally, and it passes appearance states down to its
 * children. Ownership runs downward through `children_` and `presented_`, which are shared
 * pointers, while `parent_`, `presenting_` and the view's controller link are raw back pointers
 * that the destructor clears. A presentation is recorded on the outermost container, which
 * `presentationHost` finds. `presentViewController` links the two controllers and begins their
 * appearance transitions, then `finishPresentation` ends them, either at once or after
 * `kPresentationDuration` on the main loop; `dismissPresented` reverses these steps. The end of an
 * appearance transition has an effect only after its beginning.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Object.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

ViewController::ViewController() = default;

// Clears each raw back pointer held elsewhere that still names this object, so the view, the
// children and the presented controller are not left pointing at a destroyed controller.
ViewController::~ViewController() {
  if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
  for (auto& c : children_) c->parent_ = nullptr;
  if (presented_) presented_->presenting_ = nullptr;
}

std::shared_ptr<View> ViewController::view() {
  // `loadingView_` stops re-entry: a `view()` call made from inside `loadView` returns the
  // still-null view instead of loading again.
  if (!view_ && !loadingView_) {
    loadingView_ = true;
    loadView();
    // An override that set no view falls back to the base `loadView`, which always makes one, so
    // `viewDidLoad` runs with a view in place.
    if (!view_) ViewController::loadView();
    loadingView_ = false;
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  // Unlinks the old view only if it still names this controller, so a view already handed to
  // another controller keeps that controller's link.
  if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
  view_ = std::move(view);
  if (view_) view_->viewController_ = this;
}

void ViewController::loadView() { setView(makeRootView()); }

std::shared_ptr<View> ViewController::makeRootView() const {
  const Size size = initialViewSize();
  auto v = std::make_shared<View>(Rect(0, 0, size.width, size.height));
  v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  return v;
}

Size ViewController::initialViewSize() const {
  // Order of choice: the size the container gives this child, then the loaded view's own size,
  // then the screen. The base `childViewSize` also returns the screen size.
  if (parent_) return parent_->childViewSize(*this);
  if (view_) return view_->bounds().size;
  return Screen::current().bounds().size;
}

Size ViewController::childViewSize(const ViewController& /*child*/) const { return Screen::current().bounds().size; }

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  navigationItem_.setTitle(title_);
  tabBarItem().setTitle(title_);
}

NavigationController* ViewController::navigationController() const {
  // Walks only the `parent_` chain and returns the nearest ancestor of that type; it does not
  // cross a presentation, because `presenting_` is not followed.
  for (ViewController* p = parent_; p; p = p->parent_) {
    if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
  }
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (ViewController* p = parent_; p; p = p->parent_) {
    if (auto* tab = dynamic_cast<TabBarController*>(p)) return tab;
  }
  return nullptr;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
  // A null child, or one that is already a child here, is ignored. Any other child is first
  // detached from its old parent, so it is never in two lists at once.
  if (!child || child->parent_ == this) return;
  child->removeFromParentViewController();
  adoptChild(child);
}

void ViewController::removeFromParentViewController() {
  if (!parent_) return;
  auto self = shared_from_this();
  ViewController* parent = parent_;
  parent->releaseChild(this);
  parent_ = nullptr;
}

void ViewController::adoptChild(const std::shared_ptr<ViewController>& child) {
  children_.push_back(child);
  child->parent_ = this;
}

void ViewController::releaseChild(const ViewController* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // `held` keeps the child alive after `erase` until its `parent_` link is cleared.
  auto held = *it;
  children_.erase(it);
  held->parent_ = nullptr;
}

// Climbs to the topmost container. Presentation links are stored only there, so a page inside a
// stack presents and dismisses on behalf of the stack.
ViewController* ViewController::presentationHost() {
  ViewController* host = this;
  while (host->parent_) host = host->parent_;
  return host;
}

// The page belongs when each container up the chain still lists it, each presenter still presents
// it, and the top is a window's root. For example, B pushed on stack N, N presented by A, and A
// the root of a window gives true. After a dismissal finishes, `presenting_` is null, so only a
// window root can pass.
bool ViewController::belongsToWindow() const {
  const ViewController* page = this;
  for (;;) {
    while (const ViewController* parent = page->parent_) {
      // A container keeps a leaving page's link until its transition ends, but drops it from its list at once.
      auto& kept = parent->children_;
      if (std::none_of(kept.begin(), kept.end(), [page](auto& c) { return c.get() == page; })) return false;
      page = parent;
    }
    if (!page->presenting_) break;
    // The presenter has since moved on to another controller.
    if (page->presenting_->presented_.get() != page) return false;
    page = page->presenting_;
  }
  for (auto& window : UiApplication::shared().windows()) {
    if (window->rootViewController().get() == page) return true;
  }
  return false;
}

ViewController* ViewController::presentingViewController() const {
  // `const_cast` is needed only because `presentationHost` is non-const; it reads links and
  // changes nothing. Both accessors report the links of the outermost container.
  return const_cast<ViewController*>(this)->presentationHost()->presenting_;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return const_cast<ViewController*>(this)->presentationHost()->presented_;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  // Three refusals are logged and leave all state unchanged: the host already presents something,
  // the controller is already someone's child or presented, or the host's view is not in a window.
  if (!controller) return;
  ViewController* host = presentationHost();
  if (host->presented_) {
    log("presentViewController", "Attempt to present " + controller->className() + " on " + host->className() +
                                     " which is already presenting " + host->presented_->className());
    return;
  }
  if (controller->parent_ || controller->presenting_) {
    log("presentViewController", "Attempt to present " + controller->className() + " which is already shown");
    return;
  }
  // `viewIfLoaded` does not load the host's view, so a host whose view was never loaded has no
  // window and is refused.
  View* hostView = host->viewIfLoaded();
  Window* window = hostView ? hostView->window() : nullptr;
  if (!window) {
    log("presentViewController", "Attempt to present " + controller->className() + " on " + host->className() +
                                     " whose view is not in the window hierarchy");
    return;
  }
  // Loads the presented view before any link or event, so its `viewDidLoad` runs first.
  auto v = controller->view();
  host->presented_ = controller;
  controller->presenting_ = host;
  // The host gets `viewWillDisappear` only if it was on screen, and it comes before the presented
  // controller's `viewWillAppear`. The presented controller appears only in a window that is not
  // hidden.
  bool hostOnScreen = host->isOnScreen();
  if (hostOnScreen) host->beginAppearanceTransition(false, animated);
  if (!window->isHidden()) controller->beginAppearanceTransition(true, animated);
  v->setFrame(window->bounds());
  v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  window->addSubview(v);
  if (animated) {
    LayerAnimation t;
    t.kind = LayerAnimation::Kind::Transition;
    t.type = TransitionType::MoveIn;
    t.subtype = TransitionSubtype::FromTop;
    t.duration = kPresentationDuration;
    v->layer().addAnimation(std::move(t), "presentation");
    // The lambda captures the host, the controller and the completion, which keeps all three alive
    // until the deferred finish runs.
    auto hostShared = host->shared_from_this();
    Application::current().mainLoop().postAfter(kPresentationDuration, [hostShared, controller, completion] {
      hostShared->finishPresentation(true, controller, completion);
    });
  } else {
    // Without animation the presentation, including the completion, finishes before this call
    // returns.
    host->finishPresentation(false, controller, completion);
  }
}

void ViewController::finishPresentation(bool /*animated*/, const std::shared_ptr<ViewController>& presented,
                                        const std::function<void()>& completion) {
  // A finish that belongs to a presentation already dismissed or replaced does nothing, and its
  // completion is not run.
  if (presented_ != presented) return;
  // The presented controller ends first (`viewDidAppear`), then the host (`viewDidDisappear`). For
  // a host that never began a transition, `endAppearanceTransition` is a no-op.
  presented->endAppearanceTransition();
  endAppearanceTransition();
  // A full-screen presentation takes the presenter's view out of the window until the dismissal.
  View* v = presented->viewIfLoaded();
  if (view_ && v && view_->superview() && view_->window() == v->window()) view_->removeFromSuperview();
  if (completion) completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  // If the host presents something, that is dismissed. If the host is itself presented, its
  // presenter dismisses it. With neither, nothing happens and the completion is not called.
  ViewController* host = presentationHost();
  if (host->presented_) {
    host->dismissPresented(animated, std::move(completion));
  } else if (host->presenting_) {
    host->presenting_->dismissPresented(animated, std::move(completion));
  }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  auto presented = presented_;
  if (!presented) return;
  // Goes to the end of the chain of presentations, the one actually on screen. Only that
  // controller gets the disappearance events.
  ViewController* top = presented.get();
  while (top->presented_) top = top->presented_.get();
  View* topView = top->viewIfLoaded();
  Window* window = topView ? topView->window() : nullptr;
  bool visible = window && !window->isHidden();
  if (top->isOnScreen()) top->beginAppearanceTransition(false, animated);
  // Puts back the presenter's view, which `finishPresentation` removed, below the presented view
  // so the presenter shows as the top slides away.
  if (window && view_ && !view_->window()) {
    window->insertSubviewBelow(view_, presented->viewIfLoaded());
    view_->setFrame(window->bounds());
  }
  if (visible) beginAppearanceTransition(true, animated);
  auto self = shared_from_this();
  auto topShared = top->shared_from_this();
  // The captured shared pointers keep the presenter, the presented chain and the top alive until
  // the deferred finish runs.
  auto finish = [self, presented, topShared, completion = std::move(completion)] {
    if (self->presented_ != presented) return;
    // The presenter ends before the top, giving the order A.didAppear, then B.didDisappear.
    self->endAppearanceTransition();
    topShared->endAppearanceTransition();
    // A dismissal that began while the presentation was still running finds the presenter's view taken out since.
    if (View* pv = presented->viewIfLoaded(); pv && pv->window() && self->view_ && !self->view_->window()) {
      Window* w = pv->window();
      w->insertSubviewBelow(self->view_, pv);
      self->view_->setFrame(w->bounds());
    }
    // Removes the view of every controller in the presented chain, not only the first.
    for (ViewController* vc = presented.get(); vc; vc = vc->presented_.get()) {
      if (View* v = vc->viewIfLoaded(); v && v->superview() && v->window()) v->removeFromSuperview();
    }
    presented->presenting_ = nullptr;
    // Resetting may drop the last owning pointer, but the captured `presented` keeps the
    // controller alive while this lambda runs.
    self->presented_.reset();
    if (completion) completion();
  };
  // A top controller with no loaded view cannot be animated, so the dismissal then finishes at
  // once.
  if (animated && topView) {
    LayerAnimation t;
    t.kind = LayerAnimation::Kind::Transition;
    t.type = TransitionType::Reveal;
    t.subtype = TransitionSubtype::FromBottom;
    t.duration = kPresentationDuration;
    topView->layer().addAnimation(std::move(t), "dismissal");
    Application::current().mainLoop().postAfter(kPresentationDuration, std::move(finish));
  } else {
    finish();
  }
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    // Repeated begins in the same direction are ignored, and the children are not told a second
    // time.
    if (appearState_ == AppearState::Appearing || appearState_ == AppearState::Appeared) return;
    // Loads the view, so `viewDidLoad` always precedes the first `viewWillAppear`.
    view();
    appearState_ = AppearState::Appearing;
    // Remembered so the later `viewDidAppear` or `viewDidDisappear` receives the same flag.
    appearingAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearState_ == AppearState::Disappearing || appearState_ == AppearState::Disappeared) return;
    appearState_ = AppearState::Disappearing;
    appearingAnimated_ = animated;
    viewWillDisappear(animated);
  }
  for (ViewController* child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  // From `Disappeared` or `Appeared` there is no transition to end: the call returns without
  // reaching the children.
  if (appearState_ == AppearState::Appearing) {
    appearState_ = AppearState::Appeared;
    viewDidAppear(appearingAnimated_);
  } else if (appearState_ == AppearState::Disappearing) {
    appearState_ = AppearState::Disappeared;
    viewDidDisappear(appearingAnimated_);
  } else {
    return;
  }
  for (ViewController* child : appearanceChildren()) child->endAppearanceTransition();
}

// The default passes the events to every child. The method is virtual, so a container can narrow
// this to its visible child.
std::vector<ViewController*> ViewController::appearanceChildren() const {
  std::vector<ViewController*> out;
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

// Requires a loaded view, because `view_` is dereferenced. The container lays out its children
// after the view's own `layoutSubviews`.
void ViewController::layoutRootView() {
  viewWillLayoutSubviews();
  view_->layoutSubviews();
  layoutContainer();
  viewDidLayoutSubviews();
}

// `typeid(*this)` gives the dynamic type, so a subclass reports its own name.
std::string ViewController::className() const { return readableClassName(typeid(*this)); }

// The responder chain goes from the controller to its view's superview; a controller without a
// view ends the chain.
Responder* ViewController::nextResponder() const { return view_ ? view_->superview() : nullptr; }

}  // namespace plat
