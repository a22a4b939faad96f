#pragma once
// One picture of the photo library stand-in: a picture file, decoded on first use and then kept. Safe from any
// thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class Image;

class PhotoAsset {
 public:
  explicit PhotoAsset(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }
  // The file name: stable for the run, so pickers can tell assets apart.
  std::string identifier() const { return file_.filename().string(); }

  // The whole picture at scale 1; null when the file is no readable picture.
  std::shared_ptr<const Image> fullResolutionImage() const;
  // A square thumbnail of 75 x 75 points at scale 2, cut from the middle of the picture as the library's grid
  // shows it; null when the picture cannot be read.
  std::shared_ptr<const Image> thumbnail() const;

  static constexpr int kThumbnailPoints = 75;

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable std::shared_ptr<const Image> full_;
  mutable std::shared_ptr<const Image> thumb_;
};

// The picture files of a folder (".jpg", ".jpeg" and ".png", any case), in file-name order; empty when the folder
// is not set or cannot be read.
std::vector<std::filesystem::path> pictureFilesIn(const std::filesystem::path& folder);

// The largest centred square of the picture as shown, redrawn at `pixels` x `pixels` and the given scale.
std::shared_ptr<const Image> centreSquare(const Image& image, int pixels, double scale);

}  // namespace plat
