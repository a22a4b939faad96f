#pragma once
// UTF-8 and UTF-16 conversions. The platform counts text in UTF-16 units (lengths, ranges, limits), the client
// stores UTF-8; these are the one place that converts. Invalid input never throws.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Code points of the text; an invalid byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
std::string toUtf8(std::u32string_view text);
// The length in UTF-16 units.
size_t utf16Length(std::string_view utf8);

}  // namespace plat
