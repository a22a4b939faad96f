#pragma once
// Finding in the demo world: the star publishers (the users who published invitations, the most published first,
// filtered by name) and the invitation search (invitations and salons whose theme holds the keyword). Both paged.

namespace demo {

class ApiServer;
class WorldStore;

void addFindingHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
