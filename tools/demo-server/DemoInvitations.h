#pragma once
// The demo server's "inviteService" of invitations and salons: publishing, editing, the own lists, the attendable
// and nearby lists, applications and their acceptance, cancelling, on-site sign-in, publishing a salon and salon
// passwords; invitations seeded in every status with their applications and one sign-in (the salons: DemoSalons).

#include <nlohmann/json_fwd.hpp>

#include "ApiServer.h"

namespace demo {

class ApiServer;
class WorldStore;

// The password of the demo's password salon, so that a walk can type it.
inline constexpr const char* kDemoSalonPassword = "4711";

void addInviteService(ApiServer& api, WorldStore& world);
// An application to a salon ("applyForSalonAppointment": its `inviteId`, the applicant's `userId`, his `content`),
// held to every rule an application is held to, which leaves its publisher a message to answer. Under the world's
// call lock.
ApiReply applyToSalon(WorldStore& world, const nlohmann::json& params);

}  // namespace demo
