#pragma once
// Where the application server lives: scheme, host and ports come from the settings ("server.scheme",
// "server.host", "server.port", "server.webPort", "server.sharePort"), so tests and the simulator can point the
// client elsewhere. Stateless; safe from any thread.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

class ITUrlManager {
 public:
  // The single entry point of every service call: "<scheme>://<host>:<port>/api.do?".
  static std::string serverURL();
  // "<scheme>://<host>:<port>" of the call, upload and file port (8080 unless set).
  static std::string hostURL();
  // The same host on the web-office port (8888 unless set) and on the shared-page port (9999 unless set).
  static std::string webHostURL();
  static std::string shareHostURL();

  // base + "service=" + service + "&method=" + method + "&params=" + the escaped JSON of the parameters, or the
  // request-error text when the service or method is blank.
  static std::string urlwithModuleName(std::string_view base, std::string_view serviceName, std::string_view methodName,
                                       const nlohmann::json& params);

  static constexpr std::string_view kRequestError = ">>>>>>>>>>>>>>>>>>>request error<<<<<<<<<<<<<<<<<<<";
};
