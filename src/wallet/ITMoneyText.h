#pragma once
// The amount fields' shared text rules: the decimal value, more than two decimals, and the "%.2f" and "%d" forms
// in which amounts are written back and sent. Values only; any thread.

#include <string>
#include <string_view>

namespace ITMoneyText {

double value(std::string_view text);
// The part from the "." on (the "." included) is longer than 3 characters.
bool hasMoreThanTwoDecimals(std::string_view text);
std::string twoDecimals(double value);
std::string whole(int value);

}  // namespace ITMoneyText
