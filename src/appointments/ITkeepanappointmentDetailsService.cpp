/*
 * Implements every static call of the details service by pairing a server method name with a
 * key/value parameter list and passing both to ITServiceCall::call, which returns the typed reply.
 * Most calls go to the invite service and the merchant reads go to "sellerService". A few calls
 * pass a reply filter as a fourth argument. Nothing is cached between calls. The only step beyond
 * building parameters is choosing the list's method name, which is checked against the bundle's
 * "sorts.plist" before it is used.
 */
#include "appointments/ITkeepanappointmentDetailsService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ITServiceCall.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Plist.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::decimal;
using ITServiceCall::refusedBlank;
using ITServiceCall::replyTrimmed;
using ITServiceCall::replyWithoutBlanks;
using ITServiceCall::stripped;
using ITServiceCall::userText;

// The service name shared by every call here except the two merchant reads.
constexpr const char* kInviteService = "inviteService";

// True only for a non-empty run of ASCII letters, so a name with a digit, underscore, dot or
// slash, such as "get/x", never reaches the bundle check. The empty test is needed because all_of
// over an empty range is true.
bool isPlainLetters(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The method names of the bundle's sort list; read on each list request, which is rare and blocks anyway.
bool isBundleSort(std::string_view name) {
  // With no such resource in the bundle, no name is accepted, and every list request uses the
  // default method.
  auto path = plat::Application::current().bundle().pathForResource("sorts.plist", "");
  if (!path) return false;
  // An unreadable plist, or one whose root is not an array, rejects the name.
  auto rows = plat::readPlist(*path);
  if (!rows || !rows->is_array()) return false;
  // A row matches only when it is an object whose "value" is a string equal to the name. Rows of
  // any other shape are skipped, not treated as errors.
  return std::any_of(rows->begin(), rows->end(), [name](const nlohmann::json& row) {
    auto value = row.find("value");
    return row.is_object() && value != row.end() && value->is_string() && value->get<std::string>() == name;
  });
}

}  // namespace

// The checks run cheapest first: nothing, then the letters test, then the plist read, so the file
// is read only for a plausible name. For example, "getHotPublish" passes the letters test but
// falls back to kDefaultListMethod unless a plist row carries that value.
std::string ITkeepanappointmentDetailsService::listMethod(const Text& methodName) {
  // A method name goes into the request's address: never free text.
  if (methodName && isPlainLetters(*methodName) && isBundleSort(*methodName)) return *methodName;
  // Also covers a nothing methodName, so the address always carries a known method.
  return kDefaultListMethod;
}

// The attendable list. Its method comes from listMethod instead of being fixed, and its page
// numbers go as decimal text.
ITkeepanappointmentListResp ITkeepanappointmentDetailsService::keepanappointmentListWithLatitude(
    const Text& latitude, const Text& longitude, const Text& keyword, const Text& type, const Text& pattern,
    int32_t pageSize, int32_t pageNo, const Text& code, const Text& methodName, const Text& userId,
    const Text& sexDemand, const Text& ageDemand, const Text& educationDemand, const Text& fixedassetsDemand) {
  // Only userId passes through stripped; the coordinates, keyword and demand texts go as the
  // caller gives them.
  return call<ITkeepanappointmentListResp>(kInviteService, listMethod(methodName),
                                           {{"latitude", latitude},
                                            {"longitude", longitude},
                                            {"keyword", keyword},
                                            {"type", type},
                                            {"pattern", pattern},
                                            {"userId", stripped(userId)},
                                            {"pageNo", decimal(pageNo)},
                                            {"pageSize", decimal(pageSize)},
                                            {"code", code},
                                            {"sexDemand", sexDemand},
                                            {"ageDemand", ageDemand},
                                            {"educationDemand", educationDemand},
                                            {"fixedassetsDemand", fixedassetsDemand}});
}

// The attendee's view of the invitation, read with the viewer's id so the reply can reflect that
// user's state.
ITkeepanappointmentDetailsResp ITkeepanappointmentDetailsService::keepanappointmentDetailsWithinviteId(
    const Text& inviteId, const Text& userId) {
  return call<ITkeepanappointmentDetailsResp>(kInviteService, "getKeepAnAppointmentInfo",
                                              {{"inviteId", inviteId}, {"userId", userId}});
}

// The same reply type as the attendee's read, but the request carries no user id.
ITkeepanappointmentDetailsResp ITkeepanappointmentDetailsService::InviteDetailsWithinviteId(const Text& inviteId) {
  return call<ITkeepanappointmentDetailsResp>(kInviteService, "getInviteInfo", {{"inviteId", inviteId}});
}

