/*
 * Keeps the pages in `children_`, the top one last, and builds a root view holding a container for
 * the top page's view and the bar above it. Every change to the stack goes through replaceStack.
 * It first completes any transition still running, then sets the new stack at once, refreshes the
 * bar and places the arriving view. The rest (removing the leaving view, ending the appearance
 * events, detaching the leaving page, telling the delegate) is either run at once or kept in
 * `pendingFinish_`, with a main-loop timer that runs it through completeTransition after
 * kTransitionDuration.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/View.h"

namespace plat {

NavigationController::NavigationController() = default;

// A null root leaves the stack empty.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  if (root) adoptChild(root);
}

NavigationController::~NavigationController() {
  // `Application::current()` is reached only after currentOrNull() shows there is an application.
  if (pendingTimer_ && Application::currentOrNull()) Application::current().mainLoop().cancel(pendingTimer_);
}

void NavigationController::loadView() {
  auto root = makeRootView();
  container_ = std::make_shared<View>();
  root->addSubview(container_);
  // Called to create `bar_` if it does not exist yet, before it is added.
  navigationBar();
  root->addSubview(bar_);
  setView(root);
  // Likewise creates `popGesture_` before it is attached to the root view.
  interactivePopGestureRecognizer();
  root->addGestureRecognizer(popGesture_);
  updateBar();
  // Only the top page's view goes into the container. The views of the pages below are not made
  // here.
  if (auto* top = topViewController()) {
    auto v = top->view();
    container_->addSubview(v);
  }
}

NavigationBar& NavigationController::navigationBar() {
  if (!bar_) bar_ = std::make_shared<NavigationBar>();
  return *bar_;
}

GestureRecognizer& NavigationController::interactivePopGestureRecognizer() {
  if (!popGesture_) {
    popGesture_ = std::make_shared<ScreenEdgePanGestureRecognizer>();
    NavigationController* self = this;
    popGesture_->addTarget([self](GestureRecognizer& r) {
      // Acts only when the swipe ends, and only with two or more pages, so the root page is never
      // popped this way.
      if (r.state() == GestureState::Ended && self->children_.size() > 1) self->popViewController(true);
    });
  }
  return *popGesture_;
}

TabBarItem& NavigationController::tabBarItem() {
  if (!children_.empty()) return children_.front()->tabBarItem();
  return ViewController::tabBarItem();
}

ViewController* NavigationController::visibleViewController() const {
  if (auto presented = presentedViewController()) return presented.get();
  return topViewController();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
  barHidden_ = hidden;
  if (isViewLoaded()) viewIfLoaded()->setNeedsLayout();
}

std::vector<ViewController*> NavigationController::appearanceChildren() const {
  if (auto* top = topViewController()) return {top};
  return {};
}

double NavigationController::barsHeight() const {
  // For example, a shown bar gives kStatusBarHeight + 44, and a hidden bar gives 0, so the pages
  // start at the top.
  return barHidden_ ? 0 : UiApplication::kStatusBarHeight + NavigationBar::kHeight;
}

Size NavigationController::childViewSize(const ViewController& /*child*/) const {
  const Size own = initialViewSize();
  // Clamped at zero, so a stack shorter than the bars gives its pages a height of 0, never a
  // negative one.
  return Size{own.width, std::max(0.0, own.height - barsHeight())};
}

void NavigationController::layoutContainer() {
  View* root = viewIfLoaded();
  if (!root || !container_) return;
  Rect b = root->bounds();
  navigationBar().setHidden(barHidden_);
  navigationBar().setFrame(Rect(0, UiApplication::kStatusBarHeight, b.width(), NavigationBar::kHeight));
  const double top = barsHeight();
  container_->setFrame(Rect(0, top, b.width(), std::max(0.0, b.height() - top)));
  // Every container subview fills the container, including a leaving view that is still there
  // during a transition.
  for (auto& v : container_->subviews()) v->setFrame(container_->bounds());
}

void NavigationController::updateBar() {
  // There is nothing to show before the view or the bar exists. loadView calls this again once
  // both exist.
  if (!bar_ && !isViewLoaded()) return;
  ViewController* top = topViewController();
  if (!top) {
    navigationBar().showItem(nullptr, std::nullopt, {});
    return;
  }
  std::optional<std::string> backTitle;
  // Only a page with another page below it gets a back title. That title is the back item's title
  // if it is not empty, else the lower page's title, else fixed text. With only the root page
  // there is no back title.
  if (children_.size() > 1) {
    ViewController* below = children_[children_.size() - 2].get();
    const auto& back = below->navigationItem().backBarButtonItem();
    if (back && !back->title().empty()) {
      backTitle = back->title();
    } else if (!below->navigationItem().title().empty()) {
      backTitle = below->navigationItem().title();
    } else {
      backTitle = "返回";
    }
  }
  NavigationController* self = this;
  navigationBar().showItem(&top->navigationItem(), backTitle, [self] { self->popViewController(true); });
}

void NavigationController::completeTransition() {
  // Does nothing when no transition is pending, so callers may call it freely.
  if (!pendingFinish_) return;
  if (pendingTimer_) Application::current().mainLoop().cancel(pendingTimer_);
  pendingTimer_ = 0;
  auto finish = std::move(pendingFinish_);
  // Cleared explicitly before running, so anything that finish() calls and that reaches
  // completeTransition finds nothing pending.
  pendingFinish_ = nullptr;
  finish();
}

