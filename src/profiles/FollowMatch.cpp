/*
 * Looks for the text in the value, comparing characters one byte at a time after std::tolower, so
 * only single-byte letters fold.
 */
#include "profiles/FollowMatch.h"

#include <algorithm>
#include <cctype>

namespace profiles {

bool containsIgnoringCase(std::string_view value, std::string_view text) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  auto it = std::search(value.begin(), value.end(), text.begin(), text.end(),
                        [&](char a, char b) { return lower(a) == lower(b); });
  // An empty text matches even an empty value, where std::search returns end.
  return it != value.end() || text.empty();
}

}  // namespace profiles
