/*
 * value defers to the platform's text-to-double reading, and whole is plain std::to_string.
 */
#include "wallet/ITMoneyText.h"

#include "platform/foundation/TextValue.h"

namespace ITMoneyText {

double value(std::string_view text) { return plat::textDoubleValue(text); }

std::string whole(int value) { return std::to_string(value); }

}  // namespace ITMoneyText
