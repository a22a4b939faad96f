/*
 * Moves touches from the platform into the view tree and keeps the root controller's page in the
 * window. touchBegan hit-tests the point and drops the hit when exclusive touch blocks it. It then
 * collects idle, enabled recognizers from the hit view upward and stores them with the touch in
 * touches_. Each later phase goes to those recognizers first, then to the view, unless a
 * recognizer has cancelled the view's touches. finishTouch detaches and resets the recognizers,
 * and the destructor detaches those of touches still open. Root switches and show or hide send
 * appearance transitions to the topmost presented controller.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"

namespace plat {

namespace {
// Taps this close in time and place count as one multi-tap.
constexpr auto kMultiTapInterval = std::chrono::milliseconds(350);
// Measured as a straight-line distance in window points. For example, a tap 12 across and 16 down
// from the last one is 20 away and still counts.
constexpr double kMultiTapDistance = 20;

// Moves a tracked touch to the point in the phase and hands a copy to the recognizers still following it. The copy
// is answered: a recognizer may end the tracking.
template <class Tracked>
Touch moveTouch(Tracked& tracked, Point p, TouchPhase phase, void (GestureRecognizer::*deliver)(const Touch&)) {
  // The stored touch itself is updated, so the next phase sees this location as its previous one.
  Touch& touch = tracked.touch;
  touch.previousWindowLocation = touch.windowLocation;
  touch.windowLocation = p;
  touch.phase = phase;
  touch.timestamp = Application::current().clock().now();
  const Touch copy = touch;
  // The loop runs over a copy of the list, so changes made to the tracking during delivery don't
  // disturb it.
  auto recognizers = tracked.recognizers;
  for (auto& r : recognizers) {
    // Only recognizers in Possible, Began or Changed get the touch; failed, ended or cancelled
    // ones are skipped.
    if (r->state() == GestureState::Possible || r->state() == GestureState::Began ||
        r->state() == GestureState::Changed) {
      ((*r).*deliver)(copy);
    }
  }
  // touchEnded takes the timestamp and tap count from this copy, after the stored entry has been
  // finished.
  return copy;
}
}  // namespace

// Uses the frame constructor with the current screen's bounds.
Window::Window() : Window(Screen::current().bounds()) {}

// Hides through View::setHidden directly, so construction sends no appearance transitions and
// doesn't report the window to the application.
Window::Window(const Rect& frame) : View(frame) { View::setHidden(true); }

// touchBegan installed callbacks that capture this window's pointer; they are cleared for touches
// still open so the recognizers don't call into a destroyed window.
Window::~Window() {
  for (auto& [id, t] : touches_) {
    for (auto& r : t.recognizers) {
      r->setStateObserver({});
      r->setBeginCheck({});
    }
  }
}

void Window::setRootViewController(std::shared_ptr<ViewController> root, OverRoot over) {
  // Close runs even when the root is unchanged, so it also clears what lies over the current root.
  if (over == OverRoot::Close) closeWhatPagesShowed();
  if (root == root_) return;
  auto old = root_;
  bool visible = !isHidden();
  // The old top is the last controller in the old root's presented chain. It, not the root, gets
  // the disappearing transition.
  ViewController* oldTop = old.get();
  while (oldTop && oldTop->presented_) oldTop = oldTop->presented_.get();
  // Loads the new root's view before its appearance transition begins.
  if (root) root->view();
  // Transitions are sent only while the window is shown. A hidden window swaps roots silently, and
  // setHidden(false) later makes the top page appear through rootAppearanceChanged.
  if (visible) {
    if (oldTop) oldTop->beginAppearanceTransition(false, false);
    if (root) root->beginAppearanceTransition(true, false);
  }
  // Removes each view of the old presented chain that still sits directly in this window; a view
  // moved elsewhere is left alone.
  for (ViewController* vc = old.get(); vc; vc = vc->presented_.get()) {
    if (View* v = vc->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
  }
  root_ = root;
  if (root) {
    auto v = root->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    // Index 0 puts the root's view beneath the pop-ups and other views already in the window.
    insertSubview(v, 0);
  }
  // The end calls come after the view swap, so the old page finishes disappearing once its view
  // has left the window.
  if (visible) {
    if (oldTop) oldTop->endAppearanceTransition();
    if (root) root->endAppearanceTransition();
  }
}

void Window::closeWhatPagesShowed() {
  ModalPanel::closeAll();
  // The pages' own views stay for the switch to take down in the platform's order; the rest lies over them.
  std::vector<View*> pageViews;
  // A controller whose view isn't loaded adds null here, which matches no subview.
  for (ViewController* vc = root_.get(); vc; vc = vc->presented_.get()) pageViews.push_back(vc->viewIfLoaded());
  // Iterates over a copy, since removeFromSuperview changes the window's subview list.
  const auto subviews = this->subviews();
  for (const auto& v : subviews) {
    if (std::find(pageViews.begin(), pageViews.end(), v.get()) == pageViews.end()) {
      v->removeFromSuperview();
    }
  }
  // An input of a view that left every window may still hold the keyboard.
  if (View* responder = UiApplication::shared().firstResponder()) responder->resignFirstResponderForced();
}

// Sends a full transition, begin then end, to the topmost presented controller only. Without a
// root it does nothing.
void Window::rootAppearanceChanged(bool visible) {
  ViewController* top = root_.get();
  while (top && top->presented_) top = top->presented_.get();
  if (!top) return;
  top->beginAppearanceTransition(visible, false);
  top->endAppearanceTransition();
}

void Window::setHidden(bool hidden) {
  // A call with the current state returns early, so each visibility change is reported once.
  if (hidden == isHidden()) return;
  View::setHidden(hidden);
  auto& app = UiApplication::shared();
  if (hidden) {
    // On hiding, the page disappears before the application drops the window. On showing, the
    // application learns of the window first, then the page appears and a layout is requested.
    rootAppearanceChanged(false);
    app.windowHidden(this);
  } else {
    // shared_from_this requires the window to be owned by a shared_ptr when it is shown.
    app.windowBecameVisible(std::static_pointer_cast<Window>(shared_from_this()));
    rootAppearanceChanged(true);
    setNeedsLayout();
  }
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  makeKeyWindow();
}

void Window::makeKeyWindow() { UiApplication::shared().makeKey(this); }

bool Window::isKeyWindow() const { return UiApplication::shared().keyWindow() == this; }

// Prefers a presented controller over a visible child at each level, and stops at the first
// controller that has neither.
ViewController* Window::visibleViewController() const {
  ViewController* vc = root_.get();
  while (vc) {
    if (vc->presented_) {
      vc = vc->presented_.get();
    } else if (ViewController* child = vc->visibleChild()) {
      vc = child;
    } else {
      break;
    }
  }
  return vc;
}

void Window::layoutSubviews() {
  for (ViewController* vc = root_.get(); vc; vc = vc->presented_.get()) {
    // Only page views sitting directly in the window are resized to the bounds. Pop-ups and other
    // added views keep their frames.
    if (View* v = vc->viewIfLoaded(); v && v->superview() == this) v->setFrame(bounds());
  }
}

void Window::scheduleLayoutPass() {
  // Coalesces requests: any call made before the posted task runs returns here.
  if (layoutPassPosted_) return;
  std::weak_ptr<View> weak = weak_from_this();
  // A window not yet owned by a shared_ptr can't be referenced weakly, so no pass is posted and
  // the flag stays clear.
  if (weak.expired()) return;
  layoutPassPosted_ = true;
  Application::current().mainLoop().post([weak] {
    auto view = weak.lock();
    // A window destroyed before the turn runs is skipped.
    if (!view) return;
    auto* window = view->asWindow();
    // The flag is cleared before laying out, so a layout that asks again posts a fresh pass.
    window->layoutPassPosted_ = false;
    window->layoutIfNeeded();
  });
}

// --- touches

Touches Window::touchesFor(const Tracked& t) const { return Touches{t.touch}; }

// A touch is blocked when the hit view, or a view holding any other live touch, has an
// exclusive-touch view on its superview chain. For example, with a finger on an exclusive button,
// a second touch anywhere is blocked. Touches whose view is gone, or that reached no view, are
// ignored.
bool Window::blockedByExclusiveTouch(View* hit) const {
  auto exclusiveChain = [](const View* v) {
    for (; v; v = v->superview()) {
      if (v->isExclusiveTouch()) return true;
    }
    return false;
  };
  bool hitExclusive = exclusiveChain(hit);
  for (const auto& [id, t] : touches_) {
    auto other = t.view.lock();
    if (!other) continue;
    if (hitExclusive || exclusiveChain(other.get())) return true;
  }
  return false;
}

int Window::touchBegan(Point p) {
  // Ids start at 1 and grow by one per touch.
  int id = nextTouchId_++;
  TimePoint now = Application::current().clock().now();
  Tracked t;
  t.touch.id = id;
  t.touch.phase = TouchPhase::Began;
  t.touch.windowLocation = p;
  t.touch.previousWindowLocation = p;
  t.touch.timestamp = now;
  t.touch.window = this;
  // For example, if the last touch ended as a double tap (count 2) 200 ms ago and 5 points away,
  // this one gets tapCount 3. A touch 400 ms later starts again at 1.
  bool repeat = lastTapCount_ > 0 && now - lastTapTime_ <= kMultiTapInterval &&
                std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) <= kMultiTapDistance;
  t.touch.tapCount = repeat ? lastTapCount_ + 1 : 1;

  // Applies pending layout first, so the hit test uses current frames.
  layoutIfNeeded();
  View* hit = hitTest(p);
  if (hit && blockedByExclusiveTouch(hit)) hit = nullptr;
  t.touch.view = hit;
  if (hit) t.view = hit->shared_from_this();
  // Even a touch that reaches no view is recorded, so later phases with its id are accepted and
  // finishTouch removes it.
  touches_[id] = t;
  if (!hit) return id;

  std::vector<std::shared_ptr<GestureRecognizer>> candidates;
  // Takes recognizers that are enabled, in Possible and tracking no touch. A view that shields
  // gestures beneath ends the walk after its own recognizers are taken.
  for (View* v = hit; v; v = v->superview()) {
    for (auto& r : v->gestureRecognizers()) {
      if (r->isEnabled() && r->state() == GestureState::Possible && r->numberOfTouches() == 0) candidates.push_back(r);
    }
    if (v->shieldsGesturesBeneath()) break;
  }
  std::vector<std::shared_ptr<GestureRecognizer>> accepted;
  for (auto& r : candidates) {
    // A delegate may refuse the touch; a recognizer without a delegate accepts it.
    if (auto d = r->delegate().lock(); d && !d->shouldReceiveTouch(*r, t.touch)) continue;
    accepted.push_back(r);
  }
  for (auto& r : accepted) {
    // Both callbacks capture this and the id; finishTouch and the destructor clear them.
    r->setStateObserver([this, id](GestureRecognizer& g) { recognizerChanged(id, g); });
    // The delegate's shouldBegin can veto. A recognizer that yields to controls also refuses when
    // an enabled Control lies between the touched view and the recognizer's own view, which is
    // itself not checked. If the touch is already gone, it may begin.
    r->setBeginCheck([this, id](GestureRecognizer& g) {
      if (auto d = g.delegate().lock(); d && !d->shouldBegin(g)) return false;
      if (!g.yieldsToControls()) return true;
      auto it = touches_.find(id);
      if (it == touches_.end()) return true;
      auto v = it->second.view.lock();
      for (View* x = v.get(); x && x != g.view(); x = x->superview()) {
        if (auto* c = dynamic_cast<Control*>(x); c && c->isEnabled()) return false;
      }
      return true;
    });
  }
  // Stored before the recognizers see touchBegan, so recognizerChanged can find them if a state
  // changes during delivery.
  touches_[id].recognizers = accepted;
  for (auto& r : accepted) r->touchBegan(t.touch);
  // Looked up again, since a recognizer may have cancelled the view's touches while handling
  // touchBegan.
  auto& tracked = touches_[id];
  if (!tracked.viewCancelled) {
    if (auto v = tracked.view.lock()) v->touchesBegan(touchesFor(tracked));
  }
  return id;
}

void Window::recognizerChanged(int id, GestureRecognizer& g) {
  // Acts only when a recognizer begins or ends. Every other recognizer on the touch still in
  // Possible then fails, unless either delegate allows the two to recognize together.
  if (g.state() != GestureState::Began && g.state() != GestureState::Ended) return;
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Tracked& t = it->second;
  auto others = t.recognizers;
  for (auto& other : others) {
    if (other.get() == &g || other->state() != GestureState::Possible) continue;
    auto d1 = g.delegate().lock();
    auto d2 = other->delegate().lock();
    bool together =
        (d1 && d1->shouldRecognizeSimultaneously(g, *other)) || (d2 && d2->shouldRecognizeSimultaneously(*other, g));
    if (!together) other->fail();
  }
  // The view's touches are cancelled at most once per touch. After that, the view gets no further
  // phases for it.
  if (g.cancelsTouchesInView() && !t.viewCancelled) {
    t.viewCancelled = true;
    Touch cancelled = t.touch;
    cancelled.phase = TouchPhase::Cancelled;
    if (auto v = t.view.lock()) v->touchesCancelled(Touches{cancelled});
  }
}

void Window::touchMoved(int id, Point p) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  moveTouch(it->second, p, TouchPhase::Moved, &GestureRecognizer::touchMoved);
  // Looked up again, since a recognizer may have finished the touch during delivery.
  it = touches_.find(id);
  if (it == touches_.end() || it->second.viewCancelled) return;
  if (auto v = it->second.view.lock()) v->touchesMoved(touchesFor(it->second));
}

void Window::touchEnded(int id, Point p) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  const Touch copy = moveTouch(it->second, p, TouchPhase::Ended, &GestureRecognizer::touchEnded);
  it = touches_.find(id);
  if (it != touches_.end() && !it->second.viewCancelled) {
    if (auto v = it->second.view.lock()) v->touchesEnded(touchesFor(it->second));
  }
  // Tap memory uses the ended touch even when a recognizer claimed it or it reached no view.
  lastTapTime_ = copy.timestamp;
  lastTapPoint_ = p;
  lastTapCount_ = copy.tapCount;
  finishTouch(id);
}

void Window::touchCancelled(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.touch.phase = TouchPhase::Cancelled;
  Touch copy = it->second.touch;
  auto recognizers = it->second.recognizers;
  // Every recognizer on the touch gets the cancel, whatever its state, unlike moveTouch's filter.
  for (auto& r : recognizers) r->touchCancelled(copy);
  it = touches_.find(id);
  if (it != touches_.end() && !it->second.viewCancelled) {
    if (auto v = it->second.view.lock()) v->touchesCancelled(touchesFor(it->second));
  }
  finishTouch(id);
}

void Window::finishTouch(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // The recognizers are moved out and the entry erased before they are reset.
  auto recognizers = std::move(it->second.recognizers);
  touches_.erase(it);
  for (auto& r : recognizers) {
    // The callbacks are detached before reset, so the reset isn't reported back to this window.
    r->setStateObserver({});
    r->setBeginCheck({});
    r->reset();
  }
}

View* Window::viewForTouch(int id) const {
  auto it = touches_.find(id);
  // The raw pointer comes from a weak reference and stays valid only while something else owns the
  // view.
  return it == touches_.end() ? nullptr : it->second.view.lock().get();
}

}  // namespace plat
