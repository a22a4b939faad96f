/*
 * Decodes PNG and JPEG bytes into RGBA8 bitmaps, encodes them back, and turns, mirrors and
 * resamples them by orientation. Pictures looked up with named() are cached per application
 * context and keep their PNG bytes until ensurePixels, called before any pixel is touched, decodes
 * them once. storedPixelFor maps upright positions to stored ones: drawnUpright reads through it,
 * storedAs writes through it, and redrawn and the encoders work on the upright copy. libjpeg's
 * fatal errors come back by longjmp into small helpers that each set their own jump buffer.
 */
#include "platform/graphics/Image.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"

namespace plat {

// Negative sizes clamp to 0 and a scale of 0 or below becomes 1; every pixel starts as zero bytes,
// that is transparent black.
Image::Image(int pixelWidth, int pixelHeight, double scale, ImageOrientation orientation)
    : width_(std::max(0, pixelWidth)),
      height_(std::max(0, pixelHeight)),
      scale_(scale > 0 ? scale : 1.0),
      orientation_(orientation),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Size Image::size() const {
  // For example, 200 x 100 pixels at scale 2 oriented Right show as 50 x 100 points.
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

std::shared_ptr<Image> Image::pngDecodedOnUse(std::string bytes, double scale) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // Only the header is read here, to learn the size; the full decode waits for ensurePixels.
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return nullptr;
  // Freeing releases libpng's read state, but width and height stay in the struct.
  png_image_free(&png);
  auto img = std::shared_ptr<Image>(new Image(0, 0, scale));
  img->width_ = static_cast<int>(png.width);
  img->height_ = static_cast<int>(png.height);
  img->undecodedPng_ = std::move(bytes);
  return img;
}

void Image::ensurePixels() const {
  // call_once makes concurrent first reads decode just once; images made in code or decoded from
  // bytes have no pending PNG and return at once.
  std::call_once(pixelsDecoded_, [this] {
    if (undecodedPng_.empty()) return;
    const std::string bytes = std::move(undecodedPng_);
    // Clearing after the move leaves undecodedPng_ surely empty, since a moved-from string's state
    // is unspecified.
    undecodedPng_.clear();
    // Sized from the header's dimensions before decoding, so a failed decode below still leaves a
    // full, transparent buffer.
    rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
      png.format = PNG_FORMAT_RGBA;
      // A file whose size no longer matches the header read earlier, or whose data is broken, ends
      // up all zeros rather than half-filled.
      if (png.width != static_cast<png_uint_32>(width_) || png.height != static_cast<png_uint_32>(height_) ||
          !png_image_finish_read(&png, nullptr, rgba_.data(), 0, nullptr)) {
        std::fill(rgba_.begin(), rgba_.end(), 0);
      }
    }
    png_image_free(&png);
  });
}

const std::vector<uint8_t>& Image::rgba() const {
  ensurePixels();
  return rgba_;
}

std::vector<uint8_t>& Image::rgba() {
  ensurePixels();
  return rgba_;
}

