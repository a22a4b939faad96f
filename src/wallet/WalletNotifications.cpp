/*
 * Posts the bank-card-deleted notification through the current application's notification center,
 * with the card id under one JSON key, and reads that id back from a received notification's
 * payload.
 */
#include "wallet/WalletNotifications.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"

namespace wallet {

namespace {

constexpr const char* kCardIdKey = "cardId";

}  // namespace

void postBankCardDeleted(const std::string& cardId) {
  plat::Application::current().notificationCenter().post(kBankCardDeletedNotification,
                                                         nlohmann::json{{kCardIdKey, cardId}});
}

std::string deletedBankCardId(const plat::Notification& notification) {
  const nlohmann::json& info = notification.info();
  // A payload that is not an object, lacks the key or holds a non-string there yields an empty id
  // rather than throwing.
  if (!info.is_object()) return {};
  const auto it = info.find(kCardIdKey);
  return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace wallet
