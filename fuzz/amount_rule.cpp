// The amount rule on any text: what passes is exactly a plain decimal above zero with at most two places, and its
// fen write back to the same amount; the rounding of the typed text and the check against a field's limit agree
// with a reading of the digits by hand. The first eight bytes choose the limit, the rest is the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/AmountRule.h"

namespace {

using core::amount::Fen;

// The text split at its first "." into digits only, read by hand and apart from the code under test; nothing for
// any other text. The whole part keeps its leading zeros.
struct Decimal {
  std::string whole, places;
};
std::optional<Decimal> decimal(std::string_view text) {
  const size_t dot = text.find('.');
  Decimal d{std::string(text.substr(0, dot)), dot == std::string_view::npos ? "" : std::string(text.substr(dot + 1))};
  auto digits = [](const std::string& part) {
    for (char c : part) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  if (d.whole.empty() || !digits(d.whole) || !digits(d.places)) return std::nullopt;
  return d;
}

std::string withoutLeadingZeros(const std::string& whole) {
  const size_t first = whole.find_first_not_of('0');
  return first == std::string::npos ? "0" : whole.substr(first);
}

bool plainWithTwoPlaces(std::string_view text) {
  const auto d = decimal(text);
  return d && d->whole.size() <= core::amount::kMaxWholeDigits && d->places.size() <= 2;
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

// Half up by hand on the digits: the first two places, plus one fen when the third is 5 or more, carried leftwards
// through the nines.
std::string roundedByHand(const Decimal& d) {
  std::string digits = d.whole + d.places.substr(0, 2);
  if (d.places[2] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, "1");
    } else {
      ++digits[i - 1];
    }
  }
  return withoutLeadingZeros(digits.substr(0, digits.size() - 2)) + "." + digits.substr(digits.size() - 2);
}

// What a field shows once more than two places were typed: the digits rounded half up to two places, and only for
// a plain decimal that had more.
void checkRounding(std::string_view text) {
  const auto rounded = core::amount::roundedToTwoPlaces(text);
  const auto d = decimal(text);
  const bool plain = d && d->whole.size() <= core::amount::kMaxWholeDigits;
  require(rounded.has_value() == (plain && d->places.size() > 2));
  if (!rounded) return;
  require(*rounded == roundedByHand(*d));
}

// The sign of the text's exact value less the limit, digit by digit: whole parts by length then digits, places
// padded with zeros.
int compareExactly(const Decimal& d, Fen limit) {
  char written[48];
  std::snprintf(written, sizeof written, "%lld.%02lld", static_cast<long long>(limit / 100),
                static_cast<long long>(limit % 100));
  const auto l = *decimal(written);
  const std::string a = withoutLeadingZeros(d.whole), b = l.whole;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  if (int c = a.compare(b)) return c < 0 ? -1 : 1;
  std::string pa = d.places, pb = l.places;
  pa.resize(std::max(pa.size(), pb.size()), '0');
  pb.resize(pa.size(), '0');
  const int c = pa.compare(pb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A text is above the limit exactly when its exact value is: the limit itself is not above it, a thousandth of a
// fen more is. The limit's own refusal comes first, the rest as without it.
void checkLimit(std::string_view text, Fen limit) {
  static const char* const kAbove = "above";
  const bool above = core::amount::isAbove(text, limit);
  const auto d = decimal(text);
  require(above == (d && compareExactly(*d, limit) > 0));
  const auto limited = core::amount::check(text, limit, kAbove);
  if (above) {
    require(limited.refusal == kAbove && !limited.fen);
    return;
  }
  const auto plain = core::amount::check(text);
  require(limited.fen == plain.fen && limited.refusal == plain.refusal);
}

// The text's value truncated to the fen, for limits at its boundary; 0 for no plain decimal or a long one.
Fen truncatedFen(std::string_view text) {
  const auto d = decimal(text);
  if (!d || withoutLeadingZeros(d->whole).size() > core::amount::kMaxWholeDigits) return 0;
  Fen fen = 0;
  for (char c : d->whole + (d->places + "00").substr(0, 2)) fen = fen * 10 + (c - '0');
  return fen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint64_t bits = 0;
  const size_t head = size < sizeof bits ? size : sizeof bits;
  std::memcpy(&bits, data, head);
  const std::string_view text(reinterpret_cast<const char*>(data) + head, size - head);
  // Half the runs take any limit a field could have (up to the largest amount of kMaxWholeDigits whole digits), the
  // other half one at the text's own boundary: a fen below its truncated value, at it, or a fen above.
  const Fen limit = bits & 1 ? std::max<Fen>(0, truncatedFen(text) + static_cast<Fen>((bits >> 1) % 3) - 1)
                             : static_cast<Fen>((bits >> 1) % 100'000'000'000'000ULL);
  checkWhole(text);
  checkRounding(text);
  checkLimit(text, limit);
  return 0;
}