// Both merchant reads take the same seller id and reply type; only the server method differs.
ITMerchantDetailsResponse ITkeepanappointmentDetailsService::merchantDetailsWithsellerId(const Text& sellerId) {
  return call<ITMerchantDetailsResponse>("sellerService", "getSeller", {{"sellerId", sellerId}});
}

// The conference-room read of a seller, answered in the merchant-details reply type.
ITMerchantDetailsResponse ITkeepanappointmentDetailsService::getConferenceRoomWithsellerId(const Text& sellerId) {
  return call<ITMerchantDetailsResponse>("sellerService", "getConferenceRoom", {{"sellerId", sellerId}});
}

// Pages through the invitation's applications, optionally filtered by the status text.
ITinviteApplyforResponse ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(const Text& inviteId,
                                                                                       int32_t pageSize, int32_t pageNo,
                                                                                       const Text& status) {
  return call<ITinviteApplyforResponse>(
      kInviteService, "getKeepAnAppointmentList",
      {{"inviteId", inviteId}, {"status", status}, {"pageNo", decimal(pageNo)}, {"pageSize", decimal(pageSize)}});
}

ITBaseResponse ITkeepanappointmentDetailsService::invitationtoapplyforWithapplicationId(const Text& applicationId,
                                                                                        const Text& messageId,
                                                                                        const Text& isAccept) {
  // messageId is the only argument turned into an empty text with value_or, so the key is always
  // present even when the caller has no message.
  return call<ITBaseResponse>(
      kInviteService, "receiveApplication",
      {{"applicationId", applicationId}, {"messageId", messageId.value_or("")}, {"isAccept", isAccept}});
}

// Cancels the logged-in user's own application, so only the invitation id comes from the caller.
ITBaseResponse ITkeepanappointmentDetailsService::cancellationOfApplicationWithinviteId(const Text& inviteId) {
  // The user id comes from currentUserId rather than a parameter, so the call always acts for the
  // logged-in user.
  return call<ITBaseResponse>(kInviteService, "cancellationOfApplication",
                              {{"inviteId", inviteId}, {"userId", currentUserId()}});
}

ITBaseResultResp ITkeepanappointmentDetailsService::validateSalonPasswordWithinviteId(const Text& inviteId,
                                                                                      const Text& invitePassword) {
  // Only the invitation id and the entered password are sent; no user id goes with them.
  return call<ITBaseResultResp>(kInviteService, "validateSalonPassword",
                                {{"inviteId", inviteId}, {"invitePassword", invitePassword}});
}

ITBaseResponse ITkeepanappointmentDetailsService::applyForSalonAppointmentWithinviteId(const Text& inviteId,
                                                                                       const Text& content) {
  // The content first passes through userText. When that yields nothing, no request goes out and
  // the refusedBlank reply is returned instead.
  Text text = userText(content);
  if (!text) return refusedBlank<ITBaseResponse>();
  return call<ITBaseResponse>(kInviteService, "applyForSalonAppointment",
                              {{"inviteId", inviteId}, {"userId", currentUserId()}, {"content", text}});
}

ITSalonResponse ITkeepanappointmentDetailsService::getSalonNewestPublishWithlatitude(
    const Text& latitude, const Text& longitude, const Text& code, const Text& keyword, int32_t pageSize,
    int32_t pageNo, const Text& cellphone, const Text& allowBidding) {
  // The page numbers go as decimal text, as in the other list calls; the remaining texts are sent
  // unchanged.
  return call<ITSalonResponse>(kInviteService, "getSalonNewestPublish",
                               {{"latitude", latitude},
                                {"longitude", longitude},
                                {"code", code},
                                {"keyword", keyword},
                                {"cellphone", cellphone},
                                {"allowBidding", allowBidding},
                                {"pageNo", decimal(pageNo)},
                                {"pageSize", decimal(pageSize)}});
}

// The salon's details for the given viewer, read into the salon detail reply type.
ITSalonDetailResponse ITkeepanappointmentDetailsService::getSalonInviteInfoWithinviteId(const Text& inviteId,
                                                                                        const Text& userId) {
  return call<ITSalonDetailResponse>(kInviteService, "getSalonInviteInfo",
                                     {{"inviteId", inviteId}, {"userId", userId}});
}

ITBaseResultResp ITkeepanappointmentDetailsService::validatePublishSalonInviteWithcellphone(const Text& cellphone) {
  // Asks only by cellphone; no user id is sent.
  return call<ITBaseResultResp>(kInviteService, "validatePublishSalonInvite", {{"cellphone", cellphone}});
}

