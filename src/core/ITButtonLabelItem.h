#pragma once
// A button whose title sits under its image: the image takes the top 70 % of the content, the title the bottom
// 30 %. Main thread only.

#include "platform/ui/Button.h"

class ITButtonLabelItem : public plat::Button {
 public:
  using plat::Button::Button;

  plat::Rect imageRectForContentRect(const plat::Rect& contentRect) const override;
  plat::Rect titleRectForContentRect(const plat::Rect& contentRect) const override;
};
