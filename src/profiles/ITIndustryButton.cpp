/*
 * Sets the look for the normal, highlighted and selected states, so that setSelected alone
 * switches a button between grey and blue. Highlighted and selected share one title colour and one
 * background image, so a pressed button looks like a chosen one.
 */
#include "profiles/ITIndustryButton.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

ITIndustryButton::ITIndustryButton() {
  const auto blue = plat::Color::rgb(46, 132, 192);
  setTitleColor(plat::Color::gray(), plat::kControlStateNormal);
  setTitleColor(blue, plat::kControlStateHighlighted);
  setTitleColor(blue, plat::kControlStateSelected);
  setBackgroundImage(plat::Image::named("me_btn_selectindustry_normal"), plat::kControlStateNormal);
  const auto chosen = plat::Image::named("me_btn_selectindustry_highlight");
  setBackgroundImage(chosen, plat::kControlStateHighlighted);
  setBackgroundImage(chosen, plat::kControlStateSelected);
  setFont(plat::Font::system(14));
  titleLabel().setTextAlignment(plat::TextAlignment::Center);
  titleLabel().setNumberOfLines(0);
  titleLabel().setLineBreakMode(plat::LineBreakMode::WordWrap);
}