uint32_t Image::pixel(int x, int y) const {
  // Outside the image, reads give 0 and writes do nothing, without decoding.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  ensurePixels();
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Packed as 0xRRGGBBAA from the four stored bytes.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Image::setPixel(int x, int y, uint32_t v) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ensurePixels();
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

std::shared_ptr<Image> Image::filled(Size size, Color color, double scale) {
  // The point size times the scale, rounded: 10.4 points at scale 2 give 21 pixels.
  auto img = std::make_shared<Image>(static_cast<int>(std::lround(size.width * scale)),
                                     static_cast<int>(std::lround(size.height * scale)), scale);
  // Channels clamp to 0..1 first, then scale; 0.5 gives lround(127.5) = 128.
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
  // rgba() on a fresh image only hands out its zeroed buffer, already sized for the whole picture,
  // for libpng to fill.
  auto img = std::make_shared<Image>(static_cast<int>(png.width), static_cast<int>(png.height), scale);
  if (!png_image_finish_read(&png, nullptr, img->rgba().data(), 0, nullptr)) {
    png_image_free(&png);
    return nullptr;
  }
  return img;
}

// libjpeg reports fatal errors through error_exit, which must not return: jump back to the call that set the
// jump buffer. The frames between hold only plain data, so no destructor is skipped.
struct JpegError {
  // The error manager comes first, so libjpeg's cinfo->err pointer can be cast back to the whole
  // struct to reach the jump buffer.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// error_exit may not return to libjpeg, so control goes back to the helper whose setjmp is active,
// which then returns false.
void jpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

// Suppresses libjpeg's warnings and trace messages.
void jpegSilence(j_common_ptr, int) {}

// Reads the header; false when the bytes are no JPEG.
bool jpegReadHeader(jpeg_decompress_struct* cinfo, JpegError* err, const unsigned char* data, size_t size) {
  // Each helper sets the jump buffer itself, so a failure lands back in a frame that is still
  // live, and the caller can still destroy the libjpeg state.
  if (setjmp(err->jump)) return false;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  // JCS_EXT_RGBA asks libjpeg-turbo for four bytes per pixel, matching the image buffer; a library
  // that cannot give four components is refused below.
  cinfo->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(cinfo);
  return cinfo->output_components == 4;
}

bool jpegReadRows(jpeg_decompress_struct* cinfo, JpegError* err, uint8_t* out) {
  if (setjmp(err->jump)) return false;
  const size_t stride = static_cast<size_t>(cinfo->output_width) * 4;
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = out + stride * cinfo->output_scanline;
    // Row by row, each written straight into its place in the image buffer.
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

std::shared_ptr<Image> decodeJpeg(std::string_view bytes, double scale) {
  // The error manager must be wired in before jpeg_create_decompress, which may already report
  // errors through it.
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
  jpeg_create_decompress(&cinfo);
  std::shared_ptr<Image> img;
  if (jpegReadHeader(&cinfo, &err, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
    img = std::make_shared<Image>(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), scale);
    // A failure while reading rows drops the half-filled image.
    if (!jpegReadRows(&cinfo, &err, img->rgba().data())) img.reset();
  }
  // Reached on every path, including failures caught by the jump buffer.
  jpeg_destroy_decompress(&cinfo);
  return img;
}

bool jpegWrite(jpeg_compress_struct* cinfo, JpegError* err, const uint8_t* rgba, int width, int height, int quality,
               unsigned char** out, unsigned long* outSize) {
  if (setjmp(err->jump)) return false;
  jpeg_mem_dest(cinfo, out, outSize);
  cinfo->image_width = static_cast<JDIMENSION>(width);
  cinfo->image_height = static_cast<JDIMENSION>(height);
  cinfo->input_components = 4;
  // RGBX makes libjpeg skip the fourth byte, so alpha is not encoded.
  cinfo->in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  const size_t stride = static_cast<size_t>(width) * 4;
  while (cinfo->next_scanline < cinfo->image_height) {
    // libjpeg's row type is non-const, but rows are only read.
    JSAMPROW row = const_cast<uint8_t*>(rgba + stride * cinfo->next_scanline);
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

bool isJpeg(std::string_view bytes) {
  // The JPEG start-of-image marker followed by the start of the next marker.
  return bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8 &&
         static_cast<uint8_t>(bytes[2]) == 0xFF;
}

bool isTurned(ImageOrientation o) {
  return o == ImageOrientation::Left || o == ImageOrientation::Right || o == ImageOrientation::LeftMirrored ||
         o == ImageOrientation::RightMirrored;
}

// The stored pixel shown at (x, y) of the upright picture, for stored pixels of w x h.
std::pair<int, int> storedPixelFor(ImageOrientation o, int x, int y, int w, int h) {
  switch (o) {
    case ImageOrientation::Up:
      return {x, y};
    case ImageOrientation::Down:
      return {w - 1 - x, h - 1 - y};
    case ImageOrientation::UpMirrored:
      return {w - 1 - x, y};
    case ImageOrientation::DownMirrored:
      return {x, h - 1 - y};
    case ImageOrientation::Right:
      // Example for Right: the upright image is h wide and w tall, and its top-left pixel (0, 0)
      // comes from stored (0, h - 1), the bottom-left of the stored pixels.
      return {y, h - 1 - x};
    case ImageOrientation::Left:
      return {w - 1 - y, x};
    case ImageOrientation::LeftMirrored:
      // LeftMirrored is the transpose: x and y simply swap.
      return {y, x};
    case ImageOrientation::RightMirrored:
      return {w - 1 - y, h - 1 - x};
  }
  return {x, y};
}

// Area-weighted resampling along one axis of premultiplied float pixels: each target sample averages the source
// span it covers, so shrinking keeps every source pixel's share and enlarging repeats pixels with blended seams.
std::vector<float> resampleAxis(const std::vector<float>& src, int srcLen, int dstLen, int lines, bool alongX,
                                int otherLen) {
  // Output holds dstLen samples per line, over the same number of lines as the input.
  std::vector<float> dst(static_cast<size_t>(dstLen) * lines * 4, 0.0f);
  // Example: 3 source pixels to 2 gives step 1.5, so target 0 takes source 0 at weight 2/3 and
  // source 1 at 1/3, and target 1 takes source 1 at 1/3 and source 2 at 2/3; enlarging 1 to 2
  // gives each target its one source at weight 1.
  const double step = static_cast<double>(srcLen) / dstLen;
  for (int d = 0; d < dstLen; ++d) {
    double from = d * step, to = (d + 1) * step;
    for (int s = static_cast<int>(std::floor(from)); s < srcLen && s < to; ++s) {
      double weight = (std::min<double>(s + 1, to) - std::max<double>(s, from)) / step;
      // A span ending exactly on a pixel boundary gives a zero-width last piece, which is skipped.
      if (weight <= 0) continue;
      for (int line = 0; line < lines; ++line) {
        // Along x, lines are rows of srcLen; along y, samples are rows of otherLen and the lines
        // are columns.
        size_t si =
            alongX ? (static_cast<size_t>(line) * srcLen + s) * 4 : (static_cast<size_t>(s) * otherLen + line) * 4;
        size_t di =
            alongX ? (static_cast<size_t>(line) * dstLen + d) * 4 : (static_cast<size_t>(d) * otherLen + line) * 4;
        for (int c = 0; c < 4; ++c) dst[di + c] += static_cast<float>(src[si + c] * weight);
      }
    }
  }
  return dst;
}

// One per application context through app.single; the mutex guards the map, which also remembers
// names that were not found, as null.
struct NamedCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Image>> images;
};

}  // namespace

std::shared_ptr<Image> Image::decode(std::string_view bytes, double scale) {
  // png_sig_cmp checks the 8-byte PNG signature; shorter input cannot be a PNG.
  if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0) {
    return decodePng(bytes, scale);
  }
  if (isJpeg(bytes)) return decodeJpeg(bytes, scale);
  return nullptr;
}

std::shared_ptr<Image> Image::drawnUpright() const {
  const bool turned = isTurned(orientation_);
  const int outW = turned ? height_ : width_, outH = turned ? width_ : height_;
  // Both turned orientations swap the sides, so a stored 4 x 2 shows as 2 x 4; the copy is
  // oriented Up.
  auto out = std::make_shared<Image>(outW, outH, scale_);
  ensurePixels();
  // Up needs no remapping: the whole buffer is copied as it is.
  if (orientation_ == ImageOrientation::Up) {
    out->rgba_ = rgba_;
    return out;
  }
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      auto [sx, sy] = storedPixelFor(orientation_, x, y, width_, height_);
      std::copy_n(&rgba_[(static_cast<size_t>(sy) * width_ + sx) * 4], 4,
                  &out->rgba_[(static_cast<size_t>(y) * outW + x) * 4]);
    }
  }
  return out;
}

