#pragma once
// A font is only a size and a weight here: text metrics (TextMetrics.h) need nothing else. Also the alignment and
// line-break choices of text views.

namespace plat {

enum class FontWeight { Regular, Bold };

struct Font {
  double size = 17;
  FontWeight weight = FontWeight::Regular;
  static Font system(double size) { return {size, FontWeight::Regular}; }
  static Font bold(double size) { return {size, FontWeight::Bold}; }
  bool operator==(const Font&) const = default;
};

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

}  // namespace plat
