#pragma once
// An RGBA colour with components 0..1, and the named colours the pages use.

#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class Image;

struct Color {
  double r = 0, g = 0, b = 0, a = 0;
  // A colour that paints a tiled image (the platform's pattern colours); r, g, b, a are then unused.
  std::shared_ptr<const Image> pattern;

  Color() = default;
  Color(double red, double green, double blue, double alpha) : r(red), g(green), b(blue), a(alpha) {}
  static Color patternImage(std::shared_ptr<const Image> image) {
    Color c(0, 0, 0, 1);
    c.pattern = std::move(image);
    return c;
  }
  static Color rgb(int r, int g, int b, double alpha = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, alpha}; }
  static Color white(double w, double alpha = 1.0) { return {w, w, w, alpha}; }
  static Color clear() { return {0, 0, 0, 0}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color whiteColor() { return {1, 1, 1, 1}; }
  static Color darkGray() { return white(1.0 / 3.0); }
  static Color lightGray() { return white(2.0 / 3.0); }
  static Color gray() { return white(0.5); }
  static Color red() { return {1, 0, 0, 1}; }
  Color withAlpha(double alpha) const {
    Color c = *this;
    c.a = alpha;
    return c;
  }
  bool operator==(const Color&) const = default;
  // "#RRGGBB" or "#RRGGBBAA" when not opaque, "pattern(<image name>)" for a pattern; for the screen text.
  std::string hex() const;
};

}  // namespace plat
