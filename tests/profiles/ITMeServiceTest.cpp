/*
 * Checks ITMeService against a scripted server: each operation must call its service method with
 * exact parameters and map the server's reply into its response type. A table test covers the
 * ordinary path. The other tests pin the edges: a missing or null question result, absent values
 * and a logged-out session that drop keys instead of sending empty ones, the search keyword losing
 * its blanks and line breaks, and feedback trimmed at its ends only. They also cover follow lists
 * of other shapes and the security answer kept out of the log in both directions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "profiles/ITMeService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;

namespace {

// Adds nothing to ServiceTest; it only gives these tests their own fixture name.
class MeServiceTest : public testing_support::ServiceTest {};

TEST_F(MeServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  // The rows for follow, correct answer, fans and look request expect the logged-in user's id,
  // u-1, as visitorId, userId or fromId. A call made without a session leaves those keys out, as a
  // later test shows.
  logIn();
  // Each row pairs a label, the service and method, the parameters the call must send, the
  // server's result (nullptr for none), the reply expected after mapping, and the call itself.
  // Worked mappings: enabled 1 comes back as "1", the hot word id 7 as "7", isCancelFocusMe "1" as
  // true, and the keyword " 周毅 投资\n" goes out as "周毅投资".
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITUserProblemResp>("get", "userQuestionService", "get", {{"userId", "u-9"}},
                                     {{"id", "q-1"},
                                      {"userId", "u-9"},
                                      {"type", "TEXT"},
                                      {"question", "我最喜欢的城市？"},
                                      {"answer", "杭州"},
                                      {"enabled", 1},
                                      {"createdTime", "2024-05-01 10:00:00"}},
                                     {{"result",
                                       {{"id", "q-1"},
                                        {"userId", "u-9"},
                                        {"question", "我最喜欢的城市？"},
                                        {"answer", "杭州"},
                                        {"enabled", "1"},
                                        {"createdTime", "2024-05-01 10:00:00"}}}},
                                     [] { return ITMeService::getWithUserId("u-9"); }),
      serviceCase<ITBaseResponse>(
          "save question", "userQuestionService", "save",
          {{"userQuestion", {{"userId", "u-1"}, {"question", "我的小名？"}, {"answer", "阿福"}}}}, nullptr,
          json::object(), [] { return ITMeService::saveWithUserId("u-1", "我的小名？", "阿福"); }),
      serviceCase<ITBaseResponse>(
          "update question", "userQuestionService", "update",
          {{"userQuestion", {{"userId", "u-1"}, {"question", "我的小名？"}, {"answer", "二福"}}}}, nullptr,
          json::object(), [] { return ITMeService::updateWithUserId("u-1", "我的小名？", "二福"); }),
      serviceCase<ITBaseResponse>(
          "correct answer", "userPermissionQuestionService", "save",
          {{"userPermissionQuestion", {{"userId", "u-9"}, {"visitorId", "u-1"}, {"questionId", "q-1"}}}}, nullptr,
          json::object(), [] { return ITMeService::saveWithUserId("u-9", "q-1"); }),
      serviceCase<ITUserPhotosResp>(
          "photos", "imageInfoService", "getUserPhotos", {{"userId", "u-9"}, {"pageSize", "3"}, {"pageNo", "1"}},
          {{"pageModel", {{"pageNo", 1}, {"totalSize", 45}, {"pageSize", 3}, {"startNum", 0}}},
           {"list", {{{"id", "ph-1"}, {"image", "p1.jpg"}, {"type", "USER"}}, {{"id", "ph-2"}, {"image", "p2.jpg"}}}}},
          {{"result",
            {{"pageModel", {{"totalSize", 45}, {"pageSize", 3}}},
             {"list",
              {{{"id", "ph-1"}, {"image", "p1.jpg"}, {"type", "USER"}}, {{"id", "ph-2"}, {"image", "p2.jpg"}}}}}}},
          [] { return ITMeService::getUserPhotosWithUserId("u-9", 3, 1); }),
      serviceCase<ITBaseResponse>("delete photos", "imageInfoService", "deleteUserPhotos",
                                  {{"userId", "u-1"}, {"id", "ph-1;ph-2"}}, nullptr, json::object(),
                                  [] { return ITMeService::deleteUserPhotosWithUserId("u-1", "ph-1;ph-2"); }),
      serviceCase<ITBaseResponse>("link photos", "imageInfoService", "saveImageCorrelation",
                                  {{"userId", "u-1"}, {"imageId", "img-7;img-8"}}, nullptr, json::object(),
                                  [] { return ITMeService::saveImageCorrelationWithUserId("u-1", "img-7;img-8"); }),
      serviceCase<ITBaseResponse>("follow", "focusService", "focus",
                                  {{"userId", "u-9"}, {"visitorId", "u-1"}, {"isFocus", "1"}}, nullptr, json::object(),
                                  [] { return ITMeService::focusWithUserId("u-9", true); }),
      serviceCase<ITBaseResponse>("unfollow", "focusService", "focus",
                                  {{"userId", "u-9"}, {"visitorId", "u-1"}, {"isFocus", "0"}}, nullptr, json::object(),
                                  [] { return ITMeService::focusWithUserId("u-9", false); }),
      serviceCase<ITInvitePowderResp>(
          "fans", "focusService", "getAllList", {{"userId", "u-1"}, {"type", "fans"}},
          {{{"userId", "u-9"}, {"userName", "周毅"}, {"initial", "Z"}, {"meetingTimes", 3}, {"isFocusMe", true}},
           {{"userId", "u-8"}, {"userName", "陈冉"}, {"initial", ""}, {"isCancelFocusMe", "1"}}},
          {{"result",
            {{{"userId", "u-9"}, {"userName", "周毅"}, {"initial", "Z"}, {"meetingTimes", 3}, {"isFocusMe", true}},
             {{"userId", "u-8"}, {"initial", ""}, {"isCancelFocusMe", true}}}}},
          [] { return ITMeService::getAllListWithType("fans"); }),
      serviceCase<ITSeePeopleResp>(
          "people search", "focusService", "searchFocus",
          {{"keyword", "周毅投资"}, {"pageSize", "20"}, {"pageNo", "1"}},
          {{"pageModel", {{"pageNo", 1}, {"totalSize", 1}, {"pageSize", 20}, {"startNum", 0}}},
           {"list", {{{"userId", "u-9"}, {"userName", "周毅"}, {"isFocus", true}}}}},
          {{"result", {{"list", {{{"userId", "u-9"}, {"userName", "周毅"}, {"isFocus", true}}}}}}},
          [] { return ITMeService::searchFocusWithKeyword(" 周毅 投资\n", 20, 1); }),
      serviceCase<ITSeachHotWordResp>(
          "hot words", "focusService", "getSearchHotWords", {{"pageSize", "20"}, {"pageNo", "0"}},
          {{"pageModel", {{"pageNo", 0}, {"totalSize", 2}, {"pageSize", 20}}},
           {"list",
            {{{"id", 7}, {"name", "创业"}, {"num", "88"}, {"tagNum", -1}}, {{"id", "hw-2"}, {"name", "摄影"}}}}},
          {{"result",
            {{"list",
              {{{"id", "7"}, {"name", "创业"}, {"num", "88"}, {"tagNum", -1}}, {{"id", "hw-2"}, {"name", "摄影"}}}}}}},
          [] { return ITMeService::getSearchHotWordsWithPageSize(20, 0); }),
      serviceCase<ITBaseResultResp>("followed invitations", "inviteService", "getConcernedInviteCount",
                                    {{"userId", "u-1"}}, "4", {{"result", "4"}},
                                    [] { return ITMeService::getConcernedInviteCountWithUserId("u-1"); }),
      serviceCase<ITBaseResponse>("look request", "messageService", "requestLookInformationMessage",
                                  {{"fromId", "u-1"}, {"toId", "u-9"}}, nullptr, json::object(),
                                  [] { return ITMeService::requestLookInformationMessageWithFromId("u-9"); }),
      serviceCase<ITBaseResponse>(
          "feedback", "feedbackService", "save", {{"userId", "u-1"}, {"content", "希望多一些\n周末的活动"}}, nullptr,
          json::object(), [] { return ITMeService::feedbackSsveWithUserId("u-1", "  希望多一些\n周末的活动 "); }),
  };
  // The rows run against the one logged-in session set up above.
  runTable(cases);
}

TEST_F(MeServiceTest, AUserWithoutAQuestionGetsNoResult) {
  // A reply with no result key and one whose result is null both leave result empty. Only an
  // object, even one holding nothing but an id, yields a value, and that id lands in problemId.
  app.server().reply("userQuestionService", "get", R"({"code":"SUCCESS","msg":""})");
  EXPECT_FALSE(ITMeService::getWithUserId("u-9").result.has_value());
  app.server().reply("userQuestionService", "get", R"({"code":"SUCCESS","msg":"","result":null})");
  EXPECT_FALSE(ITMeService::getWithUserId("u-9").result.has_value());
  app.server().reply("userQuestionService", "get", R"({"code":"SUCCESS","result":{"id":"q-2"}})");
  auto reply = ITMeService::getWithUserId("u-9");
  ASSERT_TRUE(reply.result.has_value());
  EXPECT_EQ(reply.result->problemId, "q-2");
}

// Nobody is logged in here, so the session's own id and the access token have no value; the
// expectations show keys omitted rather than sent empty.
TEST_F(MeServiceTest, AbsentValuesAndNobodyLoggedInLeaveTheirKeysOut) {
  auto& server = app.server();
  // Every endpoint the test calls gets a bare SUCCESS reply, so each request completes and can be
  // read back.
  for (const auto& [service, method] : {std::pair{"userQuestionService", "get"},
                                        {"userQuestionService", "save"},
                                        {"userPermissionQuestionService", "save"},
                                        {"feedbackService", "save"}}) {
    server.reply(service, method, R"({"code":"SUCCESS"})");
  }
  // With no user id the get request carries no parameters at all, not an empty userId.
  ITMeService::getWithUserId(std::nullopt);
  EXPECT_EQ(server.requests().back().params(), json::object());
  // A missing question drops only its own key; the nested userQuestion object still carries the
  // given userId and answer.
  ITMeService::saveWithUserId("u-1", std::nullopt, "阿福");
  EXPECT_EQ(server.requests().back().params(), (json{{"userQuestion", {{"userId", "u-1"}, {"answer", "阿福"}}}}));
  // The two-argument overload saves a permission question, whose visitorId would be the logged-in
  // user; with nobody logged in only userId and questionId go out.
  ITMeService::saveWithUserId("u-9", "q-1");
  EXPECT_EQ(server.requests().back().params(),
            (json{{"userPermissionQuestion", {{"userId", "u-9"}, {"questionId", "q-1"}}}}));
  // No session also means the access token header reads back as empty.
  EXPECT_EQ(server.requests().back().header("x_access_token"), "");
  // A missing feedback text omits content, leaving only userId.
  ITMeService::feedbackSsveWithUserId("u-1", std::nullopt);
  EXPECT_EQ(server.requests().back().params(), (json{{"userId", "u-1"}}));
}

// Spaces, carriage returns and line feeds are removed anywhere in the keyword, while a tab
// survives, as "a\tb" shows. A keyword of only blanks, an empty one and a missing one all go out
// as an empty string, never as an absent key.
TEST_F(MeServiceTest, ThePeopleSearchSendsItsKeywordWithoutAnyBlankOrLineBreak) {
  struct Case {
    Text typed;
    const char* sent;
  };
  const Case cases[] = {
      {"周 毅", "周毅"}, {" 王 嘉 \r\n", "王嘉"}, {"a\tb", "a\tb"}, {"林晓", "林晓"}, {" \n ", ""},
      {"", ""},          {std::nullopt, ""},
  };
  // One reply serves every row, since the loop reads only what was sent.
  app.server().reply("focusService", "searchFocus", R"({"code":"SUCCESS"})");
  for (const auto& c : cases) {
    ITMeService::searchFocusWithKeyword(c.typed, 20, 1);
    // The message prints nil for the missing keyword so a failure names the row that broke.
    EXPECT_EQ(sent(), (json{{"keyword", c.sent}, {"pageSize", "20"}, {"pageNo", "1"}})) << c.typed.value_or("nil");
  }
}

// Nobody is logged in, so the caller's own id has nothing to fill. Focus drops visitorId,
// getAllList drops userId, and the look request drops fromId, while its argument still travels as
// toId.
TEST_F(MeServiceTest, TheCallsOnBehalfOfTheLoggedInUserLeaveHisIdOutWhenNobodyIsLoggedIn) {
  auto& server = app.server();
  for (const char* method : {"focus", "getAllList"}) server.reply("focusService", method, R"({"code":"SUCCESS"})");
  server.reply("messageService", "requestLookInformationMessage", R"({"code":"SUCCESS"})");
  ITMeService::focusWithUserId("u-9", true);
  EXPECT_EQ(sent(), (json{{"userId", "u-9"}, {"isFocus", "1"}}));
  ITMeService::getAllListWithType("focus");
  EXPECT_EQ(sent(), (json{{"type", "focus"}}));
  ITMeService::requestLookInformationMessageWithFromId("u-9");
  EXPECT_EQ(sent(), (json{{"toId", "u-9"}}));
}

// A follow list must be a top-level array. An object holding a list, a null result and no result
// at all each count as success with no users.
TEST_F(MeServiceTest, AFollowListOfAnotherShapeMapsToNoUsers) {
  for (const char* body :
       {R"({"code":"SUCCESS","result":{"list":[]}})", R"({"code":"SUCCESS","result":null})", R"({"code":"SUCCESS"})"}) {
    app.server().reply("focusService", "getAllList", body);
    auto reply = ITMeService::getAllListWithType("focus");
    EXPECT_TRUE(reply.isSuccessed()) << body;
    EXPECT_TRUE(reply.result.empty()) << body;
  }
}

// The security answer travels in the question's save and update and comes back with the question; none of these
// exchanges may leave it in the log, whatever the server echoes.
TEST_F(MeServiceTest, TheSecurityAnswerNeverReachesTheLog) {
  // The question service is reached as the logged-in user u-1 in all three cases.
  logIn();
  constexpr const char* kAnswer = "蓝鲸湾七号";
  // The refusal echoes the request's parameter text in msg, so the answer could reach the log
  // through the reply as well as through the request.
  auto echo = [](const demo::ApiRequest& r) {
    return demo::ApiReply::json({{"code", "PARAM_ERROR"}, {"msg", "refused " + r.paramsText}});
  };
  // Here the answer arrives in the server's result, covering the incoming direction.
  auto withAnswer = [kAnswer](const demo::ApiRequest&) {
    return demo::ApiReply::envelope("SUCCESS", "",
                                    {{"id", "q-1"}, {"userId", "u-1"}, {"question", "门牌？"}, {"answer", kAnswer}});
  };
  struct Case {
    const char* what;
    const char* method;
    std::function<demo::ApiReply(const demo::ApiRequest&)> reply;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"save", "save", echo, [kAnswer] { ITMeService::saveWithUserId("u-1", "门牌？", kAnswer); }},
      {"update", "update", echo, [kAnswer] { ITMeService::updateWithUserId("u-1", "门牌？", kAnswer); }},
      {"get", "get", withAnswer, [kAnswer] { EXPECT_EQ(ITMeService::getWithUserId("u-1").result->answer, kAnswer); }},
  };
  // Each case installs its handler before the call. The log is measured just before the call, so
  // only the lines this exchange adds are searched.
  for (const auto& c : cases) {
    app.server().on("userQuestionService", c.method, c.reply);
    size_t before = app.logText().size();
    c.call();
    std::string log = app.logText().substr(before);
    // This keeps the next check meaningful: an exchange that logged nothing would pass the search
    // for the answer trivially.
    EXPECT_NE(log.find("userQuestionService"), std::string::npos) << c.what << ": the exchange is logged";
    // The search is for the answer's first two characters, so a truncated or partly masked answer
    // still fails.
    EXPECT_EQ(log.find("蓝鲸"), std::string::npos) << c.what << "\n" << log;
  }
}

// Only leading and trailing whitespace is cut, unlike the keyword: "  two words\t" becomes "two
// words", an inner newline stays, and text of blanks alone is still sent, as an empty content.
TEST_F(MeServiceTest, FeedbackIsTrimmedAtItsEndsOnly) {
  struct Case {
    const char* typed;
    const char* sent;
  };
  const Case cases[] = {
      {"挺好用的", "挺好用的"},
      {"  two words\t", "two words"},
      {"第一行\n第二行", "第一行\n第二行"},
      {" \t ", ""},
      {"", ""},
  };
  // One SUCCESS reply covers all rows; only the content parameter of the last request is checked.
  app.server().reply("feedbackService", "save", R"({"code":"SUCCESS"})");
  for (const auto& c : cases) {
    ITMeService::feedbackSsveWithUserId("u-1", c.typed);
    EXPECT_EQ(app.server().requests().back().params()["content"], c.sent) << c.typed;
  }
}

}  // namespace
