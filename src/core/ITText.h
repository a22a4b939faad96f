#pragma once
// A text argument of a service operation: a text, or nothing, which leaves the argument's key out of the request.

#include <optional>
#include <string>

using Text = std::optional<std::string>;
