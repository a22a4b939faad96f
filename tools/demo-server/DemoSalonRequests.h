#pragma once
// The message a salon application leaves for the salon's publisher ("RequestSalonAppointment"), kept in one small
// function so that the messages part of the demo world can take it over. Called under the world's call lock.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace demo {

class WorldStore;

inline constexpr const char* kRequestSalonAppointment = "RequestSalonAppointment";

// Puts an unread message in state "audit" from the applicant to the publisher of the salon, naming the salon.
void addSalonRequestMessage(WorldStore& world, const nlohmann::json& salon, const std::string& applicant,
                            const std::string& content);

}  // namespace demo
