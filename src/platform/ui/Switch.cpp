/*
 * Implements the switch: its size is fixed to kSize whatever frame is given, and a touch that ends
 * while tracking and inside the control flips the value and sends value-changed.
 */
#include "platform/ui/Switch.h"

namespace plat {

Switch::Switch() : Control(Rect(0, 0, kSize.width, kSize.height)) {}

Switch::Switch(const Rect& frame) : Control(Rect(frame.x(), frame.y(), kSize.width, kSize.height)) {}

void Switch::setOn(bool on, bool /*animated*/) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::touchesEnded(const Touches& touches) {
  // Tracking and inside are read before the base handler runs, so what it changes does not affect
  // the decision.
  bool tracking = isTracking();
  bool inside = !touches.empty() && isInsideForTouch(touches.front().locationInView(this));
  Control::touchesEnded(touches);
  if (!tracking || !inside) return;
  setOn(!on_, true);
  sendActionsForControlEvents(kControlEventValueChanged);
}

std::string Switch::describeDetails() const {
  std::string s = on_ ? "on" : "off";
  std::string st = stateText();
  return st.empty() ? s : s + " " + st;
}

}  // namespace plat
