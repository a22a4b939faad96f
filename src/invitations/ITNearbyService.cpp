#include "invitations/ITNearbyService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::decimal;

constexpr const char* kInviteService = "inviteService";

}  // namespace

ITSalonResponse ITNearbyService::nearbyListWithLatitude(const Text& latitude, const Text& longitude, int32_t satori,
                                                        const Text& code) {
  return call<ITSalonResponse>(
      kInviteService, "getVicinity",
      {{"latitude", latitude}, {"longitude", longitude}, {"satori", decimal(satori)}, {"code", code}});
}

ITNearbyInviteCountResponse ITNearbyService::nearbyoneDataListWithLatitude(const Text& latitude, const Text& longitude,
                                                                           int32_t satori, const Text& code) {
  return call<ITNearbyInviteCountResponse>(
      kInviteService, "getVicinitySatoriCount",
      {{"latitude", latitude}, {"longitude", longitude}, {"satori", decimal(satori)}, {"code", code}});
}

ITBaseResponse ITNearbyService::inviteSellerSignWithInviteId(const Text& inviteId, const Text& sellerId) {
  return call<ITBaseResponse>(kInviteService, "inviteSellerSign",
                              {{"inviteId", inviteId}, {"sellerId", sellerId}, {"userId", currentUserId()}});
}

ITBaseResponse ITNearbyService::inviteUserSignWithInviteId(const Text& inviteId, const Text& toId) {
  return call<ITBaseResponse>(kInviteService, "inviteUserSign",
                              {{"inviteId", inviteId}, {"toId", toId}, {"fromId", currentUserId()}});
}

ITSignInfoResp ITNearbyService::getInviteSignWithInviteId(const Text& inviteId) {
  return call<ITSignInfoResp>(kInviteService, "getInviteSign", {{"inviteId", inviteId}, {"userId", currentUserId()}});
}
