#pragma once
// Gesture recognisers: attached to a view, they see the touches that begin in it or its subviews before the view
// does, and call their actions when they recognise their gesture. The plain recogniser recognises nothing (its
// delegate still sees every touch); tap, long press, swipe and screen-edge pan recognise what their names say.
// Recognisers are owned by their view and must be made with std::make_shared. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Object.h"
#include "platform/ui/Responder.h"

namespace plat {

class View;
class GestureRecognizer;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // Asked when a touch begins, before the touched view sees it; false lets the touch go on as if the recogniser
  // were not there.
  virtual bool shouldReceiveTouch(GestureRecognizer& /*recognizer*/, const Touch& /*touch*/) { return true; }
  virtual bool shouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
  virtual bool shouldRecognizeSimultaneously(GestureRecognizer& /*recognizer*/, GestureRecognizer& /*other*/) {
    return false;
  }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer() = default;
  explicit GestureRecognizer(Action action);
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  void addTarget(Action action, const void* owner = nullptr);
  // A member action of an object held weakly: the action does nothing once the object is gone.
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(GestureRecognizer&)) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, method](GestureRecognizer& r) {
          if (auto t = weak.lock()) (t.get()->*method)(r);
        },
        target.get());
  }
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, method](GestureRecognizer&) {
          if (auto t = weak.lock()) (t.get()->*method)();
        },
        target.get());
  }
  void removeTarget(const void* owner);

  View* view() const { return view_; }
  GestureState state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const WeakRef<GestureRecognizerDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
  // When it recognises, the touched view's touches are cancelled (the default) or left to end normally.
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }
  // Where the tracked touch is, in the view's coordinates.
  Point locationInView(const View* view) const;
  int numberOfTouches() const { return tracking_ ? 1 : 0; }
  virtual std::string kindName() const { return "GestureRecognizer"; }
  // A single tap on a control underneath does not begin this recogniser (the control's action wins).
  virtual bool yieldsToControls() const { return false; }

  // --- called by the window for a touch this recogniser receives
  virtual void touchBegan(const Touch& touch);
  virtual void touchMoved(const Touch& touch);
  virtual void touchEnded(const Touch& touch);
  virtual void touchCancelled(const Touch& touch);
  // Back to Possible after the touch has ended.
  virtual void reset();
  // Gives up: another recogniser took the touch.
  void fail();
  // Called when the state leaves Possible (Began or Ended) and when it fails, so the window can settle conflicts.
  using StateObserver = std::function<void(GestureRecognizer&)>;
  void setStateObserver(StateObserver observer) { observer_ = std::move(observer); }
  // Set by the window: whether the recogniser may begin (the delegate's consent and the control rule).
  using BeginCheck = std::function<bool(GestureRecognizer&)>;
  void setBeginCheck(BeginCheck check) { beginCheck_ = std::move(check); }

 protected:
  // Moves to `s`; leaving Possible asks the begin check first and fails when it refuses. Actions run on Began,
  // Changed, Ended and Cancelled.
  void setState(GestureState s);
  const Touch& trackedTouch() const { return touch_; }
  // The touch of a continuous gesture (a pan) lifted where it ends: it ends when it had begun, and fails when it
  // never did.
  void liftContinuous(const Touch& touch);
  bool tracking_ = false;

 private:
  friend class View;
  struct Target {
    Action action;
    const void* owner;
  };
  View* view_ = nullptr;
  GestureState state_ = GestureState::Possible;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  WeakRef<GestureRecognizerDelegate> delegate_;
  std::vector<Target> targets_;
  Touch touch_;
  StateObserver observer_;
  BeginCheck beginCheck_;
};

class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  int numberOfTapsRequired() const { return taps_; }
  void setNumberOfTapsRequired(int n) { taps_ = n; }
  std::string kindName() const override { return "TapGestureRecognizer"; }
  bool yieldsToControls() const override { return taps_ == 1; }
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

 private:
  int taps_ = 1;
};

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  Duration minimumPressDuration() const { return minimum_; }
  void setMinimumPressDuration(Duration d) { minimum_ = d; }
  double allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(double points) { allowableMovement_ = points; }
  std::string kindName() const override { return "LongPressGestureRecognizer"; }
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  void reset() override;

 private:
  Duration minimum_ = std::chrono::milliseconds(500);
  double allowableMovement_ = 10;
  std::unique_ptr<Timer> timer_;
};

enum SwipeDirection : uint32_t {
  kSwipeRight = 1u << 0,
  kSwipeLeft = 1u << 1,
  kSwipeUp = 1u << 2,
  kSwipeDown = 1u << 3,
};

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  uint32_t direction() const { return direction_; }
  void setDirection(uint32_t d) { direction_ = d; }
  std::string kindName() const override { return "SwipeGestureRecognizer"; }
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

  static constexpr double kMinimumDistance = 50;

 private:
  void evaluate(const Touch& touch, bool ended);
  uint32_t direction_ = kSwipeRight;
  Point startPoint_;
};

// A pan that starts at the left edge of the screen and moves right (the navigation stack's swipe back).
class ScreenEdgePanGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string kindName() const override { return "ScreenEdgePanGestureRecognizer"; }
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

  static constexpr double kEdgeWidth = 20;
  static constexpr double kMinimumDistance = 50;

 private:
  bool fromEdge_ = false;
  Point startPoint_;
};

}  // namespace plat
