#pragma once
// What the demo's attendable list needs beyond the invitation world: the requirement filters of its filter screen.

#include <nlohmann/json.hpp>
#include <string>

namespace demo {

// True when the invitation suits every demand group of the list call ("sexDemand", "ageDemand",
// "educationDemand", "fixedassetsDemand": requirement ids joined by ";"): a group passes when the invitation sets no
// requirement of that group (it takes anyone) or one of the demanded ids.
bool meetsDemands(const nlohmann::json& invite, const nlohmann::json& params);

// True when a record of city `code` lies in the asked region: no region asked, the same code, or a code ending in
// "0000" (a province, or a municipality such as Beijing's 110000 in the city database) that holds it.
bool inRegion(const std::string& code, const std::string& asked);

}  // namespace demo
