/*
 * Base gesture recogniser plus its tap, long-press, swipe and screen-edge pan subclasses, driven
 * by the window through touchBegan, touchMoved, touchEnded and touchCancelled, then reset after
 * the touch. Every state change goes through setState, which consults the begin check when leaving
 * Possible, tells the state observer and runs the target actions. Subclasses record the touch
 * through the base class's qualified touchMoved, so the base copy is updated without re-running
 * their own move logic. Timers and actions hold the recogniser through shared_from_this, so
 * instances must be owned by a shared_ptr.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"

namespace plat {

GestureRecognizer::GestureRecognizer(Action action) { addTarget(std::move(action)); }

GestureRecognizer::~GestureRecognizer() = default;

// Empty actions are dropped; the owner is only a key for removeTarget and is never dereferenced.
void GestureRecognizer::addTarget(Action action, const void* owner) {
  if (action) targets_.push_back(Target{std::move(action), owner});
}

// Removes every target registered with this owner; with nullptr it removes all targets added
// without an owner.
void GestureRecognizer::removeTarget(const void* owner) {
  std::erase_if(targets_, [&](const Target& t) { return t.owner == owner; });
}

void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Disabling in the middle of a gesture cancels it, so the actions run once more with Cancelled.
  if (!enabled && (state_ == GestureState::Began || state_ == GestureState::Changed)) {
    setState(GestureState::Cancelled);
  }
}

Point GestureRecognizer::locationInView(const View* v) const { return touch_.locationInView(v); }

void GestureRecognizer::setState(GestureState s) {
  // Only a move from Possible to Began or Ended asks the begin check; a refusal turns the move
  // into Failed, which the observer still sees.
  if (state_ == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended)) {
    bool allowed = true;
    if (beginCheck_) allowed = beginCheck_(*this);
    if (!allowed) s = GestureState::Failed;
  }
  state_ = s;
  if (observer_) observer_(*this);
  // Failed and Possible are reported to the observer but run no actions.
  if (s == GestureState::Failed || s == GestureState::Possible) return;
  // Keep the recogniser alive while its actions run (an action may remove it from its view).
  auto self = shared_from_this();
  // Iterates a copy so an action may add or remove targets without invalidating the loop.
  auto targets = targets_;
  for (auto& t : targets) t.action(*this);
}

void GestureRecognizer::touchBegan(const Touch& touch) {
  touch_ = touch;
  tracking_ = true;
}

void GestureRecognizer::touchMoved(const Touch& touch) { touch_ = touch; }

void GestureRecognizer::touchEnded(const Touch& touch) {
  touch_ = touch;
  tracking_ = false;
  // The plain recogniser recognises nothing.
  if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

void GestureRecognizer::touchCancelled(const Touch& touch) {
  touch_ = touch;
  tracking_ = false;
  // A gesture in progress is cancelled, while one that never began simply fails.
  if (state_ == GestureState::Began || state_ == GestureState::Changed) {
    setState(GestureState::Cancelled);
  } else if (state_ == GestureState::Possible) {
    setState(GestureState::Failed);
  }
}

void GestureRecognizer::liftContinuous(const Touch& touch) {
  // The qualified call records the touch without dispatching to a subclass's touchMoved.
  GestureRecognizer::touchMoved(touch);
  tracking_ = false;
  if (state_ == GestureState::Began || state_ == GestureState::Changed) {
    setState(GestureState::Ended);
  } else if (state_ == GestureState::Possible) {
    setState(GestureState::Failed);
  }
}

void GestureRecognizer::fail() {
  // Sets the state directly, so neither the observer nor the actions are told, and a gesture
  // already under way is left untouched.
  if (state_ == GestureState::Possible) state_ = GestureState::Failed;
}

void GestureRecognizer::reset() {
  state_ = GestureState::Possible;
  tracking_ = false;
}

namespace {
double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
// How far a tap may wander and still be a tap.
constexpr double kTapSlop = 10;
}  // namespace

// --- tap

void TapGestureRecognizer::touchMoved(const Touch& touch) {
  GestureRecognizer::touchMoved(touch);
  // Each move is measured against the touch's previous window location, and a step longer than
  // kTapSlop fails the tap.
  if (state() == GestureState::Possible && distance(touch.windowLocation, touch.previousWindowLocation) > kTapSlop) {
    setState(GestureState::Failed);
  }
}

void TapGestureRecognizer::touchEnded(const Touch& touch) {
  GestureRecognizer::touchMoved(touch);
  tracking_ = false;
  // A tap that already failed on movement or a refused begin check does nothing more.
  if (state() != GestureState::Possible) return;
  // A double-tap recogniser fails on the first tap and recognises on the second (the touch's tap count).
  setState(touch.tapCount >= taps_ ? GestureState::Ended : GestureState::Failed);
}

// --- long press

void LongPressGestureRecognizer::touchBegan(const Touch& touch) {
  GestureRecognizer::touchBegan(touch);
  // The timer holds only a weak reference, so a pending timer does not keep a removed recogniser
  // alive.
  std::weak_ptr<GestureRecognizer> weak = shared_from_this();
  timer_ = Timer::scheduled(minimum_, false, [weak] {
    auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
    // When it fires, it begins only if the finger is still down and nothing has failed the press
    // meanwhile.
    if (self && self->tracking_ && self->state() == GestureState::Possible) self->setState(GestureState::Began);
  });
}

void LongPressGestureRecognizer::touchMoved(const Touch& touch) {
  // The recorded touch must be read before the base call replaces it with the new one.
  Point start = trackedTouch().windowLocation;
  GestureRecognizer::touchMoved(touch);
  if (state() == GestureState::Possible && distance(touch.windowLocation, start) > allowableMovement_) {
    // Moving too far drops the pending timer before failing, so the press can no longer begin.
    timer_.reset();
    setState(GestureState::Failed);
  } else if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
  }
}

void LongPressGestureRecognizer::touchEnded(const Touch& touch) {
  GestureRecognizer::touchMoved(touch);
  tracking_ = false;
  // Lifting before the minimum duration leaves the state Possible, which fails just below.
  timer_.reset();
  if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Ended);
  } else if (state() == GestureState::Possible) {
    setState(GestureState::Failed);
  }
}

void LongPressGestureRecognizer::touchCancelled(const Touch& touch) {
  timer_.reset();
  GestureRecognizer::touchCancelled(touch);
}

void LongPressGestureRecognizer::reset() {
  timer_.reset();
  GestureRecognizer::reset();
}

// --- swipe

void SwipeGestureRecognizer::evaluate(const Touch& touch, bool ended) {
  // Recognises at most once per touch; after Ended or Failed further moves are ignored.
  if (state() != GestureState::Possible) return;
  // The start of the touch is where the window first delivered it.
  Point start = startPoint_;
  double dx = touch.windowLocation.x - start.x, dy = touch.windowLocation.y - start.y;
  uint32_t dir = 0;
  // A direction needs at least kMinimumDistance along its axis and less than half that movement
  // across it; for example dx 60, dy 20 gives right, while dx 60, dy 40 gives no direction. The
  // two tests cannot both match.
  if (std::fabs(dx) >= kMinimumDistance && std::fabs(dy) < std::fabs(dx) / 2) dir = dx > 0 ? kSwipeRight : kSwipeLeft;
  if (std::fabs(dy) >= kMinimumDistance && std::fabs(dx) < std::fabs(dy) / 2) dir = dy > 0 ? kSwipeDown : kSwipeUp;
  // A move in a direction not in the mask keeps waiting until the touch ends, then fails.
  if (dir & direction_) {
    setState(GestureState::Ended);
  } else if (ended) {
    setState(GestureState::Failed);
  }
}

void SwipeGestureRecognizer::touchBegan(const Touch& touch) {
  GestureRecognizer::touchBegan(touch);
  startPoint_ = touch.windowLocation;
}

void SwipeGestureRecognizer::touchMoved(const Touch& touch) {
  GestureRecognizer::touchMoved(touch);
  evaluate(touch, false);
}

void SwipeGestureRecognizer::touchEnded(const Touch& touch) {
  GestureRecognizer::touchMoved(touch);
  tracking_ = false;
  evaluate(touch, true);
}

// --- screen edge pan

void ScreenEdgePanGestureRecognizer::touchBegan(const Touch& touch) {
  GestureRecognizer::touchBegan(touch);
  startPoint_ = touch.windowLocation;
  // Only touches starting within kEdgeWidth of the window's left side qualify; any other fails at
  // once.
  fromEdge_ = touch.windowLocation.x <= kEdgeWidth;
  if (!fromEdge_) setState(GestureState::Failed);
}

void ScreenEdgePanGestureRecognizer::touchMoved(const Touch& touch) {
  GestureRecognizer::touchMoved(touch);
  double dx = touch.windowLocation.x - startPoint_.x, dy = touch.windowLocation.y - startPoint_.y;
  if (state() == GestureState::Possible) {
    // Begins after moving at least kMinimumDistance to the right with less vertical than
    // horizontal travel, for example dx 50, dy 30.
    if (dx >= kMinimumDistance && std::fabs(dy) < dx) setState(GestureState::Began);
  } else if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
  }
}

void ScreenEdgePanGestureRecognizer::touchEnded(const Touch& touch) { liftContinuous(touch); }

}  // namespace plat
