#include "core/UIBarButtonItem+Extension.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextMetrics.h"

namespace UIBarButtonItemExtension {

std::shared_ptr<plat::BarButtonItem> itemWithTarget(Action action, const std::string& image,
                                                    const std::string& highImage) {
  auto button = std::make_shared<plat::Button>(plat::ButtonType::Custom);
  button->setBackgroundImage(plat::Image::named(image), plat::kControlStateNormal);
  button->setBackgroundImage(plat::Image::named(highImage), plat::kControlStateHighlighted);
  plat::Size size;
  if (auto current = button->currentBackgroundImage()) size = current->size();
  button->setFrame(plat::Rect(0, 0, size.width, size.height));
  if (action) button->addTarget([action](plat::Control&) { action(); }, plat::kControlEventTouchUpInside);
  return plat::BarButtonItem::withCustomView(button);
}

std::shared_ptr<plat::BarButtonItem> itemRightWithTarget(const std::string& title, Action action) {
  auto button = std::make_shared<plat::Button>(plat::ButtonType::Custom);
  plat::Font font = plat::Font::system(15);
  button->setBackgroundColor(plat::Color::clear());
  button->setTitle(title, plat::kControlStateNormal);
  button->setTitle(title, plat::kControlStateHighlighted);
  button->setFont(font);
  button->setTitleColor(plat::Color::whiteColor(), plat::kControlStateNormal);
  button->setTitleColor(plat::Color::rgb(185, 185, 185), plat::kControlStateHighlighted);
  button->setFrame(plat::Rect(0, 0, plat::textWidth(title, font), 30));
  if (action) button->addTarget([action](plat::Control&) { action(); }, plat::kControlEventTouchUpInside);
  return plat::BarButtonItem::withCustomView(button);
}

}  // namespace UIBarButtonItemExtension
