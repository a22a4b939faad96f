#include "platform/standins/photos/PhotoAsset.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/graphics/Image.h"

namespace plat {

PhotoAsset::PhotoAsset(std::filesystem::path file) : file_(std::move(file)) {}

std::shared_ptr<const Image> PhotoAsset::fullResolutionImage() const {
  std::lock_guard lock(mutex_);
  if (!loaded_) {
    loaded_ = true;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    full_ = Image::decode(bytes.str(), 1.0);
  }
  return full_;
}

std::shared_ptr<const Image> PhotoAsset::thumbnail() const {
  auto full = fullResolutionImage();
  std::lock_guard lock(mutex_);
  if (!thumb_ && full) thumb_ = centreSquare(*full, kThumbnailPoints * 2, 2.0);
  return thumb_;
}

std::vector<std::filesystem::path> pictureFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (folder.empty()) return files;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".jpg" || ext == ".jpeg" || ext == ".png") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

std::shared_ptr<const Image> centreSquare(const Image& image, int pixels, double scale) {
  auto upright = image.drawnUpright();
  const int w = upright->pixelWidth(), h = upright->pixelHeight(), side = std::min(w, h);
  if (side < 1 || pixels < 1) return nullptr;
  auto square = std::make_shared<Image>(side, side, 1.0);
  const int left = (w - side) / 2, top = (h - side) / 2;
  for (int y = 0; y < side; ++y) {
    std::copy_n(&upright->rgba()[(static_cast<size_t>(y + top) * w + left) * 4], static_cast<size_t>(side) * 4,
                &square->rgba()[static_cast<size_t>(y) * side * 4]);
  }
  return square->redrawn(pixels, pixels, scale);
}

}  // namespace plat
