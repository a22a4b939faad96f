/*
 * Turns each invitation or seller request into a parameter set and hands it to call, together with
 * a service name and a method name, returning the typed response that call gives back. Publishing,
 * direct inviting, editing and salon publishing nest their fields under one "str" key and add the
 * current user's id from currentUserId at call time. List requests pass paging through decimal and
 * search text through stripped. No state is kept between calls, and each method makes exactly one
 * call.
 */
#include "invitations/ITInvitationService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::decimal;
using ITServiceCall::stripped;

// Every invitation method sends to this service; the seller and conference-room lookups send to
// "sellerService" instead.
constexpr const char* kInviteService = "inviteService";

}  // namespace

ITNearbyShopsResp ITInvitationService::getSellerListWithLatitude(const Text& latitude, const Text& longitude,
                                                                 int32_t pageSize, int32_t pageNo, const Text& keyword,
                                                                 const Text& code) {
  // Only keyword and code pass through stripped; latitude and longitude are sent as given.
  return call<ITNearbyShopsResp>("sellerService", "getSellerList",
                                 {{"latitude", latitude},
                                  {"longitude", longitude},
                                  {"pageSize", decimal(pageSize)},
                                  {"pageNo", decimal(pageNo)},
                                  {"keyword", stripped(keyword)},
                                  {"code", stripped(code)}});
}

ITBaseResultResp ITInvitationService::publishInviteWithUserId(
    const Text& type, const Text& inviteTitie, const Text& startTime, const Text& endTime, const Text& status,
    const Text& pattern, const Text& sellerId, const Text& demand, const Text& code, const Text& inviteCount,
    const Text& imageId, const Text& inviteType, const Text& allowBidding, const Text& bidEndTime) {
  // The user's id is never a parameter; it is read from currentUserId on each call. The other
  // fields are sent as given. Only this request carries allowBidding and bidEndTime.
  return call<ITBaseResultResp>(kInviteService, "publishInvite",
                                {{"str",
                                  {{"userId", currentUserId()},
                                   {"type", type},
                                   {"inviteTitie", inviteTitie},
                                   {"startTime", startTime},
                                   {"endTime", endTime},
                                   {"status", status},
                                   {"pattern", pattern},
                                   {"sellerId", sellerId},
                                   {"demand", demand},
                                   {"code", code},
                                   {"inviteCount", inviteCount},
                                   {"imageId", imageId},
                                   {"inviteType", inviteType},
                                   {"allowBidding", allowBidding},
                                   {"bidEndTime", bidEndTime}}}});
}

ITBaseResultResp ITInvitationService::directInviteWithUserId(const Text& type, const Text& inviteTitie,
                                                             const Text& startTime, const Text& endTime,
                                                             const Text& status, const Text& pattern,
                                                             const Text& sellerId, const Text& demand, const Text& toId,
                                                             const Text& inviteType, const Text& imageId) {
  // Same nested "str" form as publishInvite, but without code, inviteCount or the bidding fields.
  // The target toId sits beside "str" at the top level, not inside it.
  return call<ITBaseResultResp>(kInviteService, "directInvite",
                                {{"str",
                                  {{"userId", currentUserId()},
                                   {"type", type},
                                   {"inviteTitie", inviteTitie},
                                   {"startTime", startTime},
                                   {"endTime", endTime},
                                   {"status", status},
                                   {"pattern", pattern},
                                   {"sellerId", sellerId},
                                   {"demand", demand},
                                   {"inviteType", inviteType},
                                   {"imageId", imageId}}},
                                 {"toId", toId}});
}

