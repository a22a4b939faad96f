#pragma once
// One call of the demo server's api.do straight to its handler, past the HTTP edge, as the demo benchmarks make it:
// the reply's body parsed (discarded when it is no JSON).

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ApiServer.h"

namespace bench {

inline nlohmann::json callDemo(demo::ApiServer& api, const char* service, const char* method,
                               const nlohmann::json& params, const std::string& token = "") {
  demo::ApiRequest request;
  request.httpMethod = "GET";
  request.path = "/api.do";
  request.service = service;
  request.method = method;
  request.paramsJson = std::make_shared<const nlohmann::json>(params);
  if (!token.empty()) request.headers = {{"x_access_token", token}};
  return nlohmann::json::parse(api.handle(request).body, nullptr, false);
}

}  // namespace bench
