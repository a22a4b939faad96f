#pragma once
// The demo server's invitations and meeting places: merchants with products and coordinates in a few cities,
// invitations and salons in every status, applications, comments of every kind, sign-ins and evaluations. Seeds
// its part of the world and registers the handlers of "sellerService", the invitation, application, sign-in and
// salon calls of "inviteService", and "commentService".

namespace demo {

class ApiServer;
class WorldStore;

// The password of the demo's password salon, so that a walk can type it.
inline constexpr const char* kDemoSalonPassword = "4711";

void addInvitationHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
