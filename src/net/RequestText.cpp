/*
 * Writes the parameters of a service call as JSON text, giving nothing when the library throws,
 * and joins the call URL from its pieces without escaping them.
 */
#include "net/RequestText.h"

#include <nlohmann/json.hpp>

namespace net {

std::optional<std::string> paramsText(const nlohmann::json& params) {
  try {
    return params.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::string callURL(std::string_view base, std::string_view service, std::string_view method, std::string_view params) {
  std::string url;
  // The 24 extra characters are exactly the three fixed pieces "service=", "&method=" and
  // "&params=", eight each, so the appends need no regrowth.
  url.reserve(base.size() + service.size() + method.size() + params.size() + 24);
  url.append(base).append("service=").append(service).append("&method=").append(method).append("&params=");
  url.append(params);
  return url;
}

}  // namespace net
