#include "accounts/ShareSheetParts.h"

namespace accounts::share_sheet {

std::shared_ptr<plat::Button> makeButton(const char* identifier, const char* title, const plat::Rect& frame) {
  auto button = plat::makeView<plat::Button>(identifier, frame);
  button->setTitle(title);
  button->setTitleColor(plat::Color::darkGray());
  button->setFont(plat::Font::system(13));
  return button;
}

}  // namespace accounts::share_sheet
