#pragma once
// The demo server's "feedbackService": a user's feedback is kept in the world ("feedback") for a test to read.

namespace demo {

class ApiServer;
class WorldStore;

void addFeedbackService(ApiServer& api, WorldStore& world);

}  // namespace demo
