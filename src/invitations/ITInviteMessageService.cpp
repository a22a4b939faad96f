/*
 * Wraps each comment and invitation request as a single ITServiceCall::call, passing a service
 * name, a method name and named parameters. Messages and replies trim their text and return a
 * refused response without any request when the text is blank. Evaluations only trim it. Every
 * save stamps the current user as sender and the phone's time. Comment saves nest their fields
 * under "str", and all but saveUserComment add an empty imageId beside it. The paged reads send
 * page number and size as decimal text.
 */
#include "invitations/ITInviteMessageService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::decimal;
using ITServiceCall::phoneTime;
using ITServiceCall::refusedBlank;
using ITServiceCall::userText;

// Every request here except saveMessageWithinviteId goes to this service.
constexpr const char* kCommentService = "commentService";

// An evaluation may carry stars alone: its text is trimmed but never refused.
Text evaluationText(const Text& content) { return content ? userText(content).value_or("") : content; }

}  // namespace

// The sort text and type go out as given; the message list passes "desc" and
// ITCommentType::kInvite.
ITCommentResp ITInviteMessageService::CommentWithparentId(const Text& parentId, const Text& type, int32_t pageSize,
                                                          int32_t pageNo, const Text& sort) {
  return call<ITCommentResp>(kCommentService, "getComment",
                             {{"parentId", parentId},
                              {"type", type},
                              {"sort", sort},
                              {"pageNo", decimal(pageNo)},
                              {"pageSize", decimal(pageSize)}});
}

// This sends a reply or comment with isCryptonym fixed to "false", with the sender taken from the
// current user rather than from the caller.
ITBaseResponse ITInviteMessageService::saveCommentWithinviteId(const Text& inviteId, const Text& toId,
                                                               const Text& content, const Text& type,
                                                               const Text& parentId) {
  // userText trims the content. A blank result tests false, so refusedBlank comes back and the
  // server is never reached.
  Text text = userText(content);
  if (!text) return refusedBlank<ITBaseResponse>();
  return call<ITBaseResponse>(kCommentService, "saveComment",
                              {{"str",
                                {{"inviteId", inviteId},
                                 {"parentId", parentId},
                                 {"fromId", currentUserId()},
                                 {"type", type},
                                 {"toId", toId},
                                 {"content", text},
                                 {"time", phoneTime()},
                                 {"isCryptonym", "false"}}},
                               {"imageId", ""}});
}

// A new message goes to inviteService as an appointment application with flat parameters, not
// under "str". Its start time, end time and seller id pass through unchanged.
ITBaseResponse ITInviteMessageService::saveMessageWithinviteId(const Text& inviteId, const Text& content,
                                                               const Text& startTime, const Text& endTime,
                                                               const Text& sellerId) {
  Text text = userText(content);
  if (!text) return refusedBlank<ITBaseResponse>();
  return call<ITBaseResponse>("inviteService", "applyForAppointment",
                              {{"inviteId", inviteId},
                               {"userId", currentUserId()},
                               {"content", text},
                               {"startTime", startTime},
                               {"endTime", endTime},
                               {"sellerId", sellerId}});
}

// Asks about the user id given by the caller, which is not always the current user.
ITjudgeIsEvaluateResponse ITInviteMessageService::getjudgeIsEvaluateWithinviteId(const Text& inviteId,
                                                                                 const Text& userId) {
  return call<ITjudgeIsEvaluateResponse>(kCommentService, "judgeIsEvaluate",
                                         {{"inviteId", inviteId}, {"userId", userId}});
}

// Pages the appointments of an invitation, filtered by the keyword as given.
ITinviteApplyforResponse ITInviteMessageService::getKeepAnAppointmentWithinviteId(const Text& inviteId,
                                                                                  const Text& keyword, int32_t pageSize,
                                                                                  int32_t pageNo) {
  return call<ITinviteApplyforResponse>(
      kCommentService, "getKeepAnAppointment",
      {{"inviteId", inviteId}, {"keyword", keyword}, {"pageNo", decimal(pageNo)}, {"pageSize", decimal(pageSize)}});
}

