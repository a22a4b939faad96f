#pragma once
// One asset of the photo library stand-in: a picture file, or a video file (".mp4", ".mov", ".m4v") whose length is
// its movie header's and whose pictures are its poster frame, the picture of the same name beside it (a dark frame
// when there is none). Pictures are decoded on first use and then kept. Safe from any thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Image;

enum class AssetType { Photo, Video };

class PhotoAsset {
 public:
  explicit PhotoAsset(std::filesystem::path file, AssetType type = AssetType::Photo,
                      std::filesystem::path posterFrame = {});

  const std::filesystem::path& file() const { return file_; }
  // The file name: stable for the run, so pickers can tell assets apart.
  std::string identifier() const { return file_.filename().string(); }
  AssetType type() const { return type_; }
  bool isVideo() const { return type_ == AssetType::Video; }
  // The asset's type property as the platform names it ("ALAssetTypePhoto", "ALAssetTypeVideo").
  std::string typeProperty() const;
  // A video's length in seconds; nothing for a photo, or a video whose header cannot be read.
  std::optional<double> duration() const;
  // The address that names the asset in the library, the same on every run for the same file:
  // "assets-library://asset/asset.PNG?id=<16 hex digits>&ext=PNG".
  std::string referenceURL() const;

  // The whole picture at scale 1; null when the file is no readable picture.
  std::shared_ptr<const Image> fullResolutionImage() const;
  // The picture fitted into the screen's pixels (aspect kept, never enlarged), at scale 1, upright; null when the
  // picture cannot be read.
  std::shared_ptr<const Image> fullScreenImage() const;
  // A square thumbnail of 75 x 75 points at scale 2, cut from the middle of the picture as the library's grid
  // shows it; null when the picture cannot be read.
  std::shared_ptr<const Image> thumbnail() const;

  static constexpr int kThumbnailPoints = 75;

 private:
  std::filesystem::path file_;
  AssetType type_;
  std::filesystem::path poster_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable std::shared_ptr<const Image> full_;
  mutable std::shared_ptr<const Image> thumb_;
  mutable std::optional<std::optional<double>> duration_;
};

// The files (or the folders) in a folder, in name order; empty when the folder is not set or cannot be read.
std::vector<std::filesystem::path> folderEntries(const std::filesystem::path& folder, bool folders);

// The picture files of a folder (".jpg", ".jpeg" and ".png", any case), in file-name order; empty when the folder
// is not set or cannot be read.
std::vector<std::filesystem::path> pictureFilesIn(const std::filesystem::path& folder);

// The picture of a file at scale 1; null when it cannot be read as one.
std::shared_ptr<Image> decodePictureFile(const std::filesystem::path& file);

// Whether the file is a picture, or a video, by its extension (any case).
bool isPictureFile(const std::filesystem::path& file);
bool isVideoFile(const std::filesystem::path& file);

// A video file's length in seconds from its movie header (the "mvhd" box of an MP4 or QuickTime file); nothing when
// the file has none that can be read.
std::optional<double> movieDuration(const std::filesystem::path& file);

// The largest centred square of the picture as shown, redrawn at `pixels` x `pixels` and the given scale.
std::shared_ptr<const Image> centreSquare(const Image& image, int pixels, double scale);

}  // namespace plat
