/*
 * Trims blanks, rejects control bytes and limits the length in code points rather than bytes.
 */
#include "core/ScannedCode.h"

namespace core {

namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// UTF-8 code points: every byte that does not continue a sequence.
size_t characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::optional<std::string> scannedCode(const std::string& text) {
  const char* blanks = " \t\r\n";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::nullopt;
  // Only space, tab, CR and LF are trimmed; the check below rejects any of them left inside the
  // text.
  std::string code = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  for (unsigned char c : code) {
    if (isControl(c)) return std::nullopt;
  }
  // Length is counted in code points, so 128 two-byte letters pass although they take 256 bytes.
  if (characters(code) > kMaxScannedCodeLength) return std::nullopt;
  return code;
}

}  // namespace core
