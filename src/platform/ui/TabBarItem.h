#pragma once
// The item a page shows in a tab bar: title, images, badge and title look per state. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace plat {

class Image;

// Whether an image is drawn in its own colours or tinted with the bar's colour.
enum class ImageRendering { Automatic, Original, Template };

class TabBarItem {
 public:
  TabBarItem() = default;
  TabBarItem(const TabBarItem&) = delete;
  TabBarItem& operator=(const TabBarItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<const Image>& image() const { return image_; }
  void setImage(std::shared_ptr<const Image> image, ImageRendering rendering = ImageRendering::Automatic);
  const std::shared_ptr<const Image>& selectedImage() const { return selectedImage_; }
  void setSelectedImage(std::shared_ptr<const Image> image, ImageRendering rendering = ImageRendering::Automatic);
  ImageRendering imageRendering() const { return imageRendering_; }
  ImageRendering selectedImageRendering() const { return selectedImageRendering_; }
  // The badge text; none shows no badge.
  const std::optional<std::string>& badgeValue() const { return badge_; }
  void setBadgeValue(std::optional<std::string> badge);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Title colour and font per control state (normal, selected).
  void setTitleTextAttributes(std::optional<Color> color, std::optional<Font> font, unsigned controlState);
  std::optional<Color> titleColor(unsigned controlState) const;
  std::optional<Font> titleFont(unsigned controlState) const;

  void setChangeObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void changed();
  std::string title_;
  std::shared_ptr<const Image> image_, selectedImage_;
  ImageRendering imageRendering_ = ImageRendering::Automatic;
  ImageRendering selectedImageRendering_ = ImageRendering::Automatic;
  std::optional<std::string> badge_;
  int tag_ = 0;
  bool enabled_ = true;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, Font> titleFonts_;
  std::function<void()> observer_;
};

}  // namespace plat
