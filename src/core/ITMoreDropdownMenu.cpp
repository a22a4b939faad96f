/*
 * Gives the generic drop-down panel its bubble image and its placement, and passes the shown and
 * dismissed events on to the weakly held delegate.
 */
#include "core/ITMoreDropdownMenu.h"

#include "platform/graphics/Image.h"

using plat::Rect;

std::shared_ptr<ITMoreDropdownMenu> ITMoreDropdownMenu::menu() { return std::make_shared<ITMoreDropdownMenu>(); }

std::shared_ptr<const plat::Image> ITMoreDropdownMenu::containerImage() const {
  return plat::Image::named("icon_DropdownMenu_normal");
}

Rect ITMoreDropdownMenu::containerFrame(const Rect& container, const Rect& anchor) const {
  // An anchor midX of 300 and a content width of 100 give x = 300 - 35 - 50 = 215.
  return Rect(anchor.midX() - 35 - container.width() / 2, anchor.maxY() + 25, container.width(), container.height());
}

void ITMoreDropdownMenu::notifyShown() {
  if (auto d = delegate.lock()) d->moreDropdownMenuDidShow(*this);
}

void ITMoreDropdownMenu::notifyDismissed() {
  if (auto d = delegate.lock()) d->moreDropdownMenuDidDismiss(*this);
}
