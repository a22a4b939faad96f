#pragma once
// The platform's character classes and case-blind search over UTF-8 text. Any thread.

#include <string_view>

namespace plat {

// The white-space set: Unicode space separators (category Zs) and the tab. Line breaks are not in it.
bool isWhitespace(char32_t c);
// White space and line breaks: category Z (Zs, Zl, Zp), U+0009 to U+000D and U+0085.
bool isWhitespaceOrNewline(char32_t c);

// Whether `part` occurs in `text`, letters compared by their Unicode case folding. An empty part never occurs.
bool containsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace plat
