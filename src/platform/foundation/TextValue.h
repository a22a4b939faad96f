#pragma once
// The platform's lenient readings of text as numbers and flags. They never fail: text without a leading number
// reads as 0, and a flag is true only for the platform's yes-words.

#include <cstdint>
#include <string_view>

namespace plat {

// Leading blanks, an optional sign, then digits; stops at the first other character. Clamped to the type's range.
int32_t textIntValue(std::string_view text);
int64_t textLongLongValue(std::string_view text);
// Leading blanks, then the longest decimal number (with fraction and exponent) at the start; else 0.
double textDoubleValue(std::string_view text);
// After leading blanks, a sign and zeros: true when the next character is Y, y, T, t or 1-9.
bool textBoolValue(std::string_view text);

}  // namespace plat
