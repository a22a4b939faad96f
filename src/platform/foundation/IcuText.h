#pragma once
// Our UTF-8 text as ICU's UTF-16 string, for the parts of the platform that hand text to ICU.

#include <unicode/unistr.h>

#include <string_view>

namespace plat::detail {

inline icu::UnicodeString utf16(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace plat::detail
