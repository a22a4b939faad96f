/*
 * Serves each user's own profile question and answer, and records which of a user's questions a
 * visitor answered. Questions seeds one question for u-1002, then routes the get, save and update
 * calls of "userQuestionService" and the save of "userPermissionQuestionService" to its handlers.
 * Save and update share one path that differs only in whether a record must already exist.
 * Questions live in the world store's "userQuestions" kind, keyed by id but looked up by userId.
 * Visitors' answers go to "permissionAnswers".
 */
#include "DemoQuestions.h"

#include <nlohmann/json.hpp>
#include <string>

#include "DemoPart.h"

namespace demo {

using Json = nlohmann::json;

namespace {

constexpr const char* kQuestionsSeed = R"({
  "userQuestions": [
    {"id": "q-1002", "userId": "u-1002", "type": "TEXT", "question": "我最喜欢的运动？", "answer": "跑步",
     "createdTime": "2024-04-01 10:00:00", "updatedTime": "2024-04-01 10:00:00", "createdBy": "u-1002",
     "updatedBy": "u-1002", "enabled": "1"}
  ]
})";

class Questions : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void seed() override { seedRecords(kQuestionsSeed, {{"userQuestions", "id"}}); }
  void addRoutes(ApiServer& api) override;

 private:
  Json user(const std::string& userId) { return world_.find("users", "userId", userId); }

  // A user with no question gets a plain success with no data rather than a refusal.
  ApiReply getQuestion(const Json& p, const ApiRequest&) {
    Json q = world_.find("userQuestions", "userId", text(p, "userId"));
    return q.is_object() ? ApiReply::success(q) : ok();
  }
  // Checks run in order: the user exists, both texts are non-empty, then the existing record
  // decides. Saving when one exists gives RECORD_EXISTS, and updating when none exists gives
  // RECORD_NOT_EXIST.
  ApiReply saveOrUpdateQuestion(const Json& p, bool update) {
    Json fields = p.value("userQuestion", Json::object());
    std::string userId = text(fields, "userId");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (text(fields, "question").empty() || text(fields, "answer").empty()) return refuse("PARAM_ERROR", "参数错误");
    Json q = world_.find("userQuestions", "userId", userId);
    if (update && !q.is_object()) return refuse("RECORD_NOT_EXIST", "问题不存在");
    if (!update && q.is_object()) return refuse("RECORD_EXISTS", "已设置过问题");
    // Only a first save reaches this. The id, type and creation fields are set once here, and both
    // paths then overwrite the texts and update stamps.
    if (!q.is_object())
      q = {{"id", newId("q")},     {"userId", userId},    {"type", "TEXT"},
           {"createdTime", now()}, {"createdBy", userId}, {"enabled", "1"}};
    q["question"] = text(fields, "question");
    q["answer"] = text(fields, "answer");
    q["updatedTime"] = now();
    q["updatedBy"] = userId;
    // The found record keeps its id, so this put replaces it instead of adding a second question.
    world_.put("userQuestions", "id", q);
    return ok();
  }
  ApiReply saveQuestion(const Json& p, const ApiRequest&) { return saveOrUpdateQuestion(p, false); }
  ApiReply updateQuestion(const Json& p, const ApiRequest&) { return saveOrUpdateQuestion(p, true); }
  // The question must belong to the userId named. The key "userId/visitorId" means a visitor's
  // later answer for the same user replaces the earlier one.
  ApiReply savePermissionAnswer(const Json& p, const ApiRequest&) {
    Json fields = p.value("userPermissionQuestion", Json::object());
    Json q = world_.find("userQuestions", "id", text(fields, "questionId"));
    if (!q.is_object() || q.value("userId", "") != text(fields, "userId")) {
      return refuse("RECORD_NOT_EXIST", "问题不存在");
    }
    if (text(fields, "visitorId").empty()) return refuse("PARAM_ERROR", "参数错误");
    world_.put("permissionAnswers", "pair",
               {{"pair", text(fields, "userId") + "/" + text(fields, "visitorId")},
                {"questionId", text(fields, "questionId")}});
    return ok();
  }
};

void Questions::addRoutes(ApiServer& api) {
  route(api, "userQuestionService", "get", &Questions::getQuestion, kLoggedIn);
  route(api, "userQuestionService", "save", &Questions::saveQuestion, actsAs("userId", "userQuestion"));
  route(api, "userQuestionService", "update", &Questions::updateQuestion, actsAs("userId", "userQuestion"));
  route(api, "userPermissionQuestionService", "save", &Questions::savePermissionAnswer,
        actsAs("visitorId", "userPermissionQuestion"));
}

}  // namespace

void addQuestionService(ApiServer& api, WorldStore& world) { addPart<Questions>(api, world); }

}  // namespace demo
