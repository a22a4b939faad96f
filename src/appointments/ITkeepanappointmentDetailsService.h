#pragma once
// The attendee's and the publisher's reads and decisions on one invitation: the attendable list, the details, the
// merchant details, the applications, accepting, cancelling, and the two salon calls of the password and the
// application. Stateless; each operation blocks for one exchange, so it runs only inside an executor task. A text
// argument that is nothing leaves its key out. Cancelling and the salon application act for the logged-in user,
// whose id the operations take from the login state.

#include <cstdint>
#include <string_view>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "appointments/ITkeepanappointmentListResp.h"
#include "core/ITText.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"
#include "places/ITMerchantDetailsResponse.h"

class ITkeepanappointmentDetailsService {
 public:
  // The sort order every list falls back to.
  static constexpr const char* kDefaultListMethod = "getNewestPublish";
  // What receiveApplication sends as `isAccept` when the publisher accepts on the applications page: the literal
  // word the server expects from that page (the message centre sends "true" of its own).
  static constexpr const char* kAcceptFromApplications = "isAccept";
  // The refusal of a details read for an invitation the server does not know (deleted, or a wrong id).
  static constexpr std::string_view kInviteNotExist = "INVITE_NOT_EXIST";

  // methodName: the `value` of the chosen row of the bundle's "sorts.plist"; any name that is not one of them, or
  // not plain letters, falls back to kDefaultListMethod. The demands are requirement ids of one group joined by ";".
  static ITkeepanappointmentListResp keepanappointmentListWithLatitude(
      const Text& latitude, const Text& longitude, const Text& keyword, const Text& type, const Text& pattern,
      int32_t pageSize, int32_t pageNo, const Text& code, const Text& methodName, const Text& userId,
      const Text& sexDemand, const Text& ageDemand, const Text& educationDemand, const Text& fixedassetsDemand);
  static ITkeepanappointmentDetailsResp keepanappointmentDetailsWithinviteId(const Text& inviteId, const Text& userId);
  static ITkeepanappointmentDetailsResp InviteDetailsWithinviteId(const Text& inviteId);
  static ITMerchantDetailsResponse merchantDetailsWithsellerId(const Text& sellerId);
  static ITMerchantDetailsResponse getConferenceRoomWithsellerId(const Text& sellerId);
  // status: application states joined by ";", empty for all.
  static ITinviteApplyforResponse inviteapplyforWithinviteId(const Text& inviteId, int32_t pageSize, int32_t pageNo,
                                                             const Text& status);
  // messageId nothing goes as an empty text.
  static ITBaseResponse invitationtoapplyforWithapplicationId(const Text& applicationId, const Text& messageId,
                                                              const Text& isAccept);
  static ITBaseResponse cancellationOfApplicationWithinviteId(const Text& inviteId);
  // The reply's result is "true" when the password is right.
  static ITBaseResultResp validateSalonPasswordWithinviteId(const Text& inviteId, const Text& invitePassword);
  static ITBaseResponse applyForSalonAppointmentWithinviteId(const Text& inviteId, const Text& content);

  // The server method the list asks: methodName when it is a sort of the bundle's list, else kDefaultListMethod.
  static std::string listMethod(const Text& methodName);
};
