/*
 * Stands in for the push service. Every call is recorded in calls_, along with the registered
 * types, device token and alias. Registration passes the types on to UiApplication so the app's
 * delegate flow continues. setAlias answers its callback on a later turn of the main loop with the
 * configured result code.
 */
#include "platform/vendor/push/PushClient.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/UiApplication.h"

namespace plat {

PushClient& PushClient::shared() { return *Application::current().single<PushClient>(); }

void PushClient::registerForRemoteNotificationTypes(int types, const std::vector<std::string>& categories) {
  registeredTypes_ = types;
  nlohmann::json argument = {{"types", types}, {"categories", categories}};
  calls_.push_back({"registerForRemoteNotificationTypes", argument.dump()});
  // The push service asks the system for the notification kinds, as the real one does; the application's delegate
  // hears of the settings and goes on to register for a device token.
  UiApplication::shared().registerUserNotificationSettings(types);
}

void PushClient::setupWithOption(const nlohmann::json& launchOptions) {
  calls_.push_back({"setupWithOption", launchOptions.dump()});
}

void PushClient::registerDeviceToken(const std::string& deviceToken) {
  deviceToken_ = deviceToken;
  calls_.push_back({"registerDeviceToken", deviceToken});
}

void PushClient::handleRemoteNotification(const nlohmann::json& payload) {
  calls_.push_back({"handleRemoteNotification", payload.dump()});
}

void PushClient::setAlias(const std::string& alias, AliasCallback callback) {
  calls_.push_back({"setAlias", alias});
  // The alias is kept only when the configured code is 0. The callback still gets the code, an
  // empty second argument and the alias. For example, with a code of 1, the stored alias stays as
  // it was and the callback hears 1.
  if (aliasResultCode_ == 0) alias_ = alias;
  if (!callback) return;
  // Posted rather than called, so the answer always comes after setAlias returns. The code is
  // captured now, so a later change to it doesn't affect this answer.
  Application::current().mainLoop().post(
      [callback = std::move(callback), code = aliasResultCode_, alias] { callback(code, {}, alias); });
}

// Returns the calls with exactly this operation name, in the order they were made.
std::vector<VendorCall> PushClient::calls(const std::string& operation) const {
  std::vector<VendorCall> matching;
  for (const auto& call : calls_) {
    if (call.operation == operation) matching.push_back(call);
  }
  return matching;
}

}  // namespace plat
