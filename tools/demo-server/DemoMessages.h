#pragma once
// The demo server's message centre: the calls of "messageService" (the list, the unread count, marking all read,
// deleting, the answer to a look request and the look request itself) and the answers of "inviteService" to the
// requests a message carries (a salon application, a cancellation, a salon invitation, a direct invitation).
// Messages of every type and answer state are seeded relative to the server's clock; the parts whose actions leave
// someone a message (an application, a salon application, a salon invitation, a direct invitation) put it in through
// sendMessage. Every call reads or answers only the caller's own messages. The answer to one message of a direct
// invitation answers every message of it still waiting.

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
// The messages of `type` about the application, answered wherever the answer was given: "accepted" or "fails",
// and read. Under the world's call lock.
void settleMessages(WorldStore& world, const std::string& type, const std::string& appointmentId, bool accepted);

}  // namespace demo
