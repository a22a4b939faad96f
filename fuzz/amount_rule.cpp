// The amount rule on any text: what passes is exactly a plain decimal above zero with at most two places, and its
// fen write back to the same amount.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/AmountRule.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto checked = core::amount::check(text);
  require(checked.fen.has_value() != (checked.refusal != nullptr));
  if (!checked.fen) {
    // Refused: not plain, or nothing above zero.
    require(!plainWithTwoPlaces(text) || core::amount::plainValue(text).value_or(0) == 0);
    return 0;
  }
  require(plainWithTwoPlaces(text));
  require(*checked.fen > 0);
  const std::string written = core::amount::twoPlaces(*checked.fen);
  require(core::amount::check(written).fen == checked.fen);
  require(core::amount::plainValue(text) == checked.fen);
  return 0;
}
