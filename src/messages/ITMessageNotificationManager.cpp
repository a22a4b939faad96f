#include "messages/ITMessageNotificationManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "messages/MessageEvents.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kMessageNumber = "MessageNumber";

plat::NotificationCenter& center() { return plat::Application::current().notificationCenter(); }

}  // namespace

std::shared_ptr<ITMessageNotificationManager> ITMessageNotificationManager::shareInstance() {
  return plat::Application::current().single<ITMessageNotificationManager>();
}

ITMessageNotificationManager::~ITMessageNotificationManager() {
  if (auto* app = plat::Application::currentOrNull()) app->notificationCenter().removeObserver(this);
}

void ITMessageNotificationManager::postMessageNotification(const nlohmann::json& payload) {
  center().post(messages::kMessageInfoEvent, payload);
}

void ITMessageNotificationManager::addMessageNotification(const void* observer,
                                                          plat::NotificationCenter::Handler selector) {
  center().addObserver(observer, messages::kMessageInfoEvent, std::move(selector));
}

void ITMessageNotificationManager::handlerMessageNofification() {
  addMessageNotification(this, [this](const plat::Notification& notification) { messagePush(notification); });
}

void ITMessageNotificationManager::messagePush(const plat::Notification& notification) {
  const nlohmann::json& payload = notification.info();
  std::string status = messages::statusOf(payload);
  if (status == messages::kPushStatus) {
    std::string userId = ITCommonUtil::getUserId();
    if (userId.empty() || messages::textOf(payload, "toId") != userId) return;
  } else if (status != messages::kAddStatus && status != messages::kDeleteStatus && status != messages::kResetStatus) {
    return;
  }
  handlerMessage(notification);
}

void ITMessageNotificationManager::handlerMessage(const plat::Notification& notification) {
  const nlohmann::json& payload = notification.info();
  IT_LOG(payload.dump());
  std::string status = messages::statusOf(payload);
  std::string type = messages::textOf(payload, "type");
  if (status == messages::kPushStatus) {
    center().post(messages::kAddBadgeEvent, payload);
    center().post(messages::kMessageInfoLoadEvent, payload);
  }
  if (status == messages::kAddStatus) center().post(messages::kAddBadgeEvent, payload);
  if (status == messages::kDeleteStatus) center().post(messages::kDeleteBadgeEvent);
  if (status == messages::kResetStatus) center().post(messages::kResetBadgeEvent);
  if (messages::isSalonPush(type)) center().post(messages::kAuctionEvent, payload);
}

void ITMessageNotificationManager::saveMessageNumber(int64_t number) {
  auto& defaults = plat::Application::current().userDefaults();
  defaults.setInteger(kMessageNumber, std::max<int64_t>(number, 0));
  defaults.synchronize();
}

int64_t ITMessageNotificationManager::getMessageNumber() {
  // The icon shows an int: a stored count it cannot show (the file is outside the program) reads as none.
  const int64_t count = plat::Application::current().userDefaults().integerForKey(kMessageNumber);
  return count >= 0 && count <= std::numeric_limits<int32_t>::max() ? count : 0;
}

void ITMessageNotificationManager::messageNumberAddWithNumber(int64_t number) { saveMessageNumber(number); }

void ITMessageNotificationManager::messageNumberDeleteWithNumber(int64_t number) {
  int64_t count = getMessageNumber();
  if (count > 0) saveMessageNumber(count - number);
}

void ITMessageNotificationManager::messageNumberReset() { saveMessageNumber(0); }
