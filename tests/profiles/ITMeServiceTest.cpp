#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "profiles/ITMeService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;

namespace {

class MeServiceTest : public testing_support::ServiceTest {};

TEST_F(MeServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  logIn();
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
      serviceCase<ITBaseResponse>(
          "feedback", "feedbackService", "save", {{"userId", "u-1"}, {"content", "希望多一些\n周末的活动"}}, nullptr,
          json::object(), [] { return ITMeService::feedbackSsveWithUserId("u-1", "  希望多一些\n周末的活动 "); }),
  };
  runTable(cases);
}

TEST_F(MeServiceTest, AUserWithoutAQuestionGetsNoResult) {
  app.server().reply("userQuestionService", "get", R"({"code":"SUCCESS","msg":""})");
  EXPECT_FALSE(ITMeService::getWithUserId("u-9").result.has_value());
  app.server().reply("userQuestionService", "get", R"({"code":"SUCCESS","msg":"","result":null})");
  EXPECT_FALSE(ITMeService::getWithUserId("u-9").result.has_value());
  app.server().reply("userQuestionService", "get", R"({"code":"SUCCESS","result":{"id":"q-2"}})");
  auto reply = ITMeService::getWithUserId("u-9");
  ASSERT_TRUE(reply.result.has_value());
  EXPECT_EQ(reply.result->problemId, "q-2");
}

TEST_F(MeServiceTest, AbsentValuesAndNobodyLoggedInLeaveTheirKeysOut) {
  auto& server = app.server();
  for (const auto& [service, method] : {std::pair{"userQuestionService", "get"},
                                        {"userQuestionService", "save"},
                                        {"userPermissionQuestionService", "save"},
                                        {"feedbackService", "save"}}) {
    server.reply(service, method, R"({"code":"SUCCESS"})");
  }
  ITMeService::getWithUserId(std::nullopt);
  EXPECT_EQ(server.requests().back().params(), json::object());
  ITMeService::saveWithUserId("u-1", std::nullopt, "阿福");
  EXPECT_EQ(server.requests().back().params(), (json{{"userQuestion", {{"userId", "u-1"}, {"answer", "阿福"}}}}));
  ITMeService::saveWithUserId("u-9", "q-1");
  EXPECT_EQ(server.requests().back().params(),
            (json{{"userPermissionQuestion", {{"userId", "u-9"}, {"questionId", "q-1"}}}}));
  EXPECT_EQ(server.requests().back().header("x_access_token"), "");
  ITMeService::feedbackSsveWithUserId("u-1", std::nullopt);
  EXPECT_EQ(server.requests().back().params(), (json{{"userId", "u-1"}}));
}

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
  app.server().reply("feedbackService", "save", R"({"code":"SUCCESS"})");
  for (const auto& c : cases) {
    ITMeService::feedbackSsveWithUserId("u-1", c.typed);
    EXPECT_EQ(app.server().requests().back().params()["content"], c.sent) << c.typed;
  }
}

}  // namespace
