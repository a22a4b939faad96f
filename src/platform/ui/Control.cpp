/*
 * Keeps a control's actions with the events each answers, and turns touches into control events: a
 * touch down highlights and starts tracking, moves report dragging inside or outside a margin
 * around the bounds, and lifting sends touch up inside or outside. The enabled, selected and
 * highlighted flags make up the state bitmask, and each change calls stateChanged.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace plat {

namespace {
// A finger may leave a control by this much and still lift "inside" it.
constexpr double kTouchMargin = 70;
}  // namespace

// An empty action is dropped, so every stored target can be called.
void Control::addTarget(Action action, ControlEvents events, const void* owner) {
  if (action) targets_.push_back(Target{std::move(action), events, owner});
}

// A null owner strips the events from every target; a target left with no events is removed.
void Control::removeTarget(const void* owner, ControlEvents events) {
  for (auto& t : targets_) {
    if (owner == nullptr || t.owner == owner) t.events &= ~events;
  }
  std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

size_t Control::actionCount(ControlEvents events) const {
  return static_cast<size_t>(
      std::count_if(targets_.begin(), targets_.end(), [&](const Target& t) { return (t.events & events) != 0; }));
}

void Control::sendActionsForControlEvents(ControlEvents events) {
  // An action may remove the control from its tree or change the list of actions.
  auto self = shared_from_this();
  // Targets added or removed by the actions take effect only from the next event on.
  auto targets = targets_;
  for (auto& t : targets) {
    if (t.events & events) t.action(*this);
  }
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Disabling drops highlight and tracking directly, so a touch under way sends no more events and
  // stateChanged runs once.
  if (!enabled) {
    highlighted_ = false;
    tracking_ = false;
  }
  stateChanged();
}

void Control::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  stateChanged();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  stateChanged();
}

unsigned Control::state() const {
  unsigned s = kControlStateNormal;
  if (highlighted_) s |= kControlStateHighlighted;
  if (!enabled_) s |= kControlStateDisabled;
  if (selected_) s |= kControlStateSelected;
  return s;
}

bool Control::isInsideForTouch(Point p) const {
  Rect b = bounds();
  // Example: bounds 100 by 40 at the origin widen to x from -70 to 170 and y from -70 to 110.
  Rect wide(b.x() - kTouchMargin, b.y() - kTouchMargin, b.width() + 2 * kTouchMargin, b.height() + 2 * kTouchMargin);
  return wide.contains(p);
}

void Control::touchesBegan(const Touches& touches) {
  if (!enabled_ || touches.empty()) return;
  tracking_ = true;
  touchInside_ = true;
  setHighlighted(true);
  // A repeated tap adds TouchDownRepeat to TouchDown.
  sendActionsForControlEvents(touches.front().tapCount > 1 ? kControlEventTouchDown | kControlEventTouchDownRepeat
                                                           : kControlEventTouchDown);
}

void Control::touchesMoved(const Touches& touches) {
  if (!tracking_ || touches.empty()) return;
  bool inside = isInsideForTouch(touches.front().locationInView(this));
  ControlEvents e = inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside;
  // Enter or exit is added only when the finger crosses the margin, not on every move.
  if (inside != touchInside_) e |= inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit;
  touchInside_ = inside;
  setHighlighted(inside);
  sendActionsForControlEvents(e);
}

void Control::touchesEnded(const Touches& touches) {
  if (!tracking_ || touches.empty()) return;
  tracking_ = false;
  bool inside = isInsideForTouch(touches.front().locationInView(this));
  setHighlighted(false);
  sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void Control::touchesCancelled(const Touches& /*touches*/) {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(kControlEventTouchCancel);
}

std::string Control::stateText() const {
  std::string s;
  auto add = [&](const char* word) { s += s.empty() ? word : std::string(", ") + word; };
  if (!enabled_) add("disabled");
  if (selected_) add("selected");
  return s.empty() ? s : "(" + s + ")";
}

// Taps count when the control accepts touches and some target listens for a touch or value change,
// or when View takes them anyway.
bool Control::takesTaps() const {
  if (!acceptsTouches()) return false;
  const bool acts = std::any_of(targets_.begin(), targets_.end(), [](const Target& t) {
    return (t.events & (kControlEventAllTouchEvents | kControlEventValueChanged)) != 0;
  });
  return acts || View::takesTaps();
}

}  // namespace plat
