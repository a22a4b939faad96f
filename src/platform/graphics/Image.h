#pragma once
// A pixel image: RGBA8 pixels with a scale (pixels per point) and an orientation, as the platform's images are.
// Bundle images are PNGs looked up by name ("name@2x.png" before "name.png" on a scale-2 screen). Immutable once
// shared; safe to read from any thread.
//
// Orientation says how the stored pixels are turned for display (the camera's EXIF orientations 1 to 8):
// Up as stored; Down turned half a turn; Left turned a quarter turn anticlockwise; Right a quarter turn clockwise
// (a portrait camera picture); UpMirrored flipped left to right; DownMirrored flipped top to bottom; LeftMirrored
// flipped left to right, then turned anticlockwise (the transpose); RightMirrored flipped, then turned clockwise.
//
// JPEG quality: the platform's quality q in 0..1 becomes the libjpeg quality round(q * 100), kept within 1..100,
// with libjpeg's standard tables and 4:2:0 chroma subsampling; so 0.1, the quality of every upload, is libjpeg 10.
// JPEG has no alpha: colour channels are written as stored, so fully transparent pixels come out black.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace plat {

enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

class Image {
 public:
  // A transparent image of the given pixel size.
  Image(int pixelWidth, int pixelHeight, double scale = 1.0, ImageOrientation orientation = ImageOrientation::Up);

  // The bundle image of that name, or null when the bundle has none. A name may carry the ".png" extension, as the
  // platform allows. Cached per context.
  static std::shared_ptr<const Image> named(const std::string& name);
  // An image of `size` points filled with one colour.
  static std::shared_ptr<Image> filled(Size size, Color color, double scale = 1.0);
  // PNG or JPEG bytes; null when they are neither or broken. The result is upright (any EXIF tag is ignored).
  static std::shared_ptr<Image> decode(std::string_view bytes, double scale = 1.0);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  double scale() const { return scale_; }
  ImageOrientation orientation() const { return orientation_; }
  // The size in points as shown: pixel size / scale, width and height swapped for the left and right orientations.
  Size size() const;
  // The bundle name it was loaded by, or "" for an image made in code.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  void setOrientation(ImageOrientation o) { orientation_ = o; }
  void setScale(double s) { scale_ = s; }

  // RGBA8, row-major, no padding.
  const std::vector<uint8_t>& rgba() const;
  std::vector<uint8_t>& rgba();
  uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
  void setPixel(int x, int y, uint32_t rgba);

  // The image as shown: the pixels turned and mirrored by the orientation into an upright bitmap of the same scale.
  std::shared_ptr<Image> drawnUpright() const;
  // The inverse: pixels stored so that, shown with orientation `o`, they look as this image looks now (what a
  // camera sensor stores for a picture it reports with that orientation).
  std::shared_ptr<Image> storedAs(ImageOrientation o) const;
  // The image as shown, drawn into a new upright bitmap of the given pixel size and scale (area-averaged when
  // shrinking, so no detail is dropped between samples). Null when either side is below 1 pixel.
  std::shared_ptr<Image> redrawn(int pixelWidth, int pixelHeight, double scale) const;

  // Encodings of the image as shown (upright); empty when encoding failed. Quality is 0..1 as the platform takes it
  // (see the mapping above).
  std::string pngData() const;
  std::string jpegData(double quality) const;
  // The libjpeg quality that a platform quality maps to.
  static int libjpegQuality(double quality);

 private:
  // A bundle picture of that PNG: its size read from the header, its pixels decoded when first asked for (transparent
  // when the rest of the file is broken). Null when the bytes have no PNG header.
  static std::shared_ptr<Image> pngDecodedOnUse(std::string bytes, double scale);
  void ensurePixels() const;

  int width_;
  int height_;
  double scale_;
  ImageOrientation orientation_;
  std::string name_;
  // Most bundle pictures are laid out and never read: decoding each as it was looked up was a good part of a cold
  // start. A picture made in code or decoded from bytes has its pixels from the start.
  mutable std::once_flag pixelsDecoded_;
  mutable std::string undecodedPng_;
  mutable std::vector<uint8_t> rgba_;
};

}  // namespace plat
