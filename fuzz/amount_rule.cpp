// The amount rule on any text: what passes is exactly a plain decimal above zero with at most two places, and its
// fen write back to the same amount; the rounding of the typed text and the check against a field's limit agree
// with it. The first eight bytes choose the limit, the rest is the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/AmountRule.h"

namespace {

using core::amount::Fen;

bool plainWithTwoPlaces(std::string_view text) {
  const size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view places = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  auto digits = [](std::string_view part) {
    for (char c : part) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  return !whole.empty() && whole.size() <= core::amount::kMaxWholeDigits && places.size() <= 2 && digits(whole) &&
         digits(places);
}

void require(bool condition) {
  if (!condition) std::abort();
}

void checkWhole(std::string_view text) {
  const auto checked = core::amount::check(text);
  require(checked.fen.has_value() != (checked.refusal != nullptr));
  if (!checked.fen) {
    // Refused: not plain, or nothing above zero.
    require(!plainWithTwoPlaces(text) || core::amount::plainValue(text).value_or(0) == 0);
    return;
  }
  require(plainWithTwoPlaces(text));
  require(*checked.fen > 0);
  const std::string written = core::amount::twoPlaces(*checked.fen);
  require(core::amount::check(written).fen == checked.fen);
  require(core::amount::plainValue(text) == checked.fen);
}

// What a field shows once more than two places were typed: the same amount in fen, with two places, and only for a
// plain decimal that had more.
void checkRounding(std::string_view text) {
  const auto rounded = core::amount::roundedToTwoPlaces(text);
  const auto value = core::amount::plainValue(text);
  require(rounded.has_value() == (value.has_value() && core::amount::hasMoreThanTwoPlaces(text)));
  if (!rounded) return;
  require(!core::amount::hasMoreThanTwoPlaces(*rounded));
  require(*rounded == core::amount::twoPlaces(*value));
  require(core::amount::plainValue(*rounded) == value);
}

// A text above the limit is above it by its exact value: never below it once rounded, and above every smaller
// limit; one that is not above never rounds past it. The limit's own refusal comes first, the rest as without it.
void checkLimit(std::string_view text, Fen limit) {
  static const char* const kAbove = "above";
  const bool above = core::amount::isAbove(text, limit);
  const auto value = core::amount::plainValue(text);
  if (value) require(above ? *value >= limit : *value <= limit);
  if (above && limit > 0) require(core::amount::isAbove(text, limit - 1));
  const auto limited = core::amount::check(text, limit, kAbove);
  if (above) {
    require(limited.refusal == kAbove && !limited.fen);
    return;
  }
  const auto plain = core::amount::check(text);
  require(limited.fen == plain.fen && limited.refusal == plain.refusal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint64_t bits = 0;
  const size_t head = size < sizeof bits ? size : sizeof bits;
  std::memcpy(&bits, data, head);
  // Any limit a field could have: up to the largest amount of kMaxWholeDigits whole digits.
  const Fen limit = static_cast<Fen>(bits % 100'000'000'000'000ULL);
  const std::string_view text(reinterpret_cast<const char*>(data) + head, size - head);
  checkWhole(text);
  checkRounding(text);
  checkLimit(text, limit);
  return 0;
}
