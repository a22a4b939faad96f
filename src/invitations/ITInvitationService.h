#pragma once
// The server calls that create, edit, list and delete invitations, and the merchant list of the meeting-place
// pickers. Stateless; each operation blocks for one exchange, so it runs only inside an executor task. A text
// argument that is nothing leaves its key out of the request. Publishing, editing and deleting act for the
// logged-in user, whose id the operations take from the login state themselves. The venues of salon publishing
// with their conference rooms' time slots are asked here too.

#include <cstdint>

#include "core/ITText.h"
#include "invitations/ITMyInviteInfoResp.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"
#include "places/ITNearbyShopsResp.h"
#include "salons/ITPlaceWithTimeValidResp.h"

class ITInvitationService {
 public:
  static ITNearbyShopsResp getSellerListWithLatitude(const Text& latitude, const Text& longitude, int32_t pageSize,
                                                     int32_t pageNo, const Text& keyword, const Text& code);
  // The reply's result is the new invitation's id.
  static ITBaseResultResp publishInviteWithUserId(const Text& type, const Text& inviteTitie, const Text& startTime,
                                                  const Text& endTime, const Text& status, const Text& pattern,
                                                  const Text& sellerId, const Text& demand, const Text& code,
                                                  const Text& inviteCount, const Text& imageId, const Text& inviteType,
                                                  const Text& allowBidding, const Text& bidEndTime);
  // toId: the user invited.
  static ITBaseResultResp directInviteWithUserId(const Text& type, const Text& inviteTitie, const Text& startTime,
                                                 const Text& endTime, const Text& status, const Text& pattern,
                                                 const Text& sellerId, const Text& demand, const Text& toId,
                                                 const Text& inviteType, const Text& imageId);
  static ITBaseResultResp editInviteInfoWithId(const Text& inviteId, const Text& type, const Text& inviteTitie,
                                               const Text& startTime, const Text& endTime, const Text& status,
                                               const Text& pattern, const Text& sellerId, const Text& demand,
                                               const Text& code, const Text& inviteCount, const Text& imageId,
                                               const Text& inviteType);
  static ITMyInviteInfoResp getMyInviteInfoWithUserId(const Text& userId, const Text& keyword, int32_t pageSize,
                                                      int32_t pageNo);
  static ITMyInviteInfoResp getMyKeepAnAppointmentWithUserId(const Text& userId, const Text& keyword, int32_t pageSize,
                                                             int32_t pageNo);
  static ITBaseResponse deleteInviteWithinviteId(const Text& inviteId);
  // timeId: the chosen time slot of the venue.
  static ITBaseResultResp publishSalonInviteWithTimeID(const Text& timeId, const Text& sellerId, const Text& day,
                                                       const Text& startTime, const Text& endTime,
                                                       const Text& versionType, const Text& invitePassword);
  // The venues with a conference room near the position (nothing leaves latitude or longitude out), with the time
  // slots of the day "yyyy-MM-dd".
  static ITPlaceWithTimeValidResp getConferenceRoomListWithLatitude(const Text& latitude, const Text& longitude,
                                                                    int32_t pageSize, int32_t pageNo,
                                                                    const Text& keyword, const Text& code,
                                                                    const Text& day);
};