// This is the same paging as getKeepAnAppointmentWithinviteId, plus a user id.
ITinviteApplyforResponse ITInviteMessageService::getSalonKeepAnAppointmentWithinviteId(
    const Text& inviteId, const Text& keyword, const Text& userId, int32_t pageSize, int32_t pageNo) {
  return call<ITinviteApplyforResponse>(kCommentService, "getSalonKeepAnAppointment",
                                        {{"inviteId", inviteId},
                                         {"keyword", keyword},
                                         {"userId", userId},
                                         {"pageNo", decimal(pageNo)},
                                         {"pageSize", decimal(pageSize)}});
}

// This is a SITE evaluation with three part scores, an overall score and the caller's isCryptonym.
// The seller id is sent in the parentId field. Blank text never refuses the call: "  " is sent as
// "", and absent content goes out unchanged.
ITBaseResponse ITInviteMessageService::saveCommentSiteWithinviteId(const Text& inviteId, const Text& toId,
                                                                   const Text& content, const Text& serviceScore,
                                                                   const Text& environmentScore,
                                                                   const Text& trafficScore, const Text& score,
                                                                   const Text& sellerId, const Text& isCryptonym) {
  return call<ITBaseResponse>(kCommentService, "saveComment",
                              {{"str",
                                {{"inviteId", inviteId},
                                 {"fromId", currentUserId()},
                                 {"type", "SITE"},
                                 {"toId", toId},
                                 {"content", evaluationText(content)},
                                 {"serviceScore", serviceScore},
                                 {"environmentScore", environmentScore},
                                 {"trafficScore", trafficScore},
                                 {"score", score},
                                 {"time", phoneTime()},
                                 {"isCryptonym", isCryptonym},
                                 {"parentId", sellerId}}},
                               {"imageId", ""}});
}

// This is a USER evaluation through saveComment. Mind the argument order: isCryptonym comes before
// parentId here, but after it in saveUserCommentWithinviteId.
ITBaseResponse ITInviteMessageService::saveCommentUserWithinviteId(const Text& inviteId, const Text& toId,
                                                                   const Text& content, const Text& attitudeScore,
                                                                   const Text& punctualScore, const Text& contentScore,
                                                                   const Text& score, const Text& isCryptonym,
                                                                   const Text& parentId) {
  return call<ITBaseResponse>(kCommentService, "saveComment",
                              {{"str",
                                {{"parentId", parentId},
                                 {"fromId", currentUserId()},
                                 {"type", "USER"},
                                 {"toId", toId},
                                 {"content", evaluationText(content)},
                                 {"attitudeScore", attitudeScore},
                                 {"punctualScore", punctualScore},
                                 {"contentScore", contentScore},
                                 {"score", score},
                                 {"time", phoneTime()},
                                 {"isCryptonym", isCryptonym},
                                 {"inviteId", inviteId}}},
                               {"imageId", ""}});
}

// Sends the same USER fields to saveUserComment and reads an ITBaseResultResp back. It sends no
// imageId entry, and it takes parentId before isCryptonym.
ITBaseResultResp ITInviteMessageService::saveUserCommentWithinviteId(const Text& inviteId, const Text& toId,
                                                                     const Text& content, const Text& attitudeScore,
                                                                     const Text& punctualScore,
                                                                     const Text& contentScore, const Text& score,
                                                                     const Text& parentId, const Text& isCryptonym) {
  return call<ITBaseResultResp>(kCommentService, "saveUserComment",
                                {{"str",
                                  {{"parentId", parentId},
                                   {"fromId", currentUserId()},
                                   {"type", "USER"},
                                   {"toId", toId},
                                   {"content", evaluationText(content)},
                                   {"attitudeScore", attitudeScore},
                                   {"punctualScore", punctualScore},
                                   {"contentScore", contentScore},
                                   {"score", score},
                                   {"time", phoneTime()},
                                   {"isCryptonym", isCryptonym},
                                   {"inviteId", inviteId}}}});
}
