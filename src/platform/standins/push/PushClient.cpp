#include "platform/standins/push/PushClient.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/UiApplication.h"

namespace plat {

PushClient& PushClient::shared() { return *Application::current().single<PushClient>(); }

void PushClient::registerForRemoteNotificationTypes(int types, const std::vector<std::string>& categories) {
  registeredTypes_ = types;
  nlohmann::json argument = {{"types", types}, {"categories", categories}};
  record("registerForRemoteNotificationTypes", argument.dump());
  // The push service asks the system for the notification kinds, as the real one does; the application's delegate
  // hears of the settings and goes on to register for a device token.
  UiApplication::shared().registerUserNotificationSettings(types);
}

void PushClient::setupWithOption(const nlohmann::json& launchOptions) {
  record("setupWithOption", launchOptions.dump());
}

void PushClient::registerDeviceToken(const std::string& deviceToken) {
  deviceToken_ = deviceToken;
  record("registerDeviceToken", deviceToken);
}

void PushClient::handleRemoteNotification(const nlohmann::json& payload) {
  record("handleRemoteNotification", payload.dump());
}

void PushClient::setAlias(const std::string& alias, AliasCallback callback) {
  record("setAlias", alias);
  if (aliasResultCode_ == 0) alias_ = alias;
  if (!callback) return;
  Application::current().mainLoop().post(
      [callback = std::move(callback), code = aliasResultCode_, alias] { callback(code, {}, alias); });
}

}  // namespace plat
