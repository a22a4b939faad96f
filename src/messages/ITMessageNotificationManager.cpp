#include "messages/ITMessageNotificationManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kMessageInfo = "tTNotificationMessageInfo";
constexpr const char* kMessageNumber = "MessageNumber";
constexpr const char* kStatusPush = "IT_PUSHMESSAGE_STATUS_PUSH";
constexpr const char* kStatusAdd = "IT_PUSHMESSAGE_STATUS_ADD";
constexpr const char* kStatusDelete = "IT_PUSHMESSAGE_STATUS_DELETE";
constexpr const char* kStatusReset = "IT_PUSHMESSAGE_STATUS_RESET";

// A member read as text: strings as they are, numbers in decimal, anything else empty.
std::string textOf(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  if (it == object.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  if (it->is_number()) return it->dump();
  return "";
}

std::string statusOf(const nlohmann::json& payload) {
  if (!payload.is_object()) return "";
  auto aps = payload.find("aps");
  return aps == payload.end() ? "" : textOf(*aps, "status");
}

plat::NotificationCenter& center() { return plat::Application::current().notificationCenter(); }

}  // namespace

std::shared_ptr<ITMessageNotificationManager> ITMessageNotificationManager::shareInstance() {
  return plat::Application::current().single<ITMessageNotificationManager>();
}

ITMessageNotificationManager::~ITMessageNotificationManager() {
  if (auto* app = plat::Application::currentOrNull()) app->notificationCenter().removeObserver(this);
}

void ITMessageNotificationManager::postMessageNotification(const nlohmann::json& payload) {
  center().post(kMessageInfo, payload);
}

void ITMessageNotificationManager::addMessageNotification(const void* observer,
                                                          plat::NotificationCenter::Handler selector) {
  center().addObserver(observer, kMessageInfo, std::move(selector));
}

void ITMessageNotificationManager::handlerMessageNofification() {
  addMessageNotification(this, [this](const plat::Notification& notification) { messagePush(notification); });
}

void ITMessageNotificationManager::messagePush(const plat::Notification& notification) {
  const nlohmann::json& payload = notification.info();
  std::string status = statusOf(payload);
  if (status == kStatusPush) {
    std::string userId = ITCommonUtil::getUserId();
    if (userId.empty() || textOf(payload, "toId") != userId) return;
  } else if (status != kStatusAdd && status != kStatusDelete && status != kStatusReset) {
    return;
  }
  handlerMessage(notification);
}

void ITMessageNotificationManager::handlerMessage(const plat::Notification& notification) {
  const nlohmann::json& payload = notification.info();
  IT_LOG(payload.dump());
  std::string status = statusOf(payload);
  std::string type = textOf(payload, "type");
  if (status == kStatusPush) {
    center().post("tTNotificationAddbadgeValue", payload);
    center().post("MessageInfoLoad", payload);
  }
  if (status == kStatusAdd) center().post("tTNotificationAddbadgeValue", payload);
  if (status == kStatusDelete) center().post("tTNotificationDeletebadgeValue");
  if (status == kStatusReset) center().post("tTNotificationResetbadgeValue");
  if (type == "Auction" || type == "InvitationSalon" || type == "CancelSalon") center().post("Auction", payload);
}

void ITMessageNotificationManager::saveMessageNumber(int64_t number) {
  auto& defaults = plat::Application::current().userDefaults();
  defaults.setInteger(kMessageNumber, std::max<int64_t>(number, 0));
  defaults.synchronize();
}

int64_t ITMessageNotificationManager::getMessageNumber() {
  return std::max<int64_t>(plat::Application::current().userDefaults().integerForKey(kMessageNumber), 0);
}

void ITMessageNotificationManager::messageNumberAddWithNumber(int64_t number) { saveMessageNumber(number); }

void ITMessageNotificationManager::messageNumberDeleteWithNumber(int64_t number) {
  int64_t count = getMessageNumber();
  if (count > 0) saveMessageNumber(count - number);
}

void ITMessageNotificationManager::messageNumberReset() { saveMessageNumber(0); }
