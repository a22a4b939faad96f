#pragma once
// The one rule for a text read from a QR code before it is used: a code is a picture anyone can print, so what the
// reader hands on goes to the server only as plain data of sane size. Every page that sends or opens what the
// scanner read checks it here. Values only; any thread.

#include <cstddef>
#include <optional>
#include <string>

namespace core {

// The longest scanned text that is used, in characters.
inline constexpr size_t kMaxScannedCodeLength = 128;

// A scanned text as it is used: trimmed of blanks at both ends; nothing when it is blank, holds a control character
// or is longer than kMaxScannedCodeLength characters. The text goes on only as a JSON value, never into a command,
// a path or an address.
std::optional<std::string> scannedCode(const std::string& text);

}  // namespace core
