/*
 * Small text tests on server codes and input. Blank checks look at single bytes. Trimming decodes
 * UTF-8 to code points, so a white-space character of several bytes is tested whole, then encodes
 * the kept middle back.
 */
#include "net/TextChecks.h"

#include <algorithm>

#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Utf.h"

namespace net {

bool isTokenInvalid(std::string_view code) { return code == "TOKEN_INVALID"; }

bool isBlankCharacter(char c) { return c == '\n' || c == '\r' || c == ' '; }

bool isBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), isBlankCharacter); }

std::string trimmedText(std::string_view text) {
  // Indexes run over code points, not bytes; the loops meet at begin == end for all-white text,
  // which gives an empty result.
  std::u32string wide = plat::decodeUtf8(text);
  size_t begin = 0, end = wide.size();
  while (begin < end && plat::isWhitespace(wide[begin])) ++begin;
  while (end > begin && plat::isWhitespace(wide[end - 1])) --end;
  return plat::toUtf8(std::u32string_view(wide).substr(begin, end - begin));
}

}  // namespace net
