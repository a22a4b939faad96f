/*
 * Implements the attendable list's demand filter, which checks each demand group against the
 * invitation's typed requirements, and its region test, which widens a code ending in "0000" to
 * its two-digit prefix.
 */
#include "DemoAttendee.h"

#include <string>
#include <vector>

#include "DemoWire.h"

namespace demo {

namespace {

struct Group {
  const char* param;
  const char* type;
};

constexpr Group kGroups[] = {
    {"sexDemand", "SEX"}, {"ageDemand", "AGE"}, {"educationDemand", "EDUCATION"}, {"fixedassetsDemand", "FIXEDASSETS"}};

}  // namespace

bool meetsDemands(const nlohmann::json& invite, const nlohmann::json& params) {
  const nlohmann::json none = nlohmann::json::array();
  const auto& requirements =
      invite.contains("requirements") && invite["requirements"].is_array() ? invite["requirements"] : none;
  for (const auto& group : kGroups) {
    auto wanted = split(text(params, group.param), ';');
    if (wanted.empty()) continue;
    bool sets = false, matches = false;
    for (const auto& r : requirements) {
      if (!r.is_object() || r.value("requirementType", "") != group.type) continue;
      sets = true;
      // Any demanded id matching any requirement of the group's type passes it: sexDemand "a;b"
      // passes an invitation setting b.
      for (const auto& id : wanted) matches = matches || r.value("requirementId", "") == id;
    }
    if (sets && !matches) return false;
  }
  return true;
}

bool inRegion(const std::string& code, const std::string& asked) {
  if (asked.empty() || code == asked) return true;
  // For example, asked "110000" holds "110105" because the first two characters agree, while asked
  // "110100" holds only itself.
  const bool region = asked.size() == 6 && asked.compare(2, 4, "0000") == 0;
  return region && code.size() == 6 && code.compare(0, 2, asked, 0, 2) == 0;
}

}  // namespace demo
