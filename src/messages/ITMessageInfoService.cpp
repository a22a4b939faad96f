#include "messages/ITMessageInfoService.h"

#include "core/ITServiceCall.h"

ITNearbyInviteCountResponse ITMessageInfoService::getMessageInfoNotReadCountWithUser(const std::string& userId) {
  return ITServiceCall::call<ITNearbyInviteCountResponse>("messageService", "getMessageListCount",
                                                          {{"userId", userId}, {"isRead", "0"}});
}
