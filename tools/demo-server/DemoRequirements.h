#pragma once
// The demo server's requirement options (sex, age, education, fixed assets; the identifiers the client knows) and a
// user's standing requirements on the people who may take up his invitations: "requirementService"
// "getVarudaZequirement" and "saveVarudaZequirement".

#include <nlohmann/json.hpp>
#include <string>

namespace demo {

class ApiServer;
class WorldStore;

// The requirement records a demand string names (identifiers joined by ";"), in its order; unknown ones are left out.
nlohmann::json requirementsOfDemand(const std::string& demand);

// Whether the user, as his own records hold him, meets a list of requirement records: every group it sets (sex, age,
// education, fixed assets) by one of its options, the options of one group being alternatives; an empty list is met
// by all. His sex and age are his profile's; an education or an asset counts once certified (his requirement
// records) or, for education, entered on his profile. False for no user when the list sets any group.
bool meetsRequirements(const nlohmann::json& requirements, const nlohmann::json& user);
// The same for an invitation's own requirements.
bool meetsInvitationRequirements(const nlohmann::json& invite, const nlohmann::json& user);

void addRequirementHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
