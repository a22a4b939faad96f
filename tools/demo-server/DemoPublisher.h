#pragma once
// The publisher's side of the demo world: invitations of the first demo user with applications in every state
// (proposals of a time and a place where the invitation left them open), a thread of messages and replies, and a
// many-person invitation with participants.

namespace demo {

class ApiServer;
class WorldStore;

// After the invitation and comment services, whose world it extends.
void addPublisherWorld(ApiServer& api, WorldStore& world);

}  // namespace demo
