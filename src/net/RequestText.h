#pragma once
// The text pieces of a service call, shared by the connector and the URL manager.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The compact JSON text of the parameters: only the quote, the backslash and control characters escaped, the slash
// and non-ASCII text written as they are. Nothing when the parameters cannot be written (text that is not UTF-8).
std::optional<std::string> paramsText(const nlohmann::json& params);

// base + "service=" + service + "&method=" + method + "&params=" + params, the names inserted as they are.
std::string callURL(std::string_view base, std::string_view service, std::string_view method, std::string_view params);

}  // namespace net
