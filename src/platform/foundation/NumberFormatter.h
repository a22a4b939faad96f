#pragma once
// Number texts in a locale's conventions. Any thread.

#include <string>
#include <string_view>

namespace plat {

class NumberFormatter {
 public:
  // The locale's decimal style: grouping separators, at most three fraction digits rounded half to even, no fraction
  // digits for a whole number.
  static std::string decimal(double value, std::string_view locale);
};

}  // namespace plat
