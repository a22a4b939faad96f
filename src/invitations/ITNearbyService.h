#pragma once
// The invitations near a position (a list and a count, for the nearby map) and the on-site sign-in. Stateless; each
// operation blocks for one exchange, so it runs only inside an executor task. A text argument that is nothing leaves
// its key out. The sign-in operations act for the logged-in user, whose id they take from the login state.

#include <cstdint>

#include "core/ITText.h"
#include "invitations/ITNearbyInviteCountResponse.h"
#include "invitations/ITSignInfoResp.h"
#include "net/ITBaseResponse.h"
#include "salons/ITSalonResponse.h"

class ITNearbyService {
 public:
  static ITSalonResponse nearbyListWithLatitude(const Text& latitude, const Text& longitude, int32_t satori,
                                                const Text& code);
  static ITNearbyInviteCountResponse nearbyoneDataListWithLatitude(const Text& latitude, const Text& longitude,
                                                                   int32_t satori, const Text& code);
  // sellerId: the place's code as scanned.
  static ITBaseResponse inviteSellerSignWithInviteId(const Text& inviteId, const Text& sellerId);
  // toId: the partner's code as scanned.
  static ITBaseResponse inviteUserSignWithInviteId(const Text& inviteId, const Text& toId);
  static ITSignInfoResp getInviteSignWithInviteId(const Text& inviteId);
};
