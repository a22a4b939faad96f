#pragma once
// The wallet's money texts: the decimal value of an amount the server sent, and the "%d" form in which the amount
// fields write back their highest amount. What a user types goes through the amount rule of core instead. Values
// only; any thread.

#include <string>
#include <string_view>

namespace ITMoneyText {

double value(std::string_view text);
std::string whole(int value);

}  // namespace ITMoneyText
