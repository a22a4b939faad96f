#pragma once
// The attendee's and the publisher's reads and decisions on one invitation: the attendable list, the details, the
// merchant details, the applications, accepting, cancelling; and every salon call: lists, details, joining,
// check-ins, the speaker auction, inviting, leaving, cancelling and the password. Stateless; each operation blocks
// for one exchange, so it runs only inside an executor task. A text argument that is nothing leaves its key out.
// Cancelling, the salon application and the salon calls that act on a salon for "the user" take the logged-in
// user's id from the login state, whatever the caller holds.

#include <cstdint>
#include <string_view>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "appointments/ITkeepanappointmentListResp.h"
#include "core/ITText.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"
#include "places/ITMerchantDetailsResponse.h"
#include "salons/ITSalonResponse.h"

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

  // Salons. allowBidding "true" lists the salons with a speaker.
  static ITSalonResponse getSalonNewestPublishWithlatitude(const Text& latitude, const Text& longitude,
                                                           const Text& code, const Text& keyword, int32_t pageSize,
                                                           int32_t pageNo, const Text& cellphone,
                                                           const Text& allowBidding);
  static ITSalonDetailResponse getSalonInviteInfoWithinviteId(const Text& inviteId, const Text& userId);
  // The reply's result is "true" when the user may publish a salon.
  static ITBaseResultResp validatePublishSalonInviteWithcellphone(const Text& cellphone);
  static ITBaseResponse participantsWithinviteId(const Text& inviteId, const Text& userId);
  static ITSalonResponse getMySalonInviteWithuserId(const Text& userId, const Text& keyword, int32_t pageSize,
                                                    int32_t pageNo);
  // Check-in at the venue whose merchant id the scanned code holds; always for the logged-in user (`userId` is not
  // sent). The reply's result is the minutes the user is late, or empty.
  static ITBaseResultResp salonInviteSellerSignWithInviteId(const Text& inviteId, const Text& sellerId,
                                                            const Text& userId);
  // The reply's result is the server's time, "yyyy-MM-dd HH:mm:ss".
  static ITBaseResultResp getSysdateTime();
  // bidPrice: the increment in yuan; currentPrice: the highest bid the client knows. Refusals "BID_TOO_LOW" (its
  // msg is the current highest bid) and "TOO_LITTLE_BALANCE".
  static ITBaseResultResp salonBiddingWithuserId(const Text& userId, const Text& inviteId, const Text& bidPrice,
                                                 const Text& currentPrice);
  static ITBaseResponse cancelSalonInviteWithinviteId(const Text& inviteId);
  // beInvitedUser: the invited users as the inviting page joins them. `invitation` for a salon with a speaker,
  // `invitationSalon` for one without.
  static ITBaseResponse invitationWithinviteId(const Text& inviteId, const Text& beInvitedUser);
  static ITBaseResponse invitationSalonWithinviteId(const Text& inviteId, const Text& beInvitedUser);
  static ITBaseResponse bowOutSalonInviteWithinviteId(const Text& inviteId);
  static ITBaseResponse salonInviteEndSignWithsellerId(const Text& sellerId, const Text& inviteId);
  static ITSalonResponse getBidPriceTopWithcode(const Text& code, int32_t pageSize, int32_t pageNo);

  // The server method the list asks: methodName when it is a sort of the bundle's list, else kDefaultListMethod.
  static std::string listMethod(const Text& methodName);
};
