/*
 * Builds the badge events handed to the push router and reads the parts of a push or badge payload
 * that the router and the pages need. Each reader first checks that the payload is an object
 * holding the member it wants, and answers empty text, 0 or nothing when the shape differs, so a
 * malformed push reads as if the member were absent.
 */
#include "messages/MessageEvents.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "messages/ITMessageInfo.h"
#include "platform/foundation/TextValue.h"

namespace messages {

nlohmann::json badgeEvent(const char* status, const std::optional<std::string>& badge) {
  nlohmann::json aps = {{"status", status}};
  if (badge) aps["badge"] = *badge;
  return {{"aps", aps}};
}

// Unsigned is tested before integer because a nlohmann unsigned number also passes
// is_number_integer, and reading it as int64_t would wrap values above the int64_t maximum; a
// decimal falls through to dump, so 1.5 gives "1.5".
std::string textOf(const nlohmann::json& payload, const char* key) {
  if (!payload.is_object()) return "";
  auto it = payload.find(key);
  if (it == payload.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  if (it->is_number()) return it->dump();
  return "";
}

std::string statusOf(const nlohmann::json& payload) {
  if (!payload.is_object()) return "";
  auto aps = payload.find("aps");
  return aps == payload.end() ? "" : textOf(*aps, "status");
}

// Every missing level answers 0, so a badge event built by badgeEvent without a count reads as a
// count of 0.
int64_t badgeOf(const nlohmann::json& payload) {
  if (!payload.is_object()) return 0;
  auto aps = payload.find("aps");
  if (aps == payload.end() || !aps->is_object()) return 0;
  auto it = aps->find("badge");
  if (it == aps->end()) return 0;
  // A count the icon can show; anything else from the push is no count.
  return plat::jsonWholeNumber(*it, 0, std::numeric_limits<int32_t>::max()).value_or(0);
}

bool isSalonPush(const std::string& type) {
  return type == kAuction || type == kInvitationSalon || type == kCancelSalon;
}

std::optional<std::string> inviteIdOf(const nlohmann::json& payload) {
  if (!payload.is_object()) return std::nullopt;
  auto it = payload.find("inviteId");
  if (it == payload.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace messages
