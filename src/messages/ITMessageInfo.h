#pragma once
// One message of the message centre, addressed to the logged-in user, and the words its type and answer state take
// on the wire. A property bag filled from a list reply; main thread once a page holds it.

#include <string>
#include <string_view>

#include "accounts/ITUser.h"
#include "net/ITBaseModel.h"

struct ITMessageInfo : ITBaseModel {
  std::string messageId;  // "id" on the wire: the key of every operation on one message
  std::string fromId;
  std::string toId;
  std::string type;
  std::string isRead;  // "0" unread, "1" read
  std::string content;
  std::string status;  // "audit", "accepted", "fails"; "invalid" or "cancel" when what it concerns settled it
  std::string time;
  ITUser fromUser;
  std::string appointmentId;
  std::string inviteId;
  std::string invitePublisher;
  std::string startUser;
  std::string startTime;
  std::string endTime;
  std::string sellerId;

  static const ITModelTable& table();
};

namespace messages {

// The type words.
inline constexpr std::string_view kRequestAppointment = "RequestAppointment";
inline constexpr std::string_view kRequestLookInformation = "RequestLookInformation";
inline constexpr std::string_view kInvitation = "Invitation";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kRequestSalonAppointment = "RequestSalonAppointment";
inline constexpr std::string_view kInvitationSalon = "InvitationSalon";
inline constexpr std::string_view kAuction = "Auction";
inline constexpr std::string_view kMoney = "Money";
inline constexpr std::string_view kCancelSalon = "CancelSalon";

// The answer states of a request.
inline constexpr std::string_view kStatusAudit = "audit";
inline constexpr std::string_view kStatusAccepted = "accepted";
inline constexpr std::string_view kStatusFails = "fails";

// The service itself as a sender: its id, and the name its system messages carry.
inline constexpr std::string_view kSystemSenderId = "68317832-b4a6-9d3d-56b3-bc7e02aaf3a3";
inline constexpr std::string_view kSystemSenderName = "Velomi";

// "isAccept" of an answer: a yes, and a no, which the server reads from the empty text.
inline constexpr const char* kAccept = "true";
inline constexpr const char* kRefuse = "";

}  // namespace messages
