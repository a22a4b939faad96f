/*
 * Reads numbers and flags out of text in two styles. Lenient scanners take the longest valid
 * prefix and fall back to 0 or false; strict readers accept only a whole number that fills the
 * text, or else give nothing. The JSON reader dispatches on the value's type and reuses the text
 * and double readers, and each strict reader ends in a range check against the caller's bounds.
 */
#include "platform/foundation/TextValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace plat {

namespace {

// The six blanks of isspace in the C locale, tested without regard to the current locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

size_t skipBlanks(std::string_view t, size_t i = 0) {
  while (i < t.size() && isBlank(t[i])) ++i;
  return i;
}

template <class T>
T leadingInteger(std::string_view text) {
  size_t i = skipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate negatively so the most negative value is reachable without overflow.
  T value = 0;
  const T lowest = std::numeric_limits<T>::min();
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    int digit = text[i] - '0';
    // value*10 - digit stays at or above lowest exactly when value is at least (lowest + digit) /
    // 10, which truncates toward zero, so it rounds up here. For int32_t, -214748364 followed by 8
    // reaches -2147483648, while 9 clamps.
    if (value < (lowest + digit) / 10) {
      return negative ? lowest : std::numeric_limits<T>::max();
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // A positive text can reach lowest ("2147483648" for int32_t), which cannot be negated, so it
  // reads as the maximum.
  return value == lowest ? std::numeric_limits<T>::max() : static_cast<T>(-value);
}

}  // namespace

int32_t textIntValue(std::string_view text) { return leadingInteger<int32_t>(text); }
int64_t textLongLongValue(std::string_view text) { return leadingInteger<int64_t>(text); }

double textDoubleValue(std::string_view text) {
  size_t i = skipBlanks(text);
  // strtod would also read hexadecimal, "inf" and "nan"; the platform reads plain decimals only.
  size_t j = i;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  size_t digits = 0;
  while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++digits;
  if (j < text.size() && text[j] == '.') {
    ++j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++digits;
  }
  // Without a digit on either side of the point ("-", ".", "+e5"), the text reads 0 and strtod is
  // not called.
  if (digits == 0) return 0;
  if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
    size_t k = j + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    // An exponent counts only with a digit after it: "1e" and "1e+" read as 1.
    if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
      while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
      j = k;
    }
  }
  // Copied because strtod needs a NUL-terminated string, and the copy ends where the scan did.
  std::string number(text.substr(i, j - i));
  return std::strtod(number.c_str(), nullptr);
}

bool textBoolValue(std::string_view text) {
  // "  -007" skips to 7 and is true; "0", "+" and "no" are false.
  size_t i = skipBlanks(text);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i >= text.size()) return false;
  char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::optional<int64_t> wholeNumber(double value, int64_t lowest, int64_t highest) {
  // 2^63 is the first double past int64_t; comparing against it first keeps the conversion defined (and NaN out).
  constexpr double kPastInt64 = 9223372036854775808.0;
  // The range test is negated so that NaN, for which every comparison is false, is rejected
  // together with the infinities.
  if (!(value >= -kPastInt64 && value < kPastInt64) || value != std::trunc(value)) return std::nullopt;
  const auto whole = static_cast<int64_t>(value);
  if (whole < lowest || whole > highest) return std::nullopt;
  return whole;
}

std::optional<int64_t> textWholeNumber(std::string_view text, int64_t lowest, int64_t highest) {
  size_t from = skipBlanks(text), to = text.size();
  while (to > from && isBlank(text[to - 1])) --to;
  std::string_view number = text.substr(from, to - from);
  // from_chars takes a "-" but no "+": one "+" is taken here, and a sign after it is no number.
  if (!number.empty() && number.front() == '+') {
    number.remove_prefix(1);
    if (!number.empty() && number.front() == '-') return std::nullopt;
  }
  if (number.empty()) return std::nullopt;
  int64_t whole = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), whole);
  if (end == number.data() + number.size()) {
    // When the digits fill the text, only the range decides; a run too long for int64_t sets
    // result_out_of_range and gives nothing.
    if (error != std::errc() || whole < lowest || whole > highest) return std::nullopt;
    return whole;
  }
  // Not plain digits: a decimal ("12.0", "1e3") counts when its value is whole. from_chars reads no hexadecimal
  // here; the words "inf" and "nan" it reads are no whole number to wholeNumber.
  double decimal = 0;
  // The general format takes fixed and exponent forms; "12abc" stops short of the end and gives
  // nothing.
  auto [dend, derror] = std::from_chars(number.data(), number.data() + number.size(), decimal);
  if (derror != std::errc() || dend != number.data() + number.size()) return std::nullopt;
  return wholeNumber(decimal, lowest, highest);
}

std::optional<int64_t> jsonWholeNumber(const nlohmann::json& value, int64_t lowest, int64_t highest) {
  switch (value.type()) {
    case nlohmann::json::value_t::number_integer: {
      const auto whole = value.get<int64_t>();
      if (whole < lowest || whole > highest) return std::nullopt;
      return whole;
    }
    case nlohmann::json::value_t::number_unsigned: {
      const auto whole = value.get<uint64_t>();
      // A negative highest admits no unsigned value; otherwise whole is at most highest, so the
      // cast keeps its value before the lower bound is checked.
      if (highest < 0 || whole > static_cast<uint64_t>(highest)) return std::nullopt;
      if (static_cast<int64_t>(whole) < lowest) return std::nullopt;
      return static_cast<int64_t>(whole);
    }
    case nlohmann::json::value_t::number_float:
      return wholeNumber(value.get<double>(), lowest, highest);
    case nlohmann::json::value_t::string:
      return textWholeNumber(value.get_ref<const std::string&>(), lowest, highest);
    // Null, booleans, objects and arrays give nothing.
    default:
      return std::nullopt;
  }
}

}  // namespace plat