ITBaseResponse ITkeepanappointmentDetailsService::participantsWithinviteId(const Text& inviteId, const Text& userId) {
  // Sends the caller's userId as given, unlike the salon calls that read the login state.
  return call<ITBaseResponse>(kInviteService, "participants", {{"inviteId", inviteId}, {"userId", userId}});
}

// Lists salons for the given user id, filtered by keyword and paged like the other lists.
ITSalonResponse ITkeepanappointmentDetailsService::getMySalonInviteWithuserId(const Text& userId, const Text& keyword,
                                                                              int32_t pageSize, int32_t pageNo) {
  return call<ITSalonResponse>(
      kInviteService, "getMySalonInvite",
      {{"userId", userId}, {"keyword", keyword}, {"pageNo", decimal(pageNo)}, {"pageSize", decimal(pageSize)}});
}

// The third parameter is unnamed and never read; the logged-in user's id is sent in its place.
ITBaseResultResp ITkeepanappointmentDetailsService::salonInviteSellerSignWithInviteId(const Text& inviteId,
                                                                                      const Text& sellerId,
                                                                                      const Text&) {
  // replyWithoutBlanks is passed as the reply filter for this call's result.
  return call<ITBaseResultResp>(kInviteService, "salonInviteSellerSign",
                                {{"inviteId", inviteId}, {"sellerId", sellerId}, {"userId", currentUserId()}},
                                replyWithoutBlanks);
}

// Takes no arguments and sends an empty parameter list.
ITBaseResultResp ITkeepanappointmentDetailsService::getSysdateTime() {
  // The empty parameter list means the request carries no keys; replyTrimmed is applied to the
  // reply.
  return call<ITBaseResultResp>(kInviteService, "getSysdateTime", {}, replyTrimmed);
}

ITBaseResultResp ITkeepanappointmentDetailsService::salonBiddingWithuserId(const Text& userId, const Text& inviteId,
                                                                           const Text& bidPrice,
                                                                           const Text& currentPrice) {
  // userId is sent as given by the caller, not read from the login state. The reply passes through
  // replyTrimmed like the time read.
  return call<ITBaseResultResp>(
      kInviteService, "salonBidding",
      {{"userId", userId}, {"inviteId", inviteId}, {"bidPrice", bidPrice}, {"currentPrice", currentPrice}},
      replyTrimmed);
}

ITBaseResponse ITkeepanappointmentDetailsService::cancelSalonInviteWithinviteId(const Text& inviteId) {
  // Acts for the logged-in user via currentUserId.
  return call<ITBaseResponse>(kInviteService, "cancelSalonInvite",
                              {{"inviteId", inviteId}, {"userId", currentUserId()}});
}

ITBaseResponse ITkeepanappointmentDetailsService::invitationWithinviteId(const Text& inviteId,
                                                                         const Text& beInvitedUser) {
  // Same parameters as the salon variant below; only the server method name differs.
  return call<ITBaseResponse>(kInviteService, "invitation",
                              {{"inviteId", inviteId}, {"userId", currentUserId()}, {"beInvitedUser", beInvitedUser}});
}

ITBaseResponse ITkeepanappointmentDetailsService::invitationSalonWithinviteId(const Text& inviteId,
                                                                              const Text& beInvitedUser) {
  // The variant for a salon without a speaker, sent under "invitationSalon".
  return call<ITBaseResponse>(kInviteService, "invitationSalon",
                              {{"inviteId", inviteId}, {"userId", currentUserId()}, {"beInvitedUser", beInvitedUser}});
}

ITBaseResponse ITkeepanappointmentDetailsService::bowOutSalonInviteWithinviteId(const Text& inviteId) {
  // The server method is "bowOutSalon", shorter than the function's name.
  return call<ITBaseResponse>(kInviteService, "bowOutSalon", {{"inviteId", inviteId}, {"userId", currentUserId()}});
}

ITBaseResponse ITkeepanappointmentDetailsService::salonInviteEndSignWithsellerId(const Text& sellerId,
                                                                                 const Text& inviteId) {
  // The signature takes sellerId first, but the keys are named, so their order in the list does
  // not matter.
  return call<ITBaseResponse>(kInviteService, "salonInviteEndSign",
                              {{"inviteId", inviteId}, {"sellerId", sellerId}, {"userId", currentUserId()}});
}

ITSalonResponse ITkeepanappointmentDetailsService::getBidPriceTopWithcode(const Text& code, int32_t pageSize,
                                                                          int32_t pageNo) {
  // Pages the bid ranking by code, with no user id sent.
  return call<ITSalonResponse>(kInviteService, "getBidPriceTop",
                               {{"code", code}, {"pageNo", decimal(pageNo)}, {"pageSize", decimal(pageSize)}});
}
