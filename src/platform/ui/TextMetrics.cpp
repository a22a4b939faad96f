/*
 * Measures text with fixed per-character widths. layLines walks code points, closes a line at each
 * "\n" or before a character that would overflow, and reports each line's width to a callback.
 * textSize and lineCount are both built on it, so they always agree on where lines break.
 */
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Utf.h"

namespace plat {

namespace {

// Example: at size 20, "ab" is 20 wide and one CJK character is 20 wide.
double charWidth(char32_t c, const Font& font) { return (c < 0x80 ? 0.5 : 1.0) * font.size; }

// Widths of the lines the text wraps into.
template <class F>
void layLines(std::string_view utf8, const Font& font, double maxWidth, F&& onLine) {
  double width = 0;
  bool lineHasChars = false;
  for (char32_t c : decodeUtf8(utf8)) {
    if (c == U'\n') {
      onLine(width);
      width = 0;
      lineHasChars = false;
      continue;
    }
    double w = charWidth(c, font);
    // lineHasChars keeps a character wider than maxWidth on its own line instead of emitting empty
    // lines. The 1e-9 lets a sum that lands on maxWidth still fit.
    if (maxWidth > 0 && lineHasChars && width + w > maxWidth + 1e-9) {
      onLine(width);
      width = 0;
    }
    width += w;
    lineHasChars = true;
  }
  // Always called, so empty text yields one line of width 0, and a trailing "\n" adds an empty
  // last line.
  onLine(width);
}

}  // namespace

double textWidth(std::string_view utf8, const Font& font) {
  double w = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    // Newlines add nothing, so this is the width of all lines laid end to end.
    if (c != U'\n') w += charWidth(c, font);
  }
  return w;
}

double lineHeight(const Font& font) { return 1.2 * font.size; }

Size textSize(std::string_view utf8, const Font& font, double maxWidth, int maxLines) {
  double widest = 0;
  int lines = 0;
  layLines(utf8, font, maxWidth, [&](double w) {
    // Past maxLines, further lines are neither counted nor included in the widest width.
    if (maxLines > 0 && lines >= maxLines) return;
    widest = std::max(widest, w);
    ++lines;
  });
  // Empty text is sized {0,0} even though layLines reported one line.
  if (utf8.empty()) return {0, 0};
  return {widest, lines * lineHeight(font)};
}

int lineCount(std::string_view utf8, const Font& font, double maxWidth) {
  int lines = 0;
  layLines(utf8, font, maxWidth, [&](double) { ++lines; });
  return lines;
}

}  // namespace plat
