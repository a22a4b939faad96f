#include "platform/graphics/Image.h"

#include <png.h>

#include <cmath>
#include <map>
#include <mutex>

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"

namespace plat {

Image::Image(int pixelWidth, int pixelHeight, double scale, ImageOrientation orientation)
    : width_(std::max(0, pixelWidth)),
      height_(std::max(0, pixelHeight)),
      scale_(scale > 0 ? scale : 1.0),
      orientation_(orientation),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Size Image::size() const {
  double w = width_ / scale_, h = height_ / scale_;
  switch (orientation_) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
      return {h, w};
    default:
      return {w, h};
  }
}

uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Image::setPixel(int x, int y, uint32_t v) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

std::shared_ptr<Image> Image::filled(Size size, Color color, double scale) {
  auto img = std::make_shared<Image>(static_cast<int>(std::lround(size.width * scale)),
                                     static_cast<int>(std::lround(size.height * scale)), scale);
  auto c = [](double v) { return static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  for (size_t i = 0; i < img->rgba_.size(); i += 4) {
    img->rgba_[i] = c(color.r);
    img->rgba_[i + 1] = c(color.g);
    img->rgba_[i + 2] = c(color.b);
    img->rgba_[i + 3] = c(color.a);
  }
  return img;
}

namespace {

std::shared_ptr<Image> decodePng(std::string_view bytes, double scale) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return nullptr;
  png.format = PNG_FORMAT_RGBA;
  auto img = std::make_shared<Image>(static_cast<int>(png.width), static_cast<int>(png.height), scale);
  if (!png_image_finish_read(&png, nullptr, img->rgba().data(), 0, nullptr)) {
    png_image_free(&png);
    return nullptr;
  }
  return img;
}

struct NamedCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Image>> images;
};

}  // namespace

std::shared_ptr<Image> Image::decode(std::string_view bytes, double scale) {
  if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0) {
    return decodePng(bytes, scale);
  }
  return nullptr;
}

std::string Image::pngData() const {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_);
  png.height = static_cast<png_uint_32>(height_);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba_.data(), 0, nullptr)) return "";
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba_.data(), 0, nullptr)) return "";
  out.resize(size);
  return out;
}

std::shared_ptr<const Image> Image::named(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& app = Application::current();
  auto cache = app.single<NamedCache>();
  std::lock_guard lock(cache->mutex);
  if (auto it = cache->images.find(name); it != cache->images.end()) return it->second;
  std::shared_ptr<Image> found;
  for (auto [suffix, scale] : {std::pair<const char*, double>{"@2x", 2.0}, {"", 1.0}, {"@3x", 3.0}}) {
    if (auto path = app.bundle().pathForResource(name + suffix, "png")) {
      std::FILE* f = std::fopen(path->c_str(), "rb");
      if (!f) continue;
      std::string bytes;
      char buf[65536];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      std::fclose(f);
      found = decodePng(bytes, scale);
      if (found) break;
    }
  }
  if (found) found->setName(name);
  cache->images[name] = found;
  return found;
}

}  // namespace plat
