#pragma once
// The push-notification client's stand-in: registration for remote notifications (which asks the application for
// the notification settings, as the real service does), set-up with the launch options, the device token, received
// notifications and the device alias. It delivers nothing by itself; it records every call so that tests and the
// simulator can see what the application asked, and answers the alias call with the result the test or the
// simulator set. One per application context; main thread only.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/standins/CallRecorder.h"

namespace plat {

enum PushNotificationType : int {
  kPushNotificationTypeBadge = 1,
  kPushNotificationTypeSound = 2,
  kPushNotificationTypeAlert = 4,
};

class PushClient : public CallRecorder {
 public:
  // The result code, tags and alias of an alias change, as the service reports it (0 is success).
  using AliasCallback =
      std::function<void(int resultCode, const std::set<std::string>& tags, const std::string& alias)>;

  static PushClient& shared();

  void registerForRemoteNotificationTypes(int types, const std::vector<std::string>& categories = {});
  void setupWithOption(const nlohmann::json& launchOptions);
  void registerDeviceToken(const std::string& deviceToken);
  void handleRemoteNotification(const nlohmann::json& payload);
  // An empty alias clears it. The callback, when given, runs later on the main loop.
  void setAlias(const std::string& alias, AliasCallback callback = nullptr);

  // For tests and the simulator.
  const std::string& alias() const { return alias_; }
  const std::string& deviceToken() const { return deviceToken_; }
  int registeredTypes() const { return registeredTypes_; }
  void setAliasResultCode(int code) { aliasResultCode_ = code; }

 private:
  std::string alias_;
  std::string deviceToken_;
  int registeredTypes_ = 0;
  int aliasResultCode_ = 0;
};

}  // namespace plat
