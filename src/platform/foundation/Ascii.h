#pragma once
// Case rules for protocol text (schemes, header names, HTML tags): ASCII letters only, whatever the locale, so
// that a UTF-8 byte is never changed. Pure functions; any thread.

#include <algorithm>
#include <string>
#include <string_view>

namespace plat {

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string asciiLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return asciiLower(c); });
  return text;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace plat
