#pragma once
// The demo server's "inviteService" of invitations and salons: publishing, editing, the own lists, the attendable
// and nearby lists, applications and their acceptance, cancelling, on-site sign-in, publishing a salon and salon
// passwords; invitations seeded in every status with their applications and one sign-in (the salons: DemoSalons).

namespace demo {

class ApiServer;
class WorldStore;

// The password of the demo's password salon, so that a walk can type it.
inline constexpr const char* kDemoSalonPassword = "4711";

void addInviteService(ApiServer& api, WorldStore& world);

}  // namespace demo
