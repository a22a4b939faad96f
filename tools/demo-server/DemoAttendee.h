#pragma once
// What the demo's attendable list needs beyond the invitation world: the requirement filters of its filter screen.

#include <nlohmann/json.hpp>

namespace demo {

// True when the invitation suits every demand group of the list call ("sexDemand", "ageDemand",
// "educationDemand", "fixedassetsDemand": requirement ids joined by ";"): a group passes when the invitation sets no
// requirement of that group (it takes anyone) or one of the demanded ids.
bool meetsDemands(const nlohmann::json& invite, const nlohmann::json& params);

}  // namespace demo
