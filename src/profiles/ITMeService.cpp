#include "profiles/ITMeService.h"

#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "core/ITServiceCall.h"
#include "core/ITStringUtil.h"
#include "net/ITBaseModel.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::put;

using Json = nlohmann::json;
using Text = ITMeService::Text;

// The logged-in user's id; nothing when nobody is logged in, so that its key stays out.
Text currentUserId() {
  std::string id = ITCommonUtil::getUserId();
  if (id.empty()) return std::nullopt;
  return id;
}

Json userQuestion(const Text& userId, const Text& question, const Text& answer) {
  Json inner = Json::object();
  put(inner, "userId", userId);
  put(inner, "question", question);
  put(inner, "answer", answer);
  return Json{{"userQuestion", inner}};
}

}  // namespace

ITUserProblemResp ITMeService::getWithUserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITUserProblemResp>("userQuestionService", "get", p);
}

ITBaseResponse ITMeService::saveWithUserId(const Text& userId, const Text& question, const Text& answer) {
  return call<ITBaseResponse>("userQuestionService", "save", userQuestion(userId, question, answer));
}

ITBaseResponse ITMeService::updateWithUserId(const Text& userId, const Text& question, const Text& answer) {
  return call<ITBaseResponse>("userQuestionService", "update", userQuestion(userId, question, answer));
}

ITBaseResponse ITMeService::saveWithUserId(const Text& userId, const Text& question_id) {
  Json inner = Json::object();
  put(inner, "userId", userId);
  put(inner, "visitorId", currentUserId());
  put(inner, "questionId", question_id);
  return call<ITBaseResponse>("userPermissionQuestionService", "save", Json{{"userPermissionQuestion", inner}});
}

ITBaseResponse ITMeService::feedbackSsveWithUserId(const Text& userId, const Text& content) {
  Json p = Json::object();
  put(p, "userId", userId);
  // Feedback is free text: trimmed at its ends, its inner spaces and line breaks kept.
  if (content) p["content"] = ITStringUtil::stringToIsEmpty3(content);
  return call<ITBaseResponse>("feedbackService", "save", p);
}
