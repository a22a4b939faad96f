/*
 * Formats a double through ICU in the given locale with at most three fraction digits and
 * half-even rounding.
 */
#include "platform/foundation/NumberFormatter.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace plat {

std::string NumberFormatter::decimal(double value, std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale(std::string(locale).c_str()))
                       .precision(icu::number::Precision::maxFraction(3))
                       .roundingMode(UNUM_ROUND_HALFEVEN);
  std::string out;
  formatter.formatDouble(value, status).toString(status).toUTF8String(out);
  // The status collects errors from both format and conversion, and either one gives an empty
  // text.
  return U_FAILURE(status) ? std::string() : out;
}

}  // namespace plat
