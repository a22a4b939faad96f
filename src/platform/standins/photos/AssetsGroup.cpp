/*
 * Keeps a fixed list of assets and reads it through the current filter. The count, the filtered
 * list and the poster each test every asset with passes, so changing the filter changes all three
 * at once without copying the list.
 */
#include "platform/standins/photos/AssetsGroup.h"

#include <algorithm>

#include "platform/standins/photos/PhotoAsset.h"

namespace plat {

AssetsGroup::AssetsGroup(std::string name, AssetsGroupType type, std::vector<std::shared_ptr<PhotoAsset>> assets)
    : name_(std::move(name)), type_(type), all_(std::move(assets)) {}

// Only isVideo decides; an asset that is not a video counts as a photo.
bool AssetsGroup::passes(const PhotoAsset& asset) const {
  switch (filter_) {
    case AssetsFilter::AllAssets:
      return true;
    case AssetsFilter::AllPhotos:
      return !asset.isVideo();
    case AssetsFilter::AllVideos:
      return asset.isVideo();
  }
  // Reached only for a filter value outside the enumeration.
  return false;
}

int AssetsGroup::numberOfAssets() const {
  return static_cast<int>(std::count_if(all_.begin(), all_.end(), [this](const auto& a) { return passes(*a); }));
}

std::vector<std::shared_ptr<PhotoAsset>> AssetsGroup::assets() const {
  std::vector<std::shared_ptr<PhotoAsset>> out;
  std::copy_if(all_.begin(), all_.end(), std::back_inserter(out), [this](const auto& a) { return passes(*a); });
  return out;
}

std::shared_ptr<const Image> AssetsGroup::posterImage() const {
  // Walks from the back, so the last passing asset gives the poster; with filter AllVideos and
  // assets [video A, photo B], the poster is A's thumbnail.
  for (auto it = all_.rbegin(); it != all_.rend(); ++it) {
    if (passes(**it)) return (*it)->thumbnail();
  }
  return nullptr;
}

}  // namespace plat
