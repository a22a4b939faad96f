#pragma once
// The process-wide owner of the token-invalid notification: posts it and registers pages for it. One instance per
// application context; used from the main thread (posting is allowed from any thread, observers run on it).

#include <memory>
#include <string_view>

#include "platform/foundation/NotificationCenter.h"

class ITNotificationManager {
 public:
  static constexpr std::string_view kTokenInvalidNotification = "tTNotificationTokenInvalid";

  static std::shared_ptr<ITNotificationManager> shareInstance();

  // Posts on the default notification centre with no object and no user information, on the calling thread.
  void postTokenInvalidNotification();
  void addTokenInvalidNotification(const void* observer, plat::NotificationCenter::Handler selector);
  void removeTokenInvalidNotification(const void* observer);

 private:
  ITNotificationManager() = default;
};
