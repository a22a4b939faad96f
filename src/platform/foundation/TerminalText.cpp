#include "platform/foundation/TerminalText.h"

#include <cstdio>

namespace plat {

namespace {

void appendEscaped(std::string& out, const char* form, unsigned value) {
  char written[8];
  std::snprintf(written, sizeof written, form, value);
  out += written;
}

// The length of the well-formed UTF-8 character that starts the text (no overlong form, no surrogate, nothing
// beyond U+10FFFF), or 0.
size_t characterLength(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  // E0 needs a second byte of at least A0 and F0 at least 90, which rules out overlong forms; ED
  // stays at or below 9F, which rules out surrogates (ED A0 80 would be U+D800); F4 stays at or
  // below 8F, which ends at U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  // A character cut off by the end of the text reads 0.
  if (length == 0 || text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string terminalText(std::string_view text, LineFeeds lineFeeds) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\n' && lineFeeds == LineFeeds::Keep) {
        out += '\n';
      } else if (c == '\n') {
        out += "\\n";
      } else if (c == '\t') {
        out += "\\t";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c < 0x20 || c == 0x7F) {
        appendEscaped(out, "\\x%02x", c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const size_t length = characterLength(text.substr(i));
    // For example, E4 41 gives "\xe4" and then "A".
    if (length == 0) {
      appendEscaped(out, "\\x%02x", c);
      ++i;
      continue;
    }
    // U+0080 to U+009F are written C2 80 to C2 9F.
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if (c == 0xC2 && second <= 0x9F) {
      appendEscaped(out, "\\u%04x", second);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace plat
