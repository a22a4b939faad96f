#pragma once
// The demo server's profile questions: a user's own question and answer ("userQuestionService"), and a visitor's
// right answer, which opens the profile to him ("userPermissionQuestionService").

namespace demo {

class ApiServer;
class WorldStore;

void addQuestionService(ApiServer& api, WorldStore& world);

}  // namespace demo
