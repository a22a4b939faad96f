#pragma once
// The photo library stand-in: the pictures of a folder that the test or the simulator sets (at first the setting
// "photos.folder", IT_PHOTOS_FOLDER in the environment), in file-name order, and whether the library may be used at
// all. One per application context; main thread.

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace plat {

class PhotoAsset;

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

  // The folder's pictures as read now; an asset keeps its identity (and decoded pictures) while its file stays.
  std::vector<std::shared_ptr<PhotoAsset>> assets();

 private:
  std::filesystem::path folder_;
  bool available_ = true;
  bool refused_ = false;
  std::map<std::filesystem::path, std::shared_ptr<PhotoAsset>> known_;
};

}  // namespace plat
