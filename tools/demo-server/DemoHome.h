#pragma once
// The demo server's part for the home hub: the search of users by name and the report of the user's city
// ("userService" / "searchUser", "saveUserCityCode").

namespace demo {

class ApiServer;
class WorldStore;

void addHomeHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
