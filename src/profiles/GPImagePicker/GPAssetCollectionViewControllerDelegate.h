#pragma once
// What an album's page of the photo picker tells the albums page. Main thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GPAssetCollectionViewController;

namespace plat {
class PhotoAsset;
}

// Answered by the albums page; the descriptions and the maximum notice are asked for first.
class GPAssetCollectionViewControllerDelegate {
 public:
  virtual ~GPAssetCollectionViewControllerDelegate() = default;
  virtual void didFinishPickingAsset(GPAssetCollectionViewController& controller,
                                     const std::shared_ptr<plat::PhotoAsset>& asset) = 0;
  virtual void didFinishPickingAssets(GPAssetCollectionViewController& controller,
                                      const std::vector<std::shared_ptr<plat::PhotoAsset>>& assets) = 0;
  virtual void assetCollectionViewControllerDidCancel(GPAssetCollectionViewController& controller) = 0;
  virtual std::optional<std::string> descriptionForNumberOfPhotos(GPAssetCollectionViewController& /*controller*/,
                                                                  size_t /*numberOfPhotos*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> descriptionForNumberOfVideos(GPAssetCollectionViewController& /*controller*/,
                                                                  size_t /*numberOfVideos*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> descriptionForNumberOfPhotosAndVideos(
      GPAssetCollectionViewController& /*controller*/, size_t /*numberOfPhotos*/, size_t /*numberOfVideos*/) {
    return std::nullopt;
  }
  virtual void assetCollectionViewControllerDidSelectedMaxNum() {}
  virtual bool hasAssetCollectionViewControllerDidSelectedMaxNum() const { return false; }
};
