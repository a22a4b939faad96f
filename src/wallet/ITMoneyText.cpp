#include "wallet/ITMoneyText.h"

#include <cstdio>

#include "platform/foundation/TextValue.h"

namespace ITMoneyText {

double value(std::string_view text) { return plat::textDoubleValue(text); }

bool hasMoreThanTwoDecimals(std::string_view text) {
  const size_t dot = text.find('.');
  return dot != std::string_view::npos && text.size() - dot > 3;
}

std::string twoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string whole(int value) { return std::to_string(value); }

}  // namespace ITMoneyText