ITBaseResultResp ITInvitationService::editInviteInfoWithId(const Text& inviteId, const Text& type,
                                                           const Text& inviteTitie, const Text& startTime,
                                                           const Text& endTime, const Text& status, const Text& pattern,
                                                           const Text& sellerId, const Text& demand, const Text& code,
                                                           const Text& inviteCount, const Text& imageId,
                                                           const Text& inviteType) {
  // The invitation's id goes inside "str" as "id", next to the current user's id. Unlike
  // publishInvite, no bidding fields are sent.
  return call<ITBaseResultResp>(kInviteService, "editInviteInfo",
                                {{"str",
                                  {{"id", inviteId},
                                   {"userId", currentUserId()},
                                   {"type", type},
                                   {"inviteTitie", inviteTitie},
                                   {"startTime", startTime},
                                   {"endTime", endTime},
                                   {"status", status},
                                   {"pattern", pattern},
                                   {"sellerId", sellerId},
                                   {"demand", demand},
                                   {"code", code},
                                   {"inviteCount", inviteCount},
                                   {"imageId", imageId},
                                   {"inviteType", inviteType}}}});
}

ITMyInviteInfoResp ITInvitationService::getMyInviteInfoWithUserId(const Text& userId, const Text& keyword,
                                                                  int32_t pageSize, int32_t pageNo) {
  // Here userId is a caller's parameter passed through stripped, like keyword, and is not read
  // from currentUserId.
  return call<ITMyInviteInfoResp>(kInviteService, "getMyInviteInfo",
                                  {{"userId", stripped(userId)},
                                   {"keyword", stripped(keyword)},
                                   {"pageSize", decimal(pageSize)},
                                   {"pageNo", decimal(pageNo)}});
}

ITMyInviteInfoResp ITInvitationService::getMyKeepAnAppointmentWithUserId(const Text& userId, const Text& keyword,
                                                                         int32_t pageSize, int32_t pageNo) {
  // Identical to getMyInviteInfo except for the method name, and it returns the same response
  // type.
  return call<ITMyInviteInfoResp>(kInviteService, "getMyKeepAnAppointment",
                                  {{"userId", stripped(userId)},
                                   {"keyword", stripped(keyword)},
                                   {"pageSize", decimal(pageSize)},
                                   {"pageNo", decimal(pageNo)}});
}

ITBaseResponse ITInvitationService::deleteInviteWithinviteId(const Text& inviteId) {
  // Flat parameters with no "str" wrapper: the invitation's id and the current user's id. The
  // result is the plain base response, not a result response.
  return call<ITBaseResponse>(kInviteService, "deleteInvite", {{"inviteId", inviteId}, {"userId", currentUserId()}});
}

ITBaseResultResp ITInvitationService::publishSalonInviteWithTimeID(const Text& timeId, const Text& sellerId,
                                                                   const Text& day, const Text& startTime,
                                                                   const Text& endTime, const Text& versionType,
                                                                   const Text& invitePassword) {
  // timeId is sent under the name "conferenceTimeId". The fields sit under "str" with the current
  // user's id, and none of them go through stripped.
  return call<ITBaseResultResp>(kInviteService, "publishSalonInvite",
                                {{"str",
                                  {{"userId", currentUserId()},
                                   {"sellerId", sellerId},
                                   {"day", day},
                                   {"conferenceTimeId", timeId},
                                   {"invitePassword", invitePassword},
                                   {"versionType", versionType},
                                   {"startTime", startTime},
                                   {"endTime", endTime}}}});
}

ITPlaceWithTimeValidResp ITInvitationService::getConferenceRoomListWithLatitude(const Text& latitude,
                                                                                const Text& longitude, int32_t pageSize,
                                                                                int32_t pageNo, const Text& keyword,
                                                                                const Text& code, const Text& day) {
  // Same search fields as getSellerList, with day added and sent unstripped.
  return call<ITPlaceWithTimeValidResp>("sellerService", "getConferenceRoomList",
                                        {{"latitude", latitude},
                                         {"longitude", longitude},
                                         {"pageSize", decimal(pageSize)},
                                         {"pageNo", decimal(pageNo)},
                                         {"keyword", stripped(keyword)},
                                         {"code", stripped(code)},
                                         {"day", day}});
}
