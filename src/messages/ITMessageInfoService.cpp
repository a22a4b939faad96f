#include "messages/ITMessageInfoService.h"

#include <nlohmann/json.hpp>

#include "core/ITServiceCall.h"

ITNearbyInviteCountResponse ITMessageInfoService::getMessageInfoNotReadCountWithUser(const std::string& userId) {
  nlohmann::json params = {{"userId", userId}, {"isRead", "0"}};
  return ITServiceCall::call<ITNearbyInviteCountResponse>("messageService", "getMessageListCount", params);
}
