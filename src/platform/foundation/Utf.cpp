/*
 * Converts between UTF-8, UTF-16 and code points. Every UTF-8 read goes through next(), which
 * rejects overlong forms, surrogates, values past U+10FFFF and cut-off sequences. decodeUtf8 turns
 * each rejected byte into U+FFFD, and the UTF-16 conversion and the length count are built on it,
 * so all of them treat broken input the same way.
 */
#include "platform/foundation/Utf.h"

namespace plat {

namespace {

// Reads one code point at `i`; false (and one byte consumed) on an invalid sequence.
bool next(std::string_view s, size_t& i, char32_t& out) {
  // The lead byte picks how many continuation bytes follow; a stray continuation byte or a byte
  // from 0xF8 up falls to the invalid branch.
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra;
  char32_t cp;
  if (c < 0x80) {
    out = c;
    ++i;
    return true;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07;
  } else {
    ++i;
    return false;
  }
  // A sequence cut off by the end of the text fails here: E2 82 as the last two bytes becomes two
  // invalid bytes, one per call.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Indexed by the continuation count, kMin rejects overlong forms: C0 80 builds 0, which is below
  // 0x80, so C0 fails, then 80 fails alone, giving two U+FFFD.
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  out = cp;
  i += static_cast<size_t>(extra) + 1;
  return true;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  // A text never has more code points than bytes, so this reservation is never outgrown.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    out.push_back(next(utf8, i, cp) ? cp : U'\uFFFD');
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp;
    if (!next(bytes, i, cp)) return false;
  }
  return true;
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (char32_t cp : decodeUtf8(utf8)) {
    // A code point above the BMP becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
    // gives D83D, then DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 2);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // Only a high surrogate directly followed by a low one joins into one code point; either half
    // alone falls to the next branch.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::string toUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) appendUtf8(out, cp);
  return out;
}

size_t utf16Length(std::string_view utf8) {
  size_t n = 0;
  // Each invalid byte counts as one unit, the U+FFFD it decodes to.
  for (char32_t cp : decodeUtf8(utf8)) n += cp >= 0x10000 ? 2 : 1;
  return n;
}

}  // namespace plat