void NavigationController::replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated,
                                        Direction direction) {
  // Ends any transition in flight, so that two transitions never overlap and `children_` is the
  // settled stack.
  completeTransition();
  auto old = children_;
  std::shared_ptr<ViewController> from = old.empty() ? nullptr : old.back();
  std::shared_ptr<ViewController> to = stack.empty() ? nullptr : stack.back();
  for (auto& vc : stack) {
    // A page that belongs to another parent is taken from it before this controller adopts it.
    if (vc->parentViewController() && vc->parentViewController() != this) vc->removeFromParentViewController();
  }
  std::vector<std::shared_ptr<ViewController>> removed;
  // `removed` holds the old pages that are not in the new stack.
  for (auto& vc : old) {
    if (std::find(stack.begin(), stack.end(), vc) == stack.end()) removed.push_back(vc);
  }
  children_.clear();
  for (auto& vc : stack) adoptChild(vc);
  // The page leaving stays a child until its transition ends, as on the platform; the others leave at once.
  for (auto& vc : removed) {
    // The leaving page keeps this controller as its parent until finish runs.
    if (vc != from) parentRef(*vc) = nullptr;
  }
  updateBar();
  // The top page is unchanged, for example when only pages below it were replaced. There is then
  // no view to move and no delegate call.
  if (from == to) {
    for (auto& vc : removed) parentRef(*vc) = nullptr;
    return;
  }
  // Without a view there is nothing to move. loadView will later add the top page's view.
  if (!isViewLoaded()) {
    for (auto& vc : removed) parentRef(*vc) = nullptr;
    return;
  }
  // The delegate is told before the arriving page's view is made: a bar it hides or shows for that page is
  // settled, and the view is made at the area the page will have.
  if (auto d = delegate_.lock(); d && to) d->willShowViewController(*this, *to, animated);
  if (to) to->view();
  bool onScreen = isOnScreen();
  // Appearance events are sent only while the stack is on screen. finish ends them under the same
  // condition.
  if (onScreen) {
    if (from) from->beginAppearanceTransition(false, animated);
    if (to) to->beginAppearanceTransition(true, animated);
  }
  if (to) {
    auto v = to->view();
    View* fromView = from ? from->viewIfLoaded() : nullptr;
    // On a pop, the arriving view goes below the leaving one, which stays in front while it slides
    // away. On a push, or when the leaving view is elsewhere, the arriving view goes on top.
    if (direction == Direction::Pop && fromView && fromView->superview() == container_.get()) {
      container_->insertSubviewBelow(v, fromView);
    } else {
      container_->addSubview(v);
    }
    v->setFrame(container_->bounds());
  }
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  // Holds the controller weakly, so finish does nothing if the controller is gone by the time the
  // timer fires.
  auto finish = [weakSelf, from, to, removed, onScreen, animated] {
    auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
    if (!self) return;
    if (from && from != to) {
      // The leaving view is removed only if it is still in this container, not if it has already
      // moved to another view.
      if (View* v = from->viewIfLoaded(); v && v->superview() == self->container_.get()) v->removeFromSuperview();
    }
    if (onScreen) {
      if (from) from->endAppearanceTransition();
      if (to) to->endAppearanceTransition();
    }
    for (auto& vc : removed) {
      // The parent is cleared only if it is still this controller. A page adopted elsewhere in the
      // meantime keeps its new parent.
      if (parentRef(*vc) == self.get()) parentRef(*vc) = nullptr;
    }
    if (auto d = self->delegate_.lock(); d && to) d->didShowViewController(*self, *to, animated);
    if (auto* tab = self->tabBarController(); tab && tab->isViewLoaded()) tab->viewIfLoaded()->setNeedsLayout();
  };
  // Only an animated change with an arriving page waits for the timer. Emptying the stack finishes
  // at once.
  if (animated && to) {
    LayerAnimation t;
    t.kind = LayerAnimation::Kind::Transition;
    t.type = TransitionType::Push;
    t.subtype = direction == Direction::Push ? TransitionSubtype::FromRight : TransitionSubtype::FromLeft;
    t.duration = kTransitionDuration;
    container_->layer().addAnimation(std::move(t), "navigation");
    pendingFinish_ = std::move(finish);
    pendingTimer_ = Application::current().mainLoop().postAfter(kTransitionDuration, [weakSelf] {
      if (auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock())) {
        // Cleared first, so completeTransition does not cancel the timer that is calling it.
        self->pendingTimer_ = 0;
        self->completeTransition();
      }
    });
  } else {
    finish();
  }
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  bool push =
      !controllers.empty() && std::find(children_.begin(), children_.end(), controllers.back()) == children_.end();
  replaceStack(std::move(controllers), animated, push ? Direction::Push : Direction::Pop);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  // A null page, the controller itself, or a page already in the stack is ignored.
  if (!controller || controller.get() == this) return;
  if (std::find(children_.begin(), children_.end(), controller) != children_.end()) return;
  auto stack = children_;
  stack.push_back(std::move(controller));
  replaceStack(std::move(stack), animated, Direction::Push);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  completeTransition();
  // The root page is never popped. In that case the answer is null.
  if (children_.size() <= 1) return nullptr;
  auto top = children_.back();
  auto stack = children_;
  stack.pop_back();
  replaceStack(std::move(stack), animated, Direction::Pop);
  return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* target,
                                                                                       bool animated) {
  completeTransition();
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == target; });
  // If the target is absent or is already the top page, nothing changes and the answer is empty.
  if (it == children_.end() || it + 1 == children_.end()) return {};
  // The popped pages, in stack order, from just above the target up to the old top page.
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, children_.end());
  std::vector<std::shared_ptr<ViewController>> stack(children_.begin(), it + 1);
  replaceStack(std::move(stack), animated, Direction::Pop);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  // An empty stack gives an empty answer.
  if (children_.empty()) return {};
  return popToViewController(children_.front().get(), animated);
}

}  // namespace plat
