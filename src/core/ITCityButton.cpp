/*
 * Styles a city button in its constructor. cityButton builds one from a name and a code, keeping
 * the code in indicate for tap handlers to read.
 */
#include "core/ITCityButton.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ITCityButton::ITCityButton(const plat::Rect &frame) : ITBaseButton(frame) {
  setTitleColor(plat::Color::black());
  setFont(plat::Font::system(15));
  setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Center);
  titleLabel().setLineBreakMode(plat::LineBreakMode::TruncateTail);
  setBackgroundImage(plat::Image::named("button_border_normal"));
  // The highlighted state gets its own background image.
  setBackgroundImage(plat::Image::named("button_select_normal"), plat::kControlStateHighlighted);
  imageView().setContentMode(plat::ContentMode::ScaleAspectFit);
}

std::shared_ptr<ITCityButton> ITCityButton::cityButton(const std::string &name, const std::string &code) {
  // Made with an empty frame; the caller sizes and places it.
  auto button = std::make_shared<ITCityButton>();
  button->setTitle(name);
  button->indicate = code;
  return button;
}
