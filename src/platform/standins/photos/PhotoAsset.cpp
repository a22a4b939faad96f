/*
 * Represents one library asset backed by a file. A picture decodes lazily; a video shows its
 * poster frame or a dark placeholder, and its duration is read from the movie's header boxes. The
 * full picture, the thumbnail and the duration are cached behind one mutex. Free helpers list
 * folder entries and filter them by extension, decode picture files, and cut the centred squares
 * used for thumbnails and the picker's crop.
 */
#include "platform/standins/photos/PhotoAsset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

namespace plat {

namespace {

// Lower-cased so that .JPG and .jpg match alike; extension() keeps the leading dot.
std::string lowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// Reads the bytes most significant first; bytes 00 00 01 08 give 264. Callers pass at most 8
// bytes, so the value fits.
uint64_t bigEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// The box of that type among the boxes from `start` to `end`: where its content starts and ends.
bool findBox(std::ifstream& in, uint64_t start, uint64_t end, const char* type, uint64_t& contentStart,
             uint64_t& contentEnd) {
  // A hostile file made of empty boxes ends the walk rather than the patience.
  for (int boxes = 0; start + 8 <= end && boxes < 4096; ++boxes) {
    // Sixteen bytes: the 8-byte header plus room for a 64-bit size.
    unsigned char head[16];
    in.seekg(static_cast<std::streamoff>(start));
    if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
    // The size includes the header; 1 means a 64-bit size follows, and 0 means the box runs to the
    // end of the range.
    uint64_t size = bigEndian(head, 4);
    uint64_t headSize = 8;
    if (size == 1) {
      if (!in.read(reinterpret_cast<char*>(head + 8), 8)) return false;
      size = bigEndian(head + 8, 8);
      headSize = 16;
    } else if (size == 0) {
      size = end - start;
    }
    // Refusing a box smaller than its own header or reaching past the range means start always
    // advances and never passes end.
    if (size < headSize || size > end - start) return false;
    // Compares the four type bytes that follow the size field.
    if (std::equal(head + 4, head + 8, type)) {
      contentStart = start + headSize;
      contentEnd = start + size;
      return true;
    }
    // Moves to the next sibling box; boxes nested inside are searched by calling again with the
    // content range, as movieDuration does.
    start += size;
  }
  return false;
}

}  // namespace

PhotoAsset::PhotoAsset(std::filesystem::path file, AssetType type, std::filesystem::path posterFrame)
    : file_(std::move(file)), type_(type), poster_(std::move(posterFrame)) {}

std::string PhotoAsset::typeProperty() const { return isVideo() ? "ALAssetTypeVideo" : "ALAssetTypePhoto"; }

std::optional<double> PhotoAsset::duration() const {
  if (!isVideo()) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (!duration_) duration_ = movieDuration(file_);
  return *duration_;
}

std::string PhotoAsset::referenceURL() const {
  // FNV-1a of the whole path: the same file gives the same address on every run.
  uint64_t hash = 14695981039346656037ull;
  // Normalized lexically, so spellings such as a/./b and a/b give the same address.
  for (unsigned char c : file_.lexically_normal().string()) hash = (hash ^ c) * 1099511628211ull;
  char id[17];
  // Sixteen upper-case hex digits, zero-padded; id holds them plus the terminator.
  std::snprintf(id, sizeof id, "%016llX", static_cast<unsigned long long>(hash));
  std::string ext = file_.extension().string();
  // Drops the dot; a file without an extension gives an empty ext in both places.
  if (!ext.empty()) ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  return "assets-library://asset/asset." + ext + "?id=" + id + "&ext=" + ext;
}

std::shared_ptr<const Image> PhotoAsset::fullResolutionImage() const {
  std::lock_guard lock(mutex_);
  // loaded_ is set before decoding, so a picture that fails to decode stays null and is not tried
  // again.
  if (!loaded_) {
    loaded_ = true;
    if (!isVideo()) {
      full_ = decodePictureFile(file_);
    } else {
      // A video without a poster frame shows a dark one of the usual shape.
      full_ = poster_.empty() ? nullptr : decodePictureFile(poster_);
      // Also covers a poster file that fails to decode.
      if (!full_) full_ = Image::filled({320, 240}, Color::white(0.15));
    }
  }
  return full_;
}

std::shared_ptr<const Image> PhotoAsset::fullScreenImage() const {
  auto full = fullResolutionImage();
  if (!full) return nullptr;
  auto upright = full->drawnUpright();
  const Rect screen = Screen::current().bounds();
  const double pixelsWide = screen.width() * Screen::current().scale();
  const double pixelsHigh = screen.height() * Screen::current().scale();
  // k is the largest shrink that fits both screen sides in pixels, capped at 1 so a picture is
  // never enlarged; a 4000×3000 picture on a 1170×2532-pixel screen gives k = 0.2925, hence
  // 1170×878.
  const double k = std::min({1.0, pixelsWide / upright->pixelWidth(), pixelsHigh / upright->pixelHeight()});
  if (k >= 1.0) {
    // A picture that already fits keeps its pixels and is only marked at scale 1.
    upright->setScale(1.0);
    return upright;
  }
  // max(1, …) keeps a very thin picture at least one pixel on each side.
  return upright->redrawn(std::max(1, static_cast<int>(std::lround(upright->pixelWidth() * k))),
                          std::max(1, static_cast<int>(std::lround(upright->pixelHeight() * k))), 1.0);
}

std::shared_ptr<const Image> PhotoAsset::thumbnail() const {
  // Called before taking the lock, because fullResolutionImage locks the same mutex itself.
  auto full = fullResolutionImage();
  std::lock_guard lock(mutex_);
  // Twice kThumbnailPoints pixels at scale 2, so the thumbnail measures kThumbnailPoints points.
  if (!thumb_ && full) thumb_ = centreSquare(*full, kThumbnailPoints * 2, 2.0);
  return thumb_;
}

std::shared_ptr<Image> decodePictureFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The whole file is read into memory, then decoded at scale 1.
  return Image::decode(bytes.str(), 1.0);
}

