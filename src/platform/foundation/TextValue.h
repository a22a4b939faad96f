#pragma once
// The platform's lenient readings of text as numbers and flags. They never fail: text without a leading number
// reads as 0, and a flag is true only for the platform's yes-words.
// Below them, the strict reading of a whole number that comes from outside (a reply, a push, a stored file): it
// either gives the number, within the range of the integer it goes into, or nothing, so that the reader gives the
// field its bad value. Values only; any thread.

#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace plat {

namespace detail {
// The range of I as int64_t; an unsigned type of 64 bits is read up to the int64_t maximum.
template <class I>
constexpr int64_t lowestOf() {
  return static_cast<int64_t>(std::numeric_limits<I>::min());
}
template <class I>
constexpr int64_t highestOf() {
  if constexpr (sizeof(I) == sizeof(int64_t)) {
    return std::numeric_limits<int64_t>::max();
  } else {
    return static_cast<int64_t>(std::numeric_limits<I>::max());
  }
}
// A value already checked against I's range, as I.
template <class I>
std::optional<I> narrowed(std::optional<int64_t> v) {
  static_assert(std::numeric_limits<I>::is_integer && sizeof(I) <= sizeof(int64_t));
  return v ? std::optional<I>(static_cast<I>(*v)) : std::nullopt;
}
}  // namespace detail

// The leading whole number of a text, for a number that is read as a whole whatever follows it: leading blanks, an
// optional sign, then digits up to the first other character ("600x" is 600, "1.5" is 1, "-5" is -5); 0 without
// digits ("", "x", "+"). A number beyond the type's range is its nearest end (the digits after it are not read), so
// that no text overflows.
int32_t textIntValue(std::string_view text);
int64_t textLongLongValue(std::string_view text);
// Leading blanks, then the longest decimal number (with fraction and exponent) at the start; else 0.
double textDoubleValue(std::string_view text);
// After leading blanks, a sign and zeros: true when the next character is Y, y, T, t or 1-9.
bool textBoolValue(std::string_view text);

// Text that is, between optional blanks, an optional sign and decimal digits, or a plain decimal whose value is
// whole ("12.0", "1e3"); nothing for any other text ("12abc", "", "nan", "0x10"), a fraction, or a value outside
// [lowest, highest].
std::optional<int64_t> textWholeNumber(std::string_view text, int64_t lowest, int64_t highest);
// A number already read: nothing when it is not finite, has a fraction, or lies outside [lowest, highest].
std::optional<int64_t> wholeNumber(double value, int64_t lowest, int64_t highest);
// A JSON integer, a JSON decimal with no fraction, or JSON text read as textWholeNumber; nothing for any other value.
std::optional<int64_t> jsonWholeNumber(const nlohmann::json& value, int64_t lowest, int64_t highest);

// The same, within the range of the integer type I.
template <class I>
std::optional<I> textWholeNumber(std::string_view text) {
  return detail::narrowed<I>(textWholeNumber(text, detail::lowestOf<I>(), detail::highestOf<I>()));
}
template <class I>
std::optional<I> wholeNumber(double value) {
  return detail::narrowed<I>(wholeNumber(value, detail::lowestOf<I>(), detail::highestOf<I>()));
}
template <class I>
std::optional<I> jsonWholeNumber(const nlohmann::json& value) {
  return detail::narrowed<I>(jsonWholeNumber(value, detail::lowestOf<I>(), detail::highestOf<I>()));
}

}  // namespace plat
