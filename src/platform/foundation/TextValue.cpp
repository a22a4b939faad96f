#include "platform/foundation/TextValue.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <string>

namespace plat {

namespace {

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
    if (value < (lowest + digit) / 10) {
      return negative ? lowest : std::numeric_limits<T>::max();
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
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
  if (digits == 0) return 0;
  if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
    size_t k = j + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
      while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
      j = k;
    }
  }
  std::string number(text.substr(i, j - i));
  return std::strtod(number.c_str(), nullptr);
}

bool textBoolValue(std::string_view text) {
  size_t i = skipBlanks(text);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i >= text.size()) return false;
  char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace plat
