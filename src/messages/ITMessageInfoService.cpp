#include "messages/ITMessageInfoService.h"

#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "net/ITHttpConnector.h"
#include "net/ITUrlManager.h"

ITNearbyInviteCountResponse ITMessageInfoService::getMessageInfoNotReadCountWithUser(const std::string& userId) {
  nlohmann::json params = {{"userId", userId}, {"isRead", "0"}};
  return ITModelMapper::map<ITNearbyInviteCountResponse>(ITHttpConnector::getContent(
      ITUrlManager::serverURL(), "messageService", "getMessageListCount", params, ITCommonUtil::getTokenId()));
}
