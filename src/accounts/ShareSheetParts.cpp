/*
 * Builds a share-sheet button with core::makeButton, no target and dark grey, then sets a 13-point
 * system font.
 */
#include "accounts/ShareSheetParts.h"

#include "core/ITViewKit.h"

namespace accounts::share_sheet {

std::shared_ptr<plat::Button> makeButton(const char* identifier, const char* title, const plat::Rect& frame) {
  auto button = core::makeButton(identifier, title, frame, nullptr, plat::Color::darkGray());
  button->setFont(plat::Font::system(13));
  return button;
}

}  // namespace accounts::share_sheet
