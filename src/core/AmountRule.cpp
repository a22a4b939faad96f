/*
 * Parses and formats typed money amounts as integer fen, with no floating point except where a
 * server double is converted. split, plainValue and isAbove each read the whole digits and at most
 * two places into fen. check combines the rules into an amount or a message key. The limit version
 * runs isAbove first, so an over-long text is refused as too large rather than as invalid.
 */
#include "core/AmountRule.h"

#include <algorithm>
#include <cmath>

namespace core::amount {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Parts {
  std::string_view whole, places;
};

// Digits, then at most one "." with digits after it; nothing else, not even a blank.
std::optional<Parts> split(std::string_view text) {
  const size_t dot = text.find('.');
  // Text without a "." has no places. "7." has empty places and passes, while ".5" fails because
  // its whole part is empty.
  Parts parts{text.substr(0, dot), dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1)};
  if (parts.whole.empty() || parts.whole.size() > kMaxWholeDigits) return std::nullopt;
  for (char c : parts.whole) {
    if (!isDigit(c)) return std::nullopt;
  }
  for (char c : parts.places) {
    if (!isDigit(c)) return std::nullopt;
  }
  return parts;
}

}  // namespace

std::optional<Fen> plainValue(std::string_view text) {
  auto parts = split(text);
  if (!parts) return std::nullopt;
  Fen fen = 0;
  for (char c : parts->whole) fen = fen * 10 + (c - '0');
  // "12.345" reaches 1234 here, and its third place, 5, rounds it up to 1235. "7" becomes 700.
  for (size_t i = 0; i < 2; ++i) fen = fen * 10 + (i < parts->places.size() ? parts->places[i] - '0' : 0);
  if (parts->places.size() > 2 && parts->places[2] >= '5') ++fen;
  return fen;
}

bool hasMoreThanTwoPlaces(std::string_view text) {
  const size_t dot = text.find('.');
  // "1.234" has 4 characters from the "." on, which is more than 3, so it is true. "1.23" has
  // exactly 3, so it is false.
  return dot != std::string_view::npos && text.size() - dot > 3;
}

std::optional<std::string> roundedToTwoPlaces(std::string_view text) {
  if (!hasMoreThanTwoPlaces(text)) return std::nullopt;
  const auto fen = plainValue(text);
  if (!fen) return std::nullopt;
  return twoPlaces(*fen);
}

bool isAbove(std::string_view text, Fen limit) {
  const size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  const std::string_view places = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // Only plain decimals can be above a limit. For any other text, check goes on to refuse it as
  // invalid.
  if (whole.empty() || !std::all_of(whole.begin(), whole.end(), isDigit) ||
      !std::all_of(places.begin(), places.end(), isDigit)) {
    return false;
  }
  // Leading zeros are dropped before the digit count, so "000000000000012" is not taken as above
  // every limit.
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  // More whole digits than any amount has is above every limit.
  if (whole.size() > kMaxWholeDigits) return true;
  Fen fen = 0;
  for (char c : whole) fen = fen * 10 + (c - '0');
  for (size_t i = 0; i < 2; ++i) fen = fen * 10 + (i < places.size() ? places[i] - '0' : 0);
  // The exact value, not the rounded one: 2000.001 is above 2000.
  const bool beyondFen = places.size() > 2 && places.find_first_not_of('0', 2) != std::string_view::npos;
  return fen > limit || (fen == limit && beyondFen);
}

Checked check(std::string_view text) {
  if (text.empty()) return {std::nullopt, "tips_empty_input_money"};
  auto fen = plainValue(text);
  // Extra places are refused, not rounded: "1.999" is invalid even though plainValue rounds it to
  // 200.
  if (!fen || hasMoreThanTwoPlaces(text)) return {std::nullopt, "tips_input_money_invalid"};
  // "0" and "0.00" pass the parse but get the empty-amount key.
  if (*fen <= 0) return {std::nullopt, "tips_empty_input_money"};
  return {fen, nullptr};
}

Checked check(std::string_view text, Fen limit, const char* aboveLimit) {
  if (isAbove(text, limit)) return {std::nullopt, aboveLimit};
  return check(text);
}

std::optional<Fen> nearestFen(double yuan) {
  // 1269.3799999999999 times 100 is just under 126938, and rounding brings it to 126938.
  const double fen = std::round(yuan * 100);
  // 2^63 and its negative are exact doubles; NaN fails both comparisons.
  constexpr double kFenEnd = 9223372036854775808.0;
  // A double at or beyond 2^63 does not fit an int64_t, and converting it would be undefined, so
  // such values are refused here.
  if (!(fen >= -kFenEnd && fen < kFenEnd)) return std::nullopt;
  return static_cast<Fen>(fen);
}

double yuan(Fen fen) { return static_cast<double>(fen) / 100.0; }

std::string twoPlaces(Fen fen) {
  std::string places = std::to_string(fen % 100);
  // 5 fen gives "05", and so "0.05". 123456 fen gives "1234.56".
  if (places.size() < 2) places.insert(0, "0");
  return std::to_string(fen / 100) + "." + places;
}

std::string shownYuan(Fen fen) { return fen % 100 == 0 ? std::to_string(fen / 100) : twoPlaces(fen); }

}  // namespace core::amount
