/*
 * Classifies code points as white space or line breaks and finds one UTF-8 text inside another
 * without regard to case. Both texts are decoded and case-folded one code point at a time before a
 * plain sequence search.
 */
#include "platform/foundation/CharacterSet.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>

#include "platform/foundation/Utf.h"

namespace plat {

namespace {
// Membership is tested by listing the space-separator code points directly rather than asking ICU
// for the character's category.
bool isSpaceSeparator(char32_t c) {
  return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::u32string folded(std::string_view text) {
  std::u32string out = decodeUtf8(text);
  // u_foldCase maps each code point to exactly one code point, so the folded text has as many code
  // points as the decoded input.
  for (char32_t& c : out) c = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
  return out;
}
}  // namespace

bool isWhitespace(char32_t c) { return c == U'\t' || isSpaceSeparator(c); }

bool isWhitespaceOrNewline(char32_t c) {
  return isSpaceSeparator(c) || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  // Without this early return an empty needle would match at the start, because std::search
  // returns the haystack's begin for an empty needle.
  if (part.empty()) return false;
  std::u32string haystack = folded(text), needle = folded(part);
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

}  // namespace plat
