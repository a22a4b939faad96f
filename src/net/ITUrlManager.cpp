/*
 * Builds server addresses from the settings, and the call address of one service method with its
 * parameters passed as escaped JSON text.
 */
#include "net/ITUrlManager.h"

#include <nlohmann/json.hpp>

#include "net/ITHttpConnector.h"
#include "net/RequestText.h"
#include "net/TextChecks.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace {

std::string hostOnPort(const char* portKey, int defaultPort) {
  auto& settings = plat::Application::current().settings();
  return settings.string("server.scheme", "http") + "://" + settings.string("server.host") + ":" +
         std::to_string(settings.integer(portKey, defaultPort));
}

}  // namespace

std::string ITUrlManager::serverURL() { return hostURL() + "/api.do?"; }
std::string ITUrlManager::hostURL() { return hostOnPort("server.port", 8080); }
std::string ITUrlManager::webHostURL() { return hostOnPort("server.webPort", 8888); }
std::string ITUrlManager::shareHostURL() { return hostOnPort("server.sharePort", 9999); }

std::string ITUrlManager::urlwithModuleName(std::string_view base, std::string_view serviceName,
                                            std::string_view methodName, const nlohmann::json& params) {
  // Blank service or method names are logged and answered with the request-error text instead of
  // an address, so callers tell failure apart by comparing with kRequestError.
  if (net::isBlankText(serviceName) || net::isBlankText(methodName)) {
    plat::log("ITUrlManager::urlwithModuleName", kRequestError);
    return std::string(kRequestError);
  }
  auto json = net::paramsText(params);
  // Parameters that cannot be turned into text also give the request-error text, but no log line
  // is written for them.
  if (!json) return std::string(kRequestError);
  return net::callURL(base, serviceName, methodName, ITHttpConnector::urlEncoding(*json, ITStringEncoding::UTF8));
}
