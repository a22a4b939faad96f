#pragma once
// An RGBA colour with components 0..1, and the named colours the pages use.

#include <cstdint>
#include <string>

namespace plat {

struct Color {
  double r = 0, g = 0, b = 0, a = 0;
  static Color rgb(int r, int g, int b, double alpha = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, alpha}; }
  static Color white(double w, double alpha = 1.0) { return {w, w, w, alpha}; }
  static Color clear() { return {0, 0, 0, 0}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color whiteColor() { return {1, 1, 1, 1}; }
  static Color darkGray() { return white(1.0 / 3.0); }
  static Color lightGray() { return white(2.0 / 3.0); }
  static Color gray() { return white(0.5); }
  static Color red() { return {1, 0, 0, 1}; }
  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
  // "#RRGGBB" or "#RRGGBBAA" when not opaque; for the screen text.
  std::string hex() const;
};

}  // namespace plat
