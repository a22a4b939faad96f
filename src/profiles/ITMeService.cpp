/*
 * Wraps each profile and social request as one blocking call through ITServiceCall, naming the
 * server's service and method and building the parameter map. Integer arguments become text with
 * decimal, and currentUserId fills in the logged-in user where the server expects the reader or
 * the sender. Keywords are stripped of every blank, while feedback is only trimmed. Both
 * profile-question writes send the same nested userQuestion object and differ only in the method.
 */
#include "profiles/ITMeService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::decimal;
using ITServiceCall::stripped;
using ITServiceCall::trimmed;

constexpr const char* kImageService = "imageInfoService";
constexpr const char* kFocusService = "focusService";

// The question's fields go nested under the "userQuestion" key rather than at the top level.
ITBaseResponse sendUserQuestion(const char* method, const Text& userId, const Text& question, const Text& answer) {
  return call<ITBaseResponse>("userQuestionService", method,
                              {{"userQuestion", {{"userId", userId}, {"question", question}, {"answer", answer}}}});
}

}  // namespace

ITUserPhotosResp ITMeService::getUserPhotosWithUserId(const Text& userId, int32_t pageSize, int32_t pageNo) {
  return call<ITUserPhotosResp>(kImageService, "getUserPhotos",
                                {{"userId", userId}, {"pageSize", decimal(pageSize)}, {"pageNo", decimal(pageNo)}});
}

ITBaseResponse ITMeService::deleteUserPhotosWithUserId(const Text& userId, const Text& imageId) {
  return call<ITBaseResponse>(kImageService, "deleteUserPhotos", {{"userId", userId}, {"id", imageId}});
}

ITBaseResponse ITMeService::saveImageCorrelationWithUserId(const Text& userId, const Text& imageId) {
  return call<ITBaseResponse>(kImageService, "saveImageCorrelation", {{"userId", userId}, {"imageId", imageId}});
}

ITBaseResponse ITMeService::focusWithUserId(const Text& userId, bool isFocus) {
  // The flag goes as the text "1" or "0", and the follower is always the logged-in user as
  // visitorId.
  return call<ITBaseResponse>(kFocusService, "focus",
                              {{"userId", userId}, {"visitorId", currentUserId()}, {"isFocus", isFocus ? "1" : "0"}});
}

ITInvitePowderResp ITMeService::getAllListWithType(const Text& type, const Text& keyword) {
  return call<ITInvitePowderResp>(kFocusService, "getAllList",
                                  {{"userId", currentUserId()}, {"type", type}, {"keyword", keyword}});
}

ITSeePeopleResp ITMeService::searchFocusWithKeyword(const Text& keyword, int32_t pageSize, int32_t pageNo) {
  // stripped removes the blanks inside the keyword too, so "a b" is sent as "ab".
  return call<ITSeePeopleResp>(
      kFocusService, "searchFocus",
      {{"keyword", stripped(keyword)}, {"pageSize", decimal(pageSize)}, {"pageNo", decimal(pageNo)}});
}

ITSeachHotWordResp ITMeService::getSearchHotWordsWithPageSize(int32_t pageSize, int32_t pageNo) {
  return call<ITSeachHotWordResp>(kFocusService, "getSearchHotWords",
                                  {{"pageSize", decimal(pageSize)}, {"pageNo", decimal(pageNo)}});
}

ITBaseResultResp ITMeService::getConcernedInviteCountWithUserId(const Text& userId) {
  return call<ITBaseResultResp>("inviteService", "getConcernedInviteCount", {{"userId", userId}});
}

ITBaseResponse ITMeService::requestLookInformationMessageWithFromId(const Text& toId) {
  return call<ITBaseResponse>("messageService", "requestLookInformationMessage",
                              {{"fromId", currentUserId()}, {"toId", toId}});
}

ITUserProblemResp ITMeService::getWithUserId(const Text& userId) {
  return call<ITUserProblemResp>("userQuestionService", "get", {{"userId", userId}});
}

ITBaseResponse ITMeService::saveWithUserId(const Text& userId, const Text& question, const Text& answer) {
  return sendUserQuestion("save", userId, question, answer);
}

ITBaseResponse ITMeService::updateWithUserId(const Text& userId, const Text& question, const Text& answer) {
  return sendUserQuestion("update", userId, question, answer);
}

// This overload uses another service; the visitor who answered is always the logged-in user, and
// the answer's owner is userId.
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
  // The demand string is sent as given, without trimming.
  return call<ITBaseResponse>("requirementService", "saveVarudaZequirement", {{"userId", userId}, {"demand", demand}});
}
