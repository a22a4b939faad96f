#pragma once
// One album of the photo library stand-in: its name, its kind, its assets in album order, and the filter through
// which a picker reads it (all assets, photos only, videos only): the count, the assets and the poster all follow
// the filter. A snapshot of the album as the library found it. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace plat {

class Image;
class PhotoAsset;

// The kinds of album the library reports, one enumeration per kind.
enum class AssetsGroupType { SavedPhotos, PhotoStream, Album, Event, Faces, Library };
enum class AssetsFilter { AllAssets, AllPhotos, AllVideos };

class AssetsGroup {
 public:
  AssetsGroup(std::string name, AssetsGroupType type, std::vector<std::shared_ptr<PhotoAsset>> assets);

  const std::string& name() const { return name_; }
  AssetsGroupType type() const { return type_; }

  void setAssetsFilter(AssetsFilter filter) { filter_ = filter; }
  AssetsFilter assetsFilter() const { return filter_; }
  // Through the filter.
  int numberOfAssets() const;
  std::vector<std::shared_ptr<PhotoAsset>> assets() const;
  // The thumbnail of the album's newest asset (its last) through the filter; null when it has none.
  std::shared_ptr<const Image> posterImage() const;

 private:
  bool passes(const PhotoAsset& asset) const;

  std::string name_;
  AssetsGroupType type_;
  std::vector<std::shared_ptr<PhotoAsset>> all_;
  AssetsFilter filter_ = AssetsFilter::AllAssets;
};

}  // namespace plat
