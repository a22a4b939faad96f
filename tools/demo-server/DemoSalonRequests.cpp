/*
 * Builds the message a salon application leaves. It goes from the applicant to the salon's
 * publisher (its userId), is tied to the salon by inviteId, unread, and in state "audit".
 */
#include "DemoSalonRequests.h"

#include <nlohmann/json.hpp>

#include "DemoWire.h"
#include "WorldStore.h"

namespace demo {

void addSalonRequestMessage(WorldStore& world, const nlohmann::json& salon, const std::string& applicant,
                            const std::string& content) {
  // An unknown applicant still gets his message, with an empty fromUser object in place of his
  // public profile.
  nlohmann::json from = world.find("users", "userId", applicant);
  world.put("messages", "id",
            {{"id", world.newId("msg")},
             {"fromId", applicant},
             {"toId", salon.value("userId", "")},
             {"type", kRequestSalonAppointment},
             {"inviteId", salon.value("id", "")},
             {"isRead", "0"},
             {"status", "audit"},
             {"content", content},
             {"time", now()},
             {"fromUser", from.is_object() ? publicUser(from) : nlohmann::json::object()}});
}

}  // namespace demo
