#pragma once
// The text comparison of the follow lists' local search. Any thread.

#include <string_view>

namespace profiles {

// Whether the text occurs in the value, letters compared without their case.
bool containsIgnoringCase(std::string_view value, std::string_view text);

}  // namespace profiles
