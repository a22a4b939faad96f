#pragma once
// The publisher's side of the demo world: invitations of the first demo user with applications in every state
// (proposals of a time and a place where the invitation left them open), a thread of messages and replies, and a
// many-person invitation with participants; and the server's own decision on the acting calls of that side:
// accepting an application, cancelling, and writing a message or reply are taken only from the logged-in user
// they act for (the token of the call), whatever ids the call names.

namespace demo {

class ApiServer;
class WorldStore;

// After addInvitationHandlers: it seeds beside that world and checks in front of its handlers.
void addPublisherWorld(ApiServer& api, WorldStore& world);

}  // namespace demo
