#pragma once
// The events of the road from a push to the badge, named once, with the readers of their payloads: what the
// application delegate and the pages hand to the push router (ITMessageNotificationManager), and what the router
// posts for the unread badge, the message list and the salon pages. Whoever posts or observes one of them takes its
// name and reads its payload here, so that the road can be followed from this file. Main thread only.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace messages {

// Handed to the router, which alone observes it: a push (its payload, "aps" marked with kPushStatus) or a badge
// event (badgeEvent below).
inline constexpr const char* kMessageInfoEvent = "tTNotificationMessageInfo";

// Posted by the router. The unread count is now badgeOf(payload).
inline constexpr const char* kAddBadgeEvent = "tTNotificationAddbadgeValue";
// One message was read (no payload).
inline constexpr const char* kDeleteBadgeEvent = "tTNotificationDeletebadgeValue";
// Every message was read (no payload).
inline constexpr const char* kResetBadgeEvent = "tTNotificationResetbadgeValue";
// A push for the user came: the message list reloads.
inline constexpr const char* kMessageInfoLoadEvent = "MessageInfoLoad";
// A push that moves a salon (its type is one isSalonPush accepts): the salon's page re-reads it when
// inviteIdOf(payload) is its salon.
inline constexpr const char* kAuctionEvent = "Auction";

// The "status" in the "aps" of what is handed to the router.
inline constexpr const char* kPushStatus = "IT_PUSHMESSAGE_STATUS_PUSH";
inline constexpr const char* kAddStatus = "IT_PUSHMESSAGE_STATUS_ADD";
inline constexpr const char* kDeleteStatus = "IT_PUSHMESSAGE_STATUS_DELETE";
inline constexpr const char* kResetStatus = "IT_PUSHMESSAGE_STATUS_RESET";

// A badge event for the router: {"aps": {"status": status}}, with the unread count as "badge" when one is given.
nlohmann::json badgeEvent(const char* status, const std::optional<std::string>& badge = std::nullopt);

// A member of the payload read as text: strings as they are, numbers in decimal, anything else (or none) empty.
std::string textOf(const nlohmann::json& payload, const char* key);
// The "status" of the payload's "aps", as text; empty when there is none.
std::string statusOf(const nlohmann::json& payload);
// The unread count of an add-badge event ("badge" of "aps": a whole number from 0 to the int32_t maximum, as a
// number or as text); 0 when there is none, or when it is out of that range, fractional or no number.
int64_t badgeOf(const nlohmann::json& payload);
// Whether a push of this "type" moves a salon (and so is posted as kAuctionEvent too).
bool isSalonPush(const std::string& type);
// The salon of an auction event: its "inviteId" when that is a text.
std::optional<std::string> inviteIdOf(const nlohmann::json& payload);

}  // namespace messages