std::shared_ptr<Image> Image::storedAs(ImageOrientation o) const {
  // Working from the upright copy makes this right for any current orientation, not only Up.
  auto upright = drawnUpright();
  const int w = upright->width_, h = upright->height_;
  const bool turned = isTurned(o);
  const int storedW = turned ? h : w, storedH = turned ? w : h;
  auto out = std::make_shared<Image>(storedW, storedH, scale_, o);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The same map, used the other way: each upright pixel is written to the stored place that
      // drawing with `o` reads it back from.
      auto [sx, sy] = storedPixelFor(o, x, y, storedW, storedH);
      std::copy_n(&upright->rgba_[(static_cast<size_t>(y) * w + x) * 4], 4,
                  &out->rgba_[(static_cast<size_t>(sy) * storedW + sx) * 4]);
    }
  }
  return out;
}

std::shared_ptr<Image> Image::redrawn(int pixelWidth, int pixelHeight, double scale) const {
  if (pixelWidth < 1 || pixelHeight < 1) return nullptr;
  auto upright = drawnUpright();
  const int w = upright->width_, h = upright->height_;
  // Same size needs no resampling: the fresh upright copy only takes the new scale, so this image
  // is left unchanged.
  if (w == pixelWidth && h == pixelHeight) {
    upright->setScale(scale);
    return upright;
  }
  auto out = std::make_shared<Image>(pixelWidth, pixelHeight, scale);
  // An empty source gives a transparent image of the asked size.
  if (w == 0 || h == 0) return out;
  std::vector<float> px(upright->rgba_.size());
  for (size_t i = 0; i < px.size(); i += 4) {
    // Colours are premultiplied by alpha as a fraction, while alpha stays in 0..255, so
    // transparent pixels add no colour to their neighbours.
    float a = upright->rgba_[i + 3] / 255.0f;
    for (int c = 0; c < 3; ++c) px[i + c] = upright->rgba_[i + c] * a;
    px[i + 3] = upright->rgba_[i + 3];
  }
  // Width first, over h rows, then height, over pixelWidth columns; the first pass ignores the
  // last argument.
  auto wide = resampleAxis(px, w, pixelWidth, h, true, 0);
  auto done = resampleAxis(wide, h, pixelHeight, pixelWidth, false, pixelWidth);
  for (size_t i = 0; i < done.size(); i += 4) {
    float a = done[i + 3];
    for (int c = 0; c < 3; ++c) {
      // Undoes the premultiplication: a colour c at alpha A was stored as c * A / 255, so
      // multiplying by 255 / A gives c back; fully transparent results get colour 0.
      float v = a > 0 ? done[i + c] * 255.0f / a : 0.0f;
      out->rgba_[i + c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    }
    out->rgba_[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 255.0f)));
  }
  return out;
}

