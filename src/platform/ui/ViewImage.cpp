/*
 * Rasterizes a view tree into a new RGBA image. `paint` recurses through the tree; each visible
 * view fills its background, draws an image view's picture placed by its content mode, and then
 * paints its subviews with the clip narrowed if it clips to its bounds. `Canvas` turns rectangles
 * in points into pixel spans by the scale and blends colours source-over into the image's byte
 * buffer. `renderViewImage` sizes the image and starts the recursion at origin 0,0.
 */
#include "platform/ui/ViewImage.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace plat {

namespace {

// Holds a reference to the image it draws on and does not own it; it lives only during one
// `renderViewImage` call.
struct Canvas {
  Image& image;
  double scale;

  // The pixel span of a rectangle in points, cut to the clip and the canvas.
  bool span(const Rect& r, const Rect& clip, int& x0, int& y0, int& x1, int& y1) const {
    // Edges are rounded to the nearest pixel. For example, at scale 2 a span from x 0.3 to 10.2
    // covers pixels 1 up to, but not including, 20.
    Rect in = r.intersection(clip);
    if (in.width() <= 0 || in.height() <= 0) return false;
    x0 = std::max(0, static_cast<int>(std::lround(in.x() * scale)));
    y0 = std::max(0, static_cast<int>(std::lround(in.y() * scale)));
    x1 = std::min(image.pixelWidth(), static_cast<int>(std::lround(in.maxX() * scale)));
    y1 = std::min(image.pixelHeight(), static_cast<int>(std::lround(in.maxY() * scale)));
    return x0 < x1 && y0 < y1;
  }

  // Source over: the colour (straight alpha, 0..1) laid on the pixel.
  void blend(int x, int y, double r, double g, double b, double a) {
    // Four bytes per pixel, rows packed one after another. There is no bounds check here, so
    // callers pass coordinates from `span`.
    uint8_t* p = &image.rgba()[(static_cast<size_t>(y) * image.pixelWidth() + x) * 4];
    const double da = p[3] / 255.0;
    // Output alpha is a + da(1 − a). For example, a 0.5 colour laid on an opaque pixel gives 1,
    // and each channel becomes an even mix of the old and new colour.
    const double oa = a + da * (1 - a);
    // Both colours fully transparent: the pixel is left as it is.
    if (oa <= 0) return;
    const double src[3] = {r, g, b};
    for (int c = 0; c < 3; ++c) {
      double v = (src[c] * a + p[c] / 255.0 * da * (1 - a)) / oa;
      p[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    }
    p[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0, 1.0) * 255));
  }

  void fill(const Rect& r, const Rect& clip, const Color& color, double alpha) {
    int x0, y0, x1, y1;
    if (color.a * alpha <= 0 || !span(r, clip, x0, y0, x1, y1)) return;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) blend(x, y, color.r, color.g, color.b, color.a * alpha);
  }

  // The picture redrawn to fill `r` exactly, its pixels laid where `r` meets the clip.
  void draw(const Image& picture, const Rect& r, const Rect& clip, double alpha) {
    // The picture is redrawn at the pixel size of the whole of `r`, not of the clipped part. A
    // rectangle that rounds below 1 pixel is skipped.
    const int w = static_cast<int>(std::lround(r.width() * scale));
    const int h = static_cast<int>(std::lround(r.height() * scale));
    int x0, y0, x1, y1;
    if (w < 1 || h < 1 || !span(r, clip, x0, y0, x1, y1)) return;
    auto fitted = picture.redrawn(w, h, scale);
    if (!fitted) return;
    // The pixel position of `r`'s corner may lie outside the clip. `sx` and `sy` then index into
    // the redrawn picture relative to that corner.
    const int left = static_cast<int>(std::lround(r.x() * scale));
    const int top = static_cast<int>(std::lround(r.y() * scale));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const int sx = x - left, sy = y - top;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        // Each pixel is read with red in the top byte and alpha in the lowest; the alpha is scaled
        // by the inherited alpha.
        uint32_t px = fitted->pixel(sx, sy);
        blend(x, y, (px >> 24 & 0xFF) / 255.0, (px >> 16 & 0xFF) / 255.0, (px >> 8 & 0xFF) / 255.0,
              (px & 0xFF) / 255.0 * alpha);
      }
    }
  }
};

// Where an image view's picture lies inside `box` by its content mode.
Rect placed(const Rect& box, Size picture, ContentMode mode) {
  // A picture with no area gets an empty rectangle, which `draw` then skips.
  if (picture.width <= 0 || picture.height <= 0) return {};
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return box;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // Example: a 100×50 box and a 200×200 picture give sx 0.5 and sy 0.25. Aspect fit uses 0.25,
      // a centred 50×50 picture; aspect fill uses 0.5, a 100×100 picture reaching 25 above and
      // below the box, cut only by the clip passed in.
      double sx = box.width() / picture.width, sy = box.height() / picture.height;
      double k = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      double w = picture.width * k, h = picture.height * k;
      return Rect(box.x() + (box.width() - w) / 2, box.y() + (box.height() - h) / 2, w, h);
    }
    // Every other mode centres the picture at its own size in points.
    default:
      return Rect(box.x() + (box.width() - picture.width) / 2, box.y() + (box.height() - picture.height) / 2,
                  picture.width, picture.height);
  }
}

void paint(Canvas& canvas, const View& view, Point origin, const Rect& clip, double alpha) {
  if (view.isHidden()) return;
  alpha *= view.alpha();
  // Alpha multiplies down the tree. A cumulative alpha at or below 0.01 skips the view together
  // with all of its subviews.
  if (alpha <= 0.01) return;
  const Rect box(origin.x, origin.y, view.bounds().width(), view.bounds().height());
  if (const auto& background = view.backgroundColor()) canvas.fill(box, clip, *background, alpha);
  if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
    if (const auto& picture = imageView->image()) {
      canvas.draw(*picture, placed(box, picture->size(), view.contentMode()), clip, alpha);
    }
  }
  // The narrowed clip applies only to the subviews; the view's own fill and picture used the clip
  // it was given.
  const Rect inner = view.clipsToBounds() ? box.intersection(clip) : clip;
  for (const auto& sub : view.subviews()) {
    Rect f = sub->frame();
    // A subview's origin subtracts the parent's bounds origin, so a shifted bounds moves the
    // children. For example, bounds x 30 and frame x 40 draw the subview at x 10.
    paint(canvas, *sub, Point{origin.x + f.x() - view.bounds().x(), origin.y + f.y() - view.bounds().y()}, inner,
          alpha);
  }
}

}  // namespace

std::shared_ptr<Image> renderViewImage(const View& view, double scale) {
  // Also catches NaN, which fails `scale > 0`.
  if (!(scale > 0)) scale = 1;
  // The small subtraction keeps floating-point noise just above a whole number from adding a
  // pixel; 100.0000000001 gives 100.
  const int w = static_cast<int>(std::ceil(view.bounds().width() * scale - 1e-9));
  const int h = static_cast<int>(std::ceil(view.bounds().height() * scale - 1e-9));
  auto image = std::make_shared<Image>(std::max(w, 0), std::max(h, 0), scale);
  // A view without area yields an empty image with nothing painted.
  if (w < 1 || h < 1) return image;
  Canvas canvas{*image, scale};
  // The view's own place is the picture's origin, wherever it stands in its superview.
  paint(canvas, view, Point{0, 0}, Rect(0, 0, view.bounds().width(), view.bounds().height()), 1.0);
  return image;
}

}  // namespace plat
