#pragma once
// The client's toolbox for text: emptiness tests and clean-ups of server and input values, the account pages' input
// checks, text lookup by key, and the small display formatters. Stateless; any thread.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace plat {
class TextField;
}

class ITStringUtil {
 public:
  // "Any object or none": a text, or no object, or a value that is not a text (a number, the null of a parsed reply).
  // Only a text can be non-empty. A parameter type: it refers to the caller's text for the length of the call.
  class Object {
   public:
    Object() = default;
    Object(std::nullptr_t) {}
    Object(std::nullopt_t) {}
    Object(const char* text) {
      if (text) text_ = text;
    }
    Object(std::string_view text) : text_(text) {}
    Object(const std::string& text) : text_(text) {}
    Object(const std::string* text) {
      if (text) text_ = *text;
    }
    Object(const std::optional<std::string>& text) {
      if (text) text_ = *text;
    }
    // A JSON string is a text; every other JSON value is not.
    Object(const nlohmann::json& value);
    template <class Number>
    requires std::is_arithmetic_v<Number> Object(Number) {}

    const std::optional<std::string_view>& text() const { return text_; }

   private:
    std::optional<std::string_view> text_;
  };

  // Emptiness and clean-up. Blanks are exactly "\n", "\r" and " ".
  static std::string stringCleanBlank(Object value);
  static bool stringIsEmpty(Object value);
  static std::string stringToIsEmpty(Object value);
  static std::string stringToIsEmpty2(Object value);
  // Trimmed of the platform's white-space set (spaces and tabs) at both ends; line breaks stay.
  static std::string stringToIsEmpty3(Object value);
  static std::string replacestr(Object value);

  // Checks.
  static bool isMobile(std::string_view text);
  static bool isEmail(std::string_view text);
  // The whole password rule, despite the name.
  static bool stringLength(std::string_view text);
  // A resident identity number: 18 characters, 17 ASCII digits with a real date of birth (YYYYMMDD from the 7th)
  // and the check character of ISO 7064 MOD 11-2 ("X" or "x" for 10).
  static bool validateIdentityCard(std::string_view text);
  static bool isPureInt(std::string_view text);
  static bool isPureFloat(std::string_view text);
  static bool rangeOfStringWithneedString(std::string_view text, std::string_view keyWord);

  // Texts and formatters.
  static std::string findStringBy(Object key);
  static std::string setBtnTitle(int32_t count);
  static std::string setBtndistance(Object metres);
  static std::string patternstr(Object code);
  static std::string billstringTypeDispose(std::string_view type, std::string_view status);
  static std::string formattingMoneyWithmoney(double money, bool decimalBool);
  static std::string boolConvertString(bool value);
  // Trailing zeros after the decimal point dropped ("12.500" -> "12.5", "12.00" -> "12", "" -> "0"); a text without
  // a decimal point is whole and stays as it is.
  static std::string dotchangeWithString(std::string_view text);
  // The text with the first occurrence of `part` coloured; the text uncoloured when `part` does not occur; nothing
  // when either is empty.
  static std::optional<plat::AttributedString> attributeStringWith(std::string_view text, std::string_view part,
                                                                   plat::Color color);

  // Slicing and editing. Counts are in UTF-16 units, as the platform counts characters.
  // The last `count` characters (the whole text when it is shorter, the empty text for a count of 0 or less; a
  // character is never cut in half); nothing for an empty text.
  static std::optional<std::string> substringWithRangeWithString(std::string_view text, int32_t count);
  static std::string stringByReplacingWithoriginalString(std::string_view text, std::string_view target,
                                                         std::string_view replacement);
  static std::vector<std::string> split(std::string_view text, std::string_view symbol);
  // The card-number field's text after the edit of `range` (UTF-16 units) by `replacement`, regrouped in fours;
  // nullopt when the edit is refused and the field keeps its text.
  static std::optional<std::string> bankCardFormattedText(std::string_view currentText, plat::TextRange range,
                                                          std::string_view replacement);
  // The card-number field's change hook: rewrites the field's text itself and always answers false, so that the
  // field applies no edit of its own.
  static bool bankCardFormattingtextField(plat::TextField& textField, plat::TextRange range, std::string_view string);
};
