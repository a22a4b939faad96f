#pragma once
// The demo server's "inviteService" of invitations and salons: publishing, editing, the own lists, the attendable
// and nearby lists, applications and their acceptance, cancelling, on-site sign-in, publishing a salon and salon
// passwords; invitations seeded in every status with their applications and one sign-in (the salons: DemoSalons).

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "ApiServer.h"
#include "DemoInvitationWorld.h"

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
// The seats of the invitation or salon and how many of them its people hold, counted as its acceptances count them;
// none for a meeting of more than 200 ("-1"), which is never full. Under the world's call lock.
std::optional<Seats> seatsOf(WorldStore& world, const nlohmann::json& invite);

}  // namespace demo
