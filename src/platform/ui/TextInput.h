#pragma once
// What the one-line and multi-line text inputs share: keyboard traits, and text edits in UTF-16 ranges.

#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace plat {

// The platform's numbering.
enum class KeyboardType {
  Default = 0,
  ASCIICapable = 1,
  NumbersAndPunctuation = 2,
  URL = 3,
  NumberPad = 4,
  PhonePad = 5,
  NamePhonePad = 6,
  EmailAddress = 7,
  DecimalPad = 8,
  Twitter = 9,
  WebSearch = 10,
};

enum class ReturnKeyType {
  Default = 0,
  Go = 1,
  Google = 2,
  Join = 3,
  Next = 4,
  Route = 5,
  Search = 6,
  Send = 7,
  Yahoo = 8,
  Done = 9,
  EmergencyCall = 10,
};

// The text with the UTF-16 range replaced (the range is clamped to the text).
std::string replaceUtf16Range(const std::string& text, TextRange range, const std::string& replacement);
// The part of the text in the UTF-16 range.
std::string utf16Substring(const std::string& text, TextRange range);
// What a backspace removes: the selection or marked range when it is not empty, else the one character before it
// (two units for a character outside the Basic Multilingual Plane); nothing at the start of the text.
std::optional<TextRange> backwardDeletionRange(const std::string& text, TextRange range);
// The text masked for the screen: one "•" per character.
std::string maskedText(const std::string& text);

}  // namespace plat
