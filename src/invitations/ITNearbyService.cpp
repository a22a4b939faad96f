/*
 * Each operation is one blocking call to the invite service: a method name and a key-to-text map,
 * with numbers sent as decimal text. The two area queries send the same four keys. Each sign-in
 * operation, and the sign-in lookup, adds the logged-in user, under "userId" or under "fromId".
 */
#include "invitations/ITNearbyService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::decimal;

constexpr const char* kNearbyInviteService = "inviteService";

}  // namespace

ITSalonResponse ITNearbyService::nearbyListWithLatitude(const Text& latitude, const Text& longitude, int32_t satori,
                                                        const Text& code) {
  // The list and the count take identical arguments, so a count always describes the same query as
  // its list.
  return call<ITSalonResponse>(
      kNearbyInviteService, "getVicinity",
      {{"latitude", latitude}, {"longitude", longitude}, {"satori", decimal(satori)}, {"code", code}});
}

ITNearbyInviteCountResponse ITNearbyService::nearbyoneDataListWithLatitude(const Text& latitude, const Text& longitude,
                                                                           int32_t satori, const Text& code) {
  return call<ITNearbyInviteCountResponse>(
      kNearbyInviteService, "getVicinitySatoriCount",
      {{"latitude", latitude}, {"longitude", longitude}, {"satori", decimal(satori)}, {"code", code}});
}

ITBaseResponse ITNearbyService::inviteSellerSignWithInviteId(const Text& inviteId, const Text& sellerId) {
  // The caller is sent as "userId", next to the place's scanned code.
  return call<ITBaseResponse>(kNearbyInviteService, "inviteSellerSign",
                              {{"inviteId", inviteId}, {"sellerId", sellerId}, {"userId", currentUserId()}});
}

ITBaseResponse ITNearbyService::inviteUserSignWithInviteId(const Text& inviteId, const Text& toId) {
  // The direction is scanner to scanned: the scanned partner goes as "toId" and the caller as
  // "fromId".
  return call<ITBaseResponse>(kNearbyInviteService, "inviteUserSign",
                              {{"inviteId", inviteId}, {"toId", toId}, {"fromId", currentUserId()}});
}

ITSignInfoResp ITNearbyService::getInviteSignWithInviteId(const Text& inviteId) {
  // Its reply carries the parts already signed, each with a type ("SELLER" or "USER"), and the
  // partners still waiting to be scanned.
  return call<ITSignInfoResp>(kNearbyInviteService, "getInviteSign",
                              {{"inviteId", inviteId}, {"userId", currentUserId()}});
}
