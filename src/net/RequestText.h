#pragma once
// The text pieces of a service request, shared by the connector, the URL manager and the uploaders.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace it_net {

// Blank as the client's string utilities count it: nothing but spaces, line feeds and carriage returns.
bool isBlank(std::string_view text);

// The compact JSON text of the parameters: only the quote, the backslash and control characters escaped, the slash
// and non-ASCII text written as they are. Nothing when the parameters cannot be written (text that is not UTF-8).
std::optional<std::string> paramsText(const nlohmann::json& params);

// base + "service=" + service + "&method=" + method + "&params=" + params, the names inserted as they are.
std::string callURL(std::string_view base, std::string_view service, std::string_view method,
                    std::string_view params);

}  // namespace it_net
