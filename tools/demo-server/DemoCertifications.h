#pragma once
// The demo server's certifications: a user's real-name, education, estate and car records with their review
// states ("requirementService" and "userAuthenticationService" saves, the reads of "inviteService"), and whether a
// user may publish, invite others to register, or is a partner merchant.

namespace demo {

class ApiServer;
class WorldStore;

void addCertificationService(ApiServer& api, WorldStore& world);

}  // namespace demo
