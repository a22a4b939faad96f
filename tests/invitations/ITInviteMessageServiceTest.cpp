/*
 * Tests ITInviteMessageService as the logged-in user "u-1". The first test is a table: each case
 * names a service and method, the parameters expected on the wire, the reply to send, the result
 * the reply must map to, and the call to make; runTable runs them all. The other tests check that
 * blank text is refused before any request, and that "time" takes the app's clock when each call
 * is made.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "core/ITServiceCall.h"
#include "core/ITTimeUtil.h"
#include "invitations/ITInviteMessageService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;
using MessageService = ITInviteMessageService;

namespace {

// Logs in before each test, so requests carry the session user "u-1" as userId or fromId.
class InviteMessageServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
  }
  // The current app time, formatted by strToDate_v9 in the form expected in each saved comment's
  // "time".
  static std::string now() { return ITTimeUtil::strToDate_v9(ITTimeUtil::getCurrentTimeDate()); }
};

TEST_F(InviteMessageServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  // Shared by the list replies. Each serviceCase below lists its label, service, method, expected
  // parameters, the reply's result, the expected mapped result and the call.
  const json page = {{"pageNo", 1}, {"totalSize", 1}, {"pageSize", 5}, {"startNum", 0}};
  const json comment = {{"id", "c9"}, {"type", "INVITE"}, {"content", "几点见"}, {"fromUser", {{"userName", "林"}}}};
  // isEvaluate is the string "true" here, and the participants case expects it mapped to boolean
  // true. The salon participants case passes std::nullopt as keyword, and no keyword parameter is
  // sent.
  const json application = {{"id", "a1"}, {"applicant", "u-2"}, {"isEvaluate", "true"}};
  const std::string time = now();
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITCommentResp>(
          "comments", "commentService", "getComment",
          {{"parentId", "i-1"}, {"type", "INVITE"}, {"sort", "desc"}, {"pageNo", "1"}, {"pageSize", "5"}},
          {{"pageModel", page}, {"list", {comment}}},
          {{"result", {{"pageModel", page}, {"list", {{{"id", "c9"}, {"fromUser", {{"userName", "林"}}}}}}}}},
          [] { return MessageService::CommentWithparentId("i-1", "INVITE", 5, 1, "desc"); }),
      serviceCase<ITBaseResponse>("message", "commentService", "saveComment",
                                  {{"str",
                                    {{"inviteId", "i-1"},
                                     {"parentId", "i-1"},
                                     {"fromId", "u-1"},
                                     {"type", "INVITE"},
                                     {"toId", "0"},
                                     {"content", "周五  晚上\n可以吗"},
                                     {"time", time},
                                     {"isCryptonym", "false"}}},
                                   {"imageId", ""}},
                                  nullptr, json::object(),
                                  [] {
                                    // The text "  周五  晚上\n可以吗 \n" is trimmed only at its ends, so
                                    // the inner double space and line break reach the server. Both
                                    // inviteId and parentId are "i-1", and toId "0" is passed
                                    // through.
                                    return MessageService::saveCommentWithinviteId(
                                        "i-1", "0", "  周五  晚上\n可以吗 \n", "INVITE", "i-1");
                                  }),
      serviceCase<ITBaseResponse>("application", "inviteService", "applyForAppointment",
                                  {{"inviteId", "i-1"},
                                   {"userId", "u-1"},
                                   {"content", "我想 参加"},
                                   {"startTime", "2026-03-05 18:00:00"},
                                   {"endTime", "2026-03-05 20:00:00"},
                                   {"sellerId", "m-1"}},
                                  nullptr, json::object(),
                                  [] {
                                    // An application goes to inviteService's applyForAppointment
                                    // with the session user's id, the proposed times and the
                                    // seller id as given.
                                    return MessageService::saveMessageWithinviteId(
                                        "i-1", "我想 参加", "2026-03-05 18:00:00", "2026-03-05 20:00:00", "m-1");
                                  }),
      serviceCase<ITjudgeIsEvaluateResponse>(
          "open evaluations", "commentService", "judgeIsEvaluate", {{"inviteId", "i-1"}, {"userId", "u-1"}},
          {{"isEvaluateUser", true}, {"isEvaluateSeller", false}},
          {{"result", {{"isEvaluateUser", true}, {"isEvaluateSeller", false}}}},
          [] { return MessageService::getjudgeIsEvaluateWithinviteId("i-1", "u-1"); }),
      serviceCase<ITinviteApplyforResponse>(
          "participants", "commentService", "getKeepAnAppointment",
          {{"inviteId", "i-1"}, {"keyword", "林"}, {"pageNo", "1"}, {"pageSize", "20"}},
          {{"pageModel", page}, {"list", {application}}},
          {{"result", {{"list", {{{"id", "a1"}, {"isEvaluate", true}}}}}}},
          [] { return MessageService::getKeepAnAppointmentWithinviteId("i-1", "林", 20, 1); }),
      serviceCase<ITinviteApplyforResponse>(
          "salon participants", "commentService", "getSalonKeepAnAppointment",
          {{"inviteId", "s-1"}, {"userId", "u-1"}, {"pageNo", "2"}, {"pageSize", "20"}},
          {{"pageModel", page}, {"list", {application}}}, {{"result", {{"list", {{{"applicant", "u-2"}}}}}}},
          [] { return MessageService::getSalonKeepAnAppointmentWithinviteId("s-1", std::nullopt, "u-1", 20, 2); }),
      serviceCase<ITBaseResponse>("venue evaluation", "commentService", "saveComment",
                                  {{"str",
                                    {{"inviteId", "i-1"},
                                     {"fromId", "u-1"},
                                     {"type", "SITE"},
                                     {"toId", ""},
                                     {"content", ""},
                                     {"serviceScore", "80"},
                                     {"environmentScore", "100"},
                                     {"trafficScore", "60"},
                                     {"score", "80.00"},
                                     {"time", time},
                                     {"isCryptonym", "true"},
                                     {"parentId", "m-1"}}},
                                   {"imageId", ""}},
                                  nullptr, json::object(),
                                  [] {
                                    // A venue evaluation is not refused for blank text: the
                                    // content " " is sent as "". The seller "m-1" becomes
                                    // parentId, toId stays empty, and the four scores are sent as
                                    // the strings passed.
                                    return MessageService::saveCommentSiteWithinviteId("i-1", "", " ", "80", "100",
                                                                                       "60", "80.00", "m-1", "true");
                                  }),
      serviceCase<ITBaseResponse>("person evaluation", "commentService", "saveComment",
                                  {{"str",
                                    {{"parentId", "u-2;u-3"},
                                     {"fromId", "u-1"},
                                     {"type", "USER"},
                                     {"toId", ""},
                                     {"content", "准时 守信"},
                                     {"attitudeScore", "100"},
                                     {"punctualScore", "80"},
                                     {"contentScore", "80"},
                                     {"score", "86.67"},
                                     {"time", time},
                                     {"isCryptonym", "false"},
                                     {"inviteId", "i-1"}}},
                                   {"imageId", ""}},
                                  nullptr, json::object(),
                                  [] {
                                    // parentId carries the evaluated users joined by ";". The
                                    // score is sent as given: "86.67" is (100 + 80 + 80) / 3
                                    // rounded to two places.
                                    return MessageService::saveCommentUserWithinviteId(
                                        "i-1", "", "准时 守信", "100", "80", "80", "86.67", "false", "u-2;u-3");
                                  }),
      serviceCase<ITBaseResultResp>("salon person evaluation", "commentService", "saveUserComment",
                                    {{"str",
                                      {{"parentId", "u-2"},
                                       {"fromId", "u-1"},
                                       {"type", "USER"},
                                       {"toId", "u-2"},
                                       {"content", "很好"},
                                       {"attitudeScore", "100"},
                                       {"punctualScore", "100"},
                                       {"contentScore", "100"},
                                       {"score", "100.00"},
                                       {"time", time},
                                       {"isCryptonym", "false"},
                                       {"inviteId", "s-1"}}}},
                                    "SUCCESS", {{"result", "SUCCESS"}},
                                    [] {
                                      // The salon person evaluation uses saveUserComment: toId
                                      // equals the evaluated user, no imageId is sent, and a reply
                                      // result of "SUCCESS" maps to {"result": "SUCCESS"}.
                                      return MessageService::saveUserCommentWithinviteId(
                                          "s-1", "u-2", "很好", "100", "100", "100", "100.00", "u-2", "false");
                                    }),
  };
  runTable(cases);
}

// A blank message, reply or application is refused before any call; what people wrote keeps its inner layout.
TEST_F(InviteMessageServiceTest, BlankTextIsRefusedBeforeAnyCall) {
  // Absent text, an empty string, spaces only, and mixed spaces, tabs and line breaks all count as
  // blank.
  const Text blanks[] = {std::nullopt, "", "   ", " \n\t \r\n"};
  size_t before = app.server().requests().size();
  for (const auto& blank : blanks) {
    EXPECT_EQ(MessageService::saveCommentWithinviteId("i-1", "0", blank, "INVITE", "i-1").code,
              ITServiceCall::kBlankTextCode);
    EXPECT_EQ(MessageService::saveMessageWithinviteId("i-1", blank, "", "", "").code, ITServiceCall::kBlankTextCode);
  }
  // The server's request count is unchanged, so both methods refused every blank before sending
  // anything.
  EXPECT_EQ(app.server().requests().size(), before);
}

TEST_F(InviteMessageServiceTest, SavesStampThePhonesClockAtTheMomentOfTheCall) {
  app.server().reply("commentService", "saveComment", R"({"code":"SUCCESS"})");
  MessageService::saveCommentWithinviteId("i-1", "0", "hi", "INVITE", "i-1");
  std::string first = sent()["str"]["time"];
  // 61 seconds passes at least one minute boundary, so the two stamps differ even if the format
  // stops at minutes.
  app.advance(std::chrono::seconds(61));
  // A person evaluation with empty content is sent, not refused, so it gives the second stamp.
  MessageService::saveCommentUserWithinviteId("i-1", "", "", "100", "100", "100", "100.00", "true", "u-2");
  std::string second = sent()["str"]["time"];
  auto a = ITTimeUtil::strToDateWithstr(first);
  auto b = ITTimeUtil::strToDateWithstr(second);
  ASSERT_TRUE(a && b) << first << " / " << second;
  EXPECT_EQ(second, now());
  EXPECT_NE(first, second);
}

}  // namespace
