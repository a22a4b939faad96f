/*
 * Stores a user's feedback: the save route rejects empty content, then puts each entry into the
 * world's "feedback" records with a fresh id and its time.
 */
#include "DemoFeedback.h"

#include <nlohmann/json.hpp>

#include "DemoPart.h"

namespace demo {

namespace {

class Feedback : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void addRoutes(ApiServer& api) override { route(api, "feedbackService", "save", &Feedback::save, actsAs("userId")); }

 private:
  ApiReply save(const Json& p) {
    if (text(p, "content").empty()) return refuse("PARAM_ERROR", "反馈内容不能为空");
    // Each save takes a new "fb" id, so the same feedback sent twice is stored twice.
    world_.put(
        "feedback", "id",
        {{"id", newId("fb")}, {"userId", text(p, "userId")}, {"content", text(p, "content")}, {"createdTime", now()}});
    return ok("感谢您的反馈");
  }
};

}  // namespace

void addFeedbackService(ApiServer& api, WorldStore& world) { addPart<Feedback>(api, world); }

}  // namespace demo
