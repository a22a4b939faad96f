/*
 * UTF-16 range helpers for the text inputs: each converts the UTF-8 text to UTF-16, clamps the
 * range to the text's length, works on code units and converts back to UTF-8.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>

#include "platform/foundation/Utf.h"

namespace plat {

std::string replaceUtf16Range(const std::string& text, TextRange range, const std::string& replacement) {
  std::u16string u = toUtf16(text);
  size_t loc = std::min(range.location, u.size());
  // Clamping example: "abc" with {5,2} gives loc 3 and len 0, so the replacement is appended;
  // {1,10} gives len 2.
  size_t len = std::min(range.length, u.size() - loc);
  u.replace(loc, len, toUtf16(replacement));
  return toUtf8(u);
}

std::string utf16Substring(const std::string& text, TextRange range) {
  std::u16string u = toUtf16(text);
  size_t loc = std::min(range.location, u.size());
  size_t len = std::min(range.length, u.size() - loc);
  return toUtf8(u.substr(loc, len));
}

std::string maskedText(const std::string& text) {
  std::string out;
  // Counts code points, so "é😀" masks as two bullets, although "😀" spans two UTF-16 units.
  for (size_t i = 0, n = decodeUtf8(text).size(); i < n; ++i) out += "•";
  return out;
}

std::optional<TextRange> backwardDeletionRange(const std::string& text, TextRange range) {
  if (range.length != 0) return range;
  if (range.location == 0) return std::nullopt;
  std::u16string u = toUtf16(text);
  size_t at = std::min(range.location, u.size());
  // Example: "a😀" is 3 units; a cursor at 3 sees a low surrogate after a high one and deletes
  // {1,2}.
  size_t back =
      (at >= 2 && u[at - 1] >= 0xDC00 && u[at - 1] <= 0xDFFF && u[at - 2] >= 0xD800 && u[at - 2] <= 0xDBFF) ? 2 : 1;
  return TextRange{at - back, back};
}

}  // namespace plat
