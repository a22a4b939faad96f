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

void addRequirementHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
