#pragma once
// The demo server's message centre: the calls of "messageService" (the list, the unread count, marking all read,
// deleting, the answer to a look request and the look request itself) and the answers of "inviteService" to the
// requests a message carries (a salon application, a cancellation, a salon invitation, a direct invitation).
// Messages of every type and answer state are seeded relative to the server's clock; the parts whose actions leave
// someone a message (an application, a salon application, a salon invitation, a direct invitation) put it in through
// sendMessage. Every call reads or answers only the caller's own messages, each in the state messageStatus reads
// from the record it concerns, so that the answer to one message of a direct invitation answers every message of it.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace demo {

class ApiServer;
class WorldStore;

// The service itself as a sender, and the name its messages carry.
inline constexpr const char* kSystemSenderId = "68317832-b4a6-9d3d-56b3-bc7e02aaf3a3";
inline constexpr const char* kSystemSenderName = "Velomi";
// The seeded user with messages of every type and state, more than two pages of them.
inline constexpr const char* kMessagesUser = "u-1001";

void addMessageService(ApiServer& api, WorldStore& world);

// Leaves the addressee ("toId") a new unread message: the given members ("type", "fromId", "content", "inviteId",
// "appointmentId", "invitePublisher", the proposed "startTime", "endTime", "sellerId") with a new id, the time of
// now and, for a request that waits for an answer, the status "audit". Under the world's call lock.
void sendMessage(WorldStore& world, const nlohmann::json& message);
// The messages of `type` about the application, read once it was answered wherever the answer was given; the answer
// itself stays in the application, where messageStatus reads it. Under the world's call lock.
void settleMessages(WorldStore& world, const std::string& type, const std::string& appointmentId);
// The messages of the direct invitation, read once it settled without an answer (messageStatus reads how). Under the
// world's call lock.
void settleInvitationMessages(WorldStore& world, const std::string& inviteId);
// Where the request a message carries stands, read from the record it concerns whenever the message is read (its
// list, an answer to it), never a copy kept in the message: an application's message follows the application, a
// direct invitation's the invitation, a salon invitation waits until it is answered or its salon settles it (called
// off, begun, or joined by the invitee some other way); a look request and a request to cancel hold their own answer,
// and a request to cancel waits only while its application may be withdrawn (mayWithdraw).
// The words are those of the records: "audit" while it waits, "accepted", "fails" (turned down by the addressee),
// "invalid" (no longer to be answered), "cancel" (called off); "" for news.
std::string messageStatus(const WorldStore& world, const nlohmann::json& message);

}  // namespace demo
