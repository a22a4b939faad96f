#pragma once
// A label that carries a payload and can strike its text through (the crossed-out list price). Main thread only.

#include <any>

#include "platform/ui/Label.h"

class ITBaseLabel : public plat::Label {
 public:
  using plat::Label::Label;

  bool strikeThroughEnabled() const { return strikeThroughEnabled_; }
  void setStrikeThroughEnabled(bool enabled);
  void drawTextInRect(plat::GraphicsContext& context, const plat::Rect& rect) override;

  std::any obj;

 private:
  bool strikeThroughEnabled_ = false;
};
