#pragma once
// The demo server's "commentService": messages on invitations and their replies, venue and person evaluations with
// what each side still owes, and the participants to evaluate. An anonymous evaluation reaches its readers without
// its writer.

namespace demo {

class ApiServer;
class WorldStore;

void addCommentService(ApiServer& api, WorldStore& world);

}  // namespace demo
