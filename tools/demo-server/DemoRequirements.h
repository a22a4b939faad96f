#pragma once
// The demo server's requirement options (sex, age, education, fixed assets; the identifiers the client knows) and a
// user's standing requirements on the people who may take up his invitations: "requirementService"
// "getVarudaZequirement" and "saveVarudaZequirement".

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace demo {

class ApiServer;
class WorldStore;

// The requirement records a demand string names (identifiers joined by ";"), in its order; unknown ones are left out.
nlohmann::json requirementsOfDemand(const std::string& demand);

// The age, in whole years, of one born on `birthday` on `day` (each a wire date, "yyyy-MM-dd", or a wire time that
// starts with one): one more on each birthday, and for one born on 29 February on 1 March of a common year. Nothing
// when either is no date or the day is before the birthday.
std::optional<int> ageOn(const std::string& birthday, const std::string& day);
// The age on the wire clock's day (China time): the one every page and requirement of the demo reads.
std::optional<int> ageToday(const std::string& birthday);

// Whether the user, as his own records hold him, meets a list of requirement records: every group it sets (sex, age,
// education, fixed assets) by one of its options, the options of one group being alternatives; an empty list is met
// by all. His sex is his profile's, his age his birthday's today (none without a birthday); an asset counts once
// certified (his requirement records); an education once certified or entered on his profile, its grade read as the
// option it is ("高中" as "初高中"), and a degree meets an option of its own or a lower degree. False for no user
// when the list sets any group.
bool meetsRequirements(const nlohmann::json& requirements, const nlohmann::json& user);
// The same for an invitation's own requirements.
bool meetsInvitationRequirements(const nlohmann::json& invite, const nlohmann::json& user);

void addRequirementHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
