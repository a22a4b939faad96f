#pragma once
// A font is only a size and a weight here: text metrics (TextMetrics.h) need nothing else.

namespace plat {

enum class FontWeight { Regular, Bold };

struct Font {
  double size = 17;
  FontWeight weight = FontWeight::Regular;
  static Font system(double size) { return {size, FontWeight::Regular}; }
  static Font bold(double size) { return {size, FontWeight::Bold}; }
  bool operator==(const Font&) const = default;
};

}  // namespace plat
