#pragma once
// A view that turns touches into actions: target-action per control event, and the enabled, selected and
// highlighted states. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace plat {

enum ControlState : unsigned {
  kControlStateNormal = 0,
  kControlStateHighlighted = 1u << 0,
  kControlStateDisabled = 1u << 1,
  kControlStateSelected = 1u << 2,
};

enum ControlEvent : uint32_t {
  kControlEventTouchDown = 1u << 0,
  kControlEventTouchDownRepeat = 1u << 1,
  kControlEventTouchDragInside = 1u << 2,
  kControlEventTouchDragOutside = 1u << 3,
  kControlEventTouchDragEnter = 1u << 4,
  kControlEventTouchDragExit = 1u << 5,
  kControlEventTouchUpInside = 1u << 6,
  kControlEventTouchUpOutside = 1u << 7,
  kControlEventTouchCancel = 1u << 8,
  kControlEventValueChanged = 1u << 12,
  kControlEventEditingDidBegin = 1u << 16,
  kControlEventEditingChanged = 1u << 17,
  kControlEventEditingDidEnd = 1u << 18,
  kControlEventEditingDidEndOnExit = 1u << 19,
  kControlEventAllTouchEvents = 0x00000FFFu,
  kControlEventAllEditingEvents = 0x000F0000u,
  kControlEventAllEvents = 0xFFFFFFFFu,
};
using ControlEvents = uint32_t;

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;

  Control() = default;
  explicit Control(const Rect& frame) : View(frame) {}

  // Registers an action; `owner` lets it be removed again. Each call adds one more registration.
  void addTarget(Action action, ControlEvents events, const void* owner = nullptr);
  // A member action of an object held weakly: it does nothing once the object is gone.
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(Control&), ControlEvents events) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, method](Control& c) {
          if (auto t = weak.lock()) (t.get()->*method)(c);
        },
        events, target.get());
  }
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), ControlEvents events) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, method](Control&) {
          if (auto t = weak.lock()) (t.get()->*method)();
        },
        events, target.get());
  }
  // Removes the owner's actions for the events (every owner's when `owner` is null).
  void removeTarget(const void* owner, ControlEvents events = kControlEventAllEvents);
  size_t actionCount(ControlEvents events) const;
  // Runs the actions registered for any of the events, in registration order.
  void sendActionsForControlEvents(ControlEvents events);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a) { hAlign_ = a; }

  bool acceptsTouches() const override { return View::acceptsTouches() && enabled_; }
  // A control takes taps when an action follows a touch (or a value change, as a switch's); editing events alone
  // make a field, not a control to tap.
  bool takesTaps() const override;
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 protected:
  // Called when the state changed, so subclasses can show it.
  virtual void stateChanged() {}
  // "(disabled, selected)", or "" in the normal state.
  std::string stateText() const;
  // Whether a touch ending at `p` (own coordinates) counts as inside: the platform allows a margin around it.
  bool isInsideForTouch(Point p) const;

 private:
  struct Target {
    Action action;
    ControlEvents events;
    const void* owner;
  };
  std::vector<Target> targets_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
};

}  // namespace plat