std::string Image::pngData() const {
  // Encoders work on the upright picture, so a turned image is redrawn first.
  if (orientation_ != ImageOrientation::Up) return drawnUpright()->pngData();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_);
  png.height = static_cast<png_uint_32>(height_);
  png.format = PNG_FORMAT_RGBA;
  ensurePixels();
  png_alloc_size_t size = 0;
  // The first call, with no buffer, only asks libpng for the size needed.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba_.data(), 0, nullptr)) return "";
  std::string out(size, '\0');
  // The second call writes the data, and size then holds the true length.
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba_.data(), 0, nullptr)) return "";
  out.resize(size);
  return out;
}

int Image::libjpegQuality(double quality) {
  // Also catches NaN, which fails every comparison.
  if (!(quality > 0)) return 1;
  // For example, 0.1 gives 10, 0.004 rounds to 0 and is raised to 1, and 1.5 gives 150, which is
  // kept at 100.
  return static_cast<int>(std::clamp<long>(std::lround(quality * 100), 1, 100));
}

std::string Image::jpegData(double quality) const {
  if (orientation_ != ImageOrientation::Up) return drawnUpright()->jpegData(quality);
  if (width_ == 0 || height_ == 0) return "";
  ensurePixels();
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
  jpeg_create_compress(&cinfo);
  // jpeg_mem_dest allocates and grows this buffer itself, which is why it is released with
  // std::free afterwards.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = jpegWrite(&cinfo, &err, rgba_.data(), width_, height_, libjpegQuality(quality), &buffer, &size);
  jpeg_destroy_compress(&cinfo);
  std::string out;
  if (ok && buffer) out.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

std::shared_ptr<const Image> Image::named(const std::string& name) {
  if (name.empty()) return nullptr;
  // ".png" is dropped from the name used to find the file, but the cache is keyed by the name as
  // given.
  const std::string base = name.size() > 4 && name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
  auto& app = Application::current();
  auto cache = app.single<NamedCache>();
  std::lock_guard lock(cache->mutex);
  // Both hits and remembered misses return here without touching the bundle.
  if (auto it = cache->images.find(name); it != cache->images.end()) return it->second;
  std::shared_ptr<Image> found;
  // Tried in this order whatever the screen: @2x, then the plain name, then @3x, each with the
  // scale it implies.
  for (auto [suffix, scale] : {std::pair<const char*, double>{"@2x", 2.0}, {"", 1.0}, {"@3x", 3.0}}) {
    if (auto path = app.bundle().pathForResource(base + suffix, "png")) {
      std::FILE* f = std::fopen(path->c_str(), "rb");
      if (!f) continue;
      std::string bytes;
      char buf[65536];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      std::fclose(f);
      // Keeps the raw bytes and decodes them only when pixels are read; a file without a PNG
      // header leaves found null and the next suffix is tried.
      found = pngDecodedOnUse(std::move(bytes), scale);
      if (found) break;
    }
  }
  if (found) found->setName(name);
  // A name with no picture is stored as null, so later lookups fail at once.
  cache->images[name] = found;
  return found;
}

}  // namespace plat