bool isPictureFile(const std::filesystem::path& file) {
  std::string ext = lowerExtension(file);
  return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

bool isVideoFile(const std::filesystem::path& file) {
  std::string ext = lowerExtension(file);
  return ext == ".mp4" || ext == ".mov" || ext == ".m4v";
}

std::vector<std::filesystem::path> folderEntries(const std::filesystem::path& folder, bool folders) {
  std::vector<std::filesystem::path> out;
  // An empty path yields no entries.
  if (folder.empty()) return out;
  std::error_code ec;
  // Iteration stops quietly at the first error and keeps the entries found so far.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code kind;
    // Entries whose type cannot be read are left out.
    if (folders ? it->is_directory(kind) : it->is_regular_file(kind)) out.push_back(it->path());
  }
  // Sorted byte-wise by file name alone, so the order does not depend on the listing order;
  // "IMG_10" sorts before "IMG_9".
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return out;
}

std::vector<std::filesystem::path> pictureFilesIn(const std::filesystem::path& folder) {
  auto files = folderEntries(folder, false);
  files.erase(std::remove_if(files.begin(), files.end(), [](const auto& f) { return !isPictureFile(f); }), files.end());
  return files;
}

std::optional<double> movieDuration(const std::filesystem::path& file) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  uint64_t moovStart = 0, moovEnd = 0, start = 0, end = 0;
  if (!in || !findBox(in, 0, size, "moov", moovStart, moovEnd) ||
      !findBox(in, moovStart, moovEnd, "mvhd", start, end)) {
    return std::nullopt;
  }
  std::array<unsigned char, 32> body{};
  in.seekg(static_cast<std::streamoff>(start));
  // At most 32 bytes are needed: version 1's duration ends at byte 32, and version 0's at byte 20.
  const uint64_t length = std::min<uint64_t>(end - start, body.size());
  if (!in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(length))) return std::nullopt;
  // Version 0 keeps times in 32 bits, version 1 in 64: creation, modification, time scale, duration.
  const bool wide = body[0] == 1;
  // A header too short to hold its version's duration is refused.
  if (length < (wide ? 32u : 20u)) return std::nullopt;
  const uint64_t timeScale = bigEndian(&body[wide ? 20 : 12], 4);
  const uint64_t units = bigEndian(&body[wide ? 24 : 16], wide ? 8 : 4);
  // A zero time scale would divide by zero.
  if (timeScale == 0) return std::nullopt;
  // A time scale of 600 with 9000 units gives 15 seconds.
  return static_cast<double>(units) / static_cast<double>(timeScale);
}

std::shared_ptr<const Image> centreSquare(const Image& image, int pixels, double scale) {
  auto upright = image.drawnUpright();
  const int w = upright->pixelWidth(), h = upright->pixelHeight(), side = std::min(w, h);
  // A zero-sized picture or a non-positive target size gives null.
  if (side < 1 || pixels < 1) return nullptr;
  auto square = std::make_shared<Image>(side, side, 1.0);
  // The offsets centre the square; a 400×300 picture gives side 300, left 50 and top 0.
  const int left = (w - side) / 2, top = (h - side) / 2;
  for (int y = 0; y < side; ++y) {
    // Copies one row of side pixels, 4 bytes each, from that row's offset in the source's rgba
    // buffer.
    std::copy_n(&upright->rgba()[(static_cast<size_t>(y + top) * w + left) * 4], static_cast<size_t>(side) * 4,
                &square->rgba()[static_cast<size_t>(y) * side * 4]);
  }
  // Scaled from side pixels to the requested size at the given scale.
  return square->redrawn(pixels, pixels, scale);
}

}  // namespace plat
