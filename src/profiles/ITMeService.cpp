#include "profiles/ITMeService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::trimmed;

ITBaseResponse sendUserQuestion(const char* method, const Text& userId, const Text& question, const Text& answer) {
  return call<ITBaseResponse>("userQuestionService", method,
                              {{"userQuestion", {{"userId", userId}, {"question", question}, {"answer", answer}}}});
}

}  // namespace

ITUserProblemResp ITMeService::getWithUserId(const Text& userId) {
  return call<ITUserProblemResp>("userQuestionService", "get", {{"userId", userId}});
}

ITBaseResponse ITMeService::saveWithUserId(const Text& userId, const Text& question, const Text& answer) {
  return sendUserQuestion("save", userId, question, answer);
}

ITBaseResponse ITMeService::updateWithUserId(const Text& userId, const Text& question, const Text& answer) {
  return sendUserQuestion("update", userId, question, answer);
}

ITBaseResponse ITMeService::saveWithUserId(const Text& userId, const Text& question_id) {
  return call<ITBaseResponse>(
      "userPermissionQuestionService", "save",
      {{"userPermissionQuestion", {{"userId", userId}, {"visitorId", currentUserId()}, {"questionId", question_id}}}});
}

ITBaseResponse ITMeService::feedbackSsveWithUserId(const Text& userId, const Text& content) {
  // Feedback is free text: trimmed at its ends, its inner spaces and line breaks kept; nothing stays out.
  return call<ITBaseResponse>("feedbackService", "save",
                              {{"userId", userId}, {"content", content ? Text(trimmed(content)) : Text()}});
}

ITRequirementsResp ITMeService::getVarudaZequirementWithUserId(const Text& userId) {
  return call<ITRequirementsResp>("requirementService", "getVarudaZequirement", {{"userId", userId}});
}

ITBaseResponse ITMeService::saveVarudaZequirementWithUserId(const Text& userId, const Text& demand) {
  return call<ITBaseResponse>("requirementService", "saveVarudaZequirement", {{"userId", userId}, {"demand", demand}});
}
