#pragma once
// The demo server's meeting places around Shenzhen, where the simulator stands: a second merchant, venue
// evaluations enough to page through, invitations open near the merchants, and the report of the user's place
// ("userService" "changeUserPlace"). Call after the seller, invitation and comment services, whose
// world it extends.

namespace demo {

class ApiServer;
class WorldStore;

void addPlaceHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
