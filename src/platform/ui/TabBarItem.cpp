/*
 * Each setter stores its value and then calls changed(), which runs the observer set with
 * setChangeObserver, if there is one, so that one callback hears of every edit that changes how
 * the tab looks. setTag stores its value without notifying. The title colour and font are kept per
 * control state and are looked up with a fallback to state 0.
 */
#include "platform/ui/TabBarItem.h"

namespace plat {

void TabBarItem::changed() {
  if (observer_) observer_();
}

void TabBarItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void TabBarItem::setImage(std::shared_ptr<const Image> image, ImageRendering rendering) {
  image_ = std::move(image);
  imageRendering_ = rendering;
  changed();
}

void TabBarItem::setSelectedImage(std::shared_ptr<const Image> image, ImageRendering rendering) {
  selectedImage_ = std::move(image);
  selectedImageRendering_ = rendering;
  changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> badge) {
  badge_ = std::move(badge);
  changed();
}

void TabBarItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

// A part given as nullopt leaves that state's stored value as it is, yet the observer is still
// told.
void TabBarItem::setTitleTextAttributes(std::optional<Color> color, std::optional<Font> font, unsigned controlState) {
  if (color) titleColors_[controlState] = *color;
  if (font) titleFonts_[controlState] = *font;
  changed();
}

// The exact state is tried first, then state 0. For example, with only state 0 set to grey,
// titleColor(4) returns grey, and with nothing set it returns nullopt.
std::optional<Color> TabBarItem::titleColor(unsigned controlState) const {
  if (auto it = titleColors_.find(controlState); it != titleColors_.end()) return it->second;
  if (auto it = titleColors_.find(0); it != titleColors_.end()) return it->second;
  return std::nullopt;
}

std::optional<Font> TabBarItem::titleFont(unsigned controlState) const {
  if (auto it = titleFonts_.find(controlState); it != titleFonts_.end()) return it->second;
  if (auto it = titleFonts_.find(0); it != titleFonts_.end()) return it->second;
  return std::nullopt;
}

}  // namespace plat
