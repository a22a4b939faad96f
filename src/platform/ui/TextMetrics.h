#pragma once
// Deterministic text metrics, the one place that says how wide and tall text is, so widths, wraps and sizeToFit
// can be asserted:
// - a character in the ASCII range is 0.5 x the font size wide, any other character (CJK, emoji, ...) 1.0 x;
//   bold text is no wider;
// - a line is 1.2 x the font size tall;
// - wrapping breaks before the character that would cross the width; "\n" always breaks.

#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

double textWidth(std::string_view utf8, const Font& font);
double lineHeight(const Font& font);
// The size of the text laid out within `maxWidth` (0: one line per "\n"-separated paragraph), at most `maxLines`
// lines (0: no limit).
Size textSize(std::string_view utf8, const Font& font, double maxWidth = 0, int maxLines = 0);
int lineCount(std::string_view utf8, const Font& font, double maxWidth);

}  // namespace plat
