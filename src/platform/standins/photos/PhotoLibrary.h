#pragma once
// The photo library stand-in: a folder that the test or the simulator sets (at first the setting "photos.folder",
// IT_PHOTOS_FOLDER in the environment), whether the image picker may offer it, and whether the user refused the app
// access to it. One per application context; main thread.
//
// The folder's own files are the camera roll: its pictures (".jpg", ".jpeg", ".png") and videos (".mp4", ".mov",
// ".m4v"), in file-name order; a picture with the same name as a video beside it is that video's poster frame, not
// a photo. Each folder inside "photostream", "albums", "events", "faces" and "library" is one album of that kind,
// named after its folder and laid out the same way. So <folder>/albums/旅行/ is the album 旅行.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/standins/photos/AssetsGroup.h"
#include "platform/standins/photos/PhotoAsset.h"

namespace plat {

class PhotoLibrary {
 public:
  PhotoLibrary();
  static PhotoLibrary& shared();

  void setFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }
  // Whether the image picker offers the library (true unless the test or the simulator says otherwise).
  void setAvailable(bool available) { available_ = available; }
  bool isAvailable() const { return available_; }
  // Whether the user refused the app access to the photos (false unless the test or the simulator says so).
  void setAccessRefused(bool refused) { refused_ = refused; }
  bool isAccessRefused() const { return refused_; }

  // The camera roll's pictures as read now; an asset keeps its identity (and decoded pictures) while its file stays.
  std::vector<std::shared_ptr<PhotoAsset>> assets();

  using GroupFound = std::function<void(std::shared_ptr<AssetsGroup> group)>;
  using EnumerationFailed = std::function<void(const std::string& error)>;
  // Reports the albums of the kind, as read now, one by one on the main loop (the camera roll under the name
  // kCameraRollName, the others in name order), then null for the end. With access refused, `failed` hears
  // kAccessRefusedError instead, on the main loop.
  void enumerateGroups(AssetsGroupType type, GroupFound found, EnumerationFailed failed);
  // The folder holding the albums of the kind (none for the camera roll).
  static const char* kindFolder(AssetsGroupType type);

  static constexpr const char* kCameraRollName = "相机胶卷";
  static constexpr const char* kAccessRefusedError = "the user refused the app access to the photos";

 private:
  std::shared_ptr<PhotoAsset> assetFor(const std::filesystem::path& file, AssetType type,
                                       const std::filesystem::path& poster = {});
  std::vector<std::shared_ptr<PhotoAsset>> albumAssets(const std::filesystem::path& albumFolder);

  std::filesystem::path folder_;
  bool available_ = true;
  bool refused_ = false;
  std::map<std::filesystem::path, std::shared_ptr<PhotoAsset>> known_;
};

}  // namespace plat
