#pragma once
// An on/off switch: a tap flips it and sends value-changed. Main thread only.

#include <optional>

#include "platform/ui/Control.h"

namespace plat {

class Switch : public Control {
 public:
  Switch();
  explicit Switch(const Rect& frame);
  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);

  // A tap flips it and sends value-changed.
  void touchesEnded(const Touches& touches) override;
  std::string describeDetails() const override;

  static constexpr Size kSize{51, 31};

 private:
  bool on_ = false;
};

}  // namespace plat
