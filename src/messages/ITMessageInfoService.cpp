#include "messages/ITMessageInfoService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::decimal;

constexpr const char* kMessageService = "messageService";
constexpr const char* kInviteService = "inviteService";

}  // namespace

ITMessageInfoResponse ITMessageInfoService::getMessageListWithuserId(const Text& userId, int32_t pageSize,
                                                                     int32_t pageNo) {
  return call<ITMessageInfoResponse>(
      kMessageService, "getMessageList",
      {{"userId", userId}, {"isRead", ""}, {"pageNo", decimal(pageNo)}, {"pageSize", decimal(pageSize)}});
}

ITNearbyInviteCountResponse ITMessageInfoService::getMessageInfoNotReadCountWithUser(const std::string& userId) {
  return call<ITNearbyInviteCountResponse>(kMessageService, "getMessageListCount",
                                           {{"userId", userId}, {"isRead", "0"}});
}

ITBaseResponse ITMessageInfoService::changeIsReadAllWithUser(const Text& userId) {
  return call<ITBaseResponse>(kMessageService, "changeIsReadAll", {{"userId", userId}});
}

ITBaseResponse ITMessageInfoService::deleteMessageWithMessageId(const Text& messageId) {
  return call<ITBaseResponse>(kMessageService, "deleteMessage", {{"messageId", messageId}});
}

ITBaseResponse ITMessageInfoService::acceptLookRequestWithmessageId(const Text& messageId, const Text& isAccept) {
  return call<ITBaseResponse>(kMessageService, "acceptLookRequest", {{"messageId", messageId}, {"isAccept", isAccept}});
}

ITBaseResponse ITMessageInfoService::receiveApplicationWithapplicationId(const Text& applicationId,
                                                                         const Text& messageId, const Text& isAccept) {
  return call<ITBaseResponse>(kInviteService, "receiveApplication",
                              {{"applicationId", applicationId}, {"messageId", messageId}, {"isAccept", isAccept}});
}

ITBaseResponse ITMessageInfoService::receiveSalonApplicationWithapplicationId(const Text& applicationId,
                                                                              const Text& messageId,
                                                                              const Text& isAccept) {
  return call<ITBaseResponse>(kInviteService, "receiveSalonApplication",
                              {{"applicationId", applicationId}, {"messageId", messageId}, {"isAccept", isAccept}});
}

ITBaseResponse ITMessageInfoService::acceptCancelApplicationWithMessageId(const Text& messageId, const Text& isAccept) {
  return call<ITBaseResponse>(kInviteService, "acceptCancelApplication",
                              {{"messageId", messageId}, {"isAccept", isAccept}});
}

ITBaseResponse ITMessageInfoService::acceptInvitationSalonWithmessageId(const Text& messageId, const Text& isAccept) {
  return call<ITBaseResponse>(kInviteService, "acceptInvitationSalon",
                              {{"messageId", messageId}, {"isAccept", isAccept}});
}

ITBaseResponse ITMessageInfoService::acceptInvitationWithMessageId(const Text& messageId, const Text& isAccept,
                                                                   const Text& startTime, const Text& endTime,
                                                                   const Text& sellerId) {
  return call<ITBaseResponse>(kInviteService, "acceptInvitation",
                              {{"messageId", messageId},
                               {"isAccept", isAccept},
                               {"startTime", startTime},
                               {"endTime", endTime},
                               {"sellerId", sellerId}});
}
