// The home walk against the demo server: the hub shows the located city and the server's unread count, pushes move
// the count, a chosen city replaces the located one, and, as another user, a profile is asked for, and a person
// followed and his profile opened through its question gate only on the server's word.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

TEST(ItclientHomeWalk, TheHubFollowsTheCityAndTheBadgeAndTheProfileOpensOnTheServersWord) {
  testing_support::ItclientRun run = testing_support::runWalk("home-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;

  const std::string home = commandOutput(out, "login 13800138001 ********");
  EXPECT_NE(home.find("screen: ITHomeController \"Velomi\""), std::string::npos) << home;
  EXPECT_NE(home.find("Button #LeftLocation \"北京市\""), std::string::npos) << home;
  for (const char* title : {"主讲人沙龙", "消息", "发现", "我"})
    EXPECT_NE(home.find(title), std::string::npos) << title;
  // The demo user has eleven unread messages; each push for him sets the count it carries.
  const std::string cleared =
      commandOutput(out, R"(push {"aps": {"alert": "你有一条新消息", "badge": 0}, "toId": "u-1001"})");
  EXPECT_NE(cleared.find("icon badge 11 -> 0"), std::string::npos) << cleared;
  const std::string three =
      commandOutput(out, R"(push {"aps": {"alert": "你有一条新消息", "badge": 3}, "toId": "u-1001"})");
  EXPECT_NE(three.find("icon badge 0 -> 3"), std::string::npos) << three;
  // A badge no count can be is none, and the client goes on.
  const std::string hostile = commandOutput(out, R"(push {"aps": {"alert": "x", "badge": 1e30}, "toId": "u-1001"})");
  EXPECT_NE(hostile.find("icon badge 3 -> 0"), std::string::npos) << hostile;
  EXPECT_NE(commandOutput(out, "tap 上海市").find("Button #LeftLocation \"上海市\""), std::string::npos) << out;

  EXPECT_NE(commandOutput(out, "tap focusView").find("\"关注成功\""), std::string::npos) << out;
  EXPECT_NE(commandOutput(out, "tap premisstionBtn").find("\"申请已发送，等对方同意后就能查看了\""), std::string::npos)
      << out;
  // Before the answer the question-gated page hides its restricted sections; after the server's isPass it shows them.
  const std::string gated = commandOutput(out, "goto profile u-1002");
  EXPECT_NE(gated.find("Button #premisstionBtn \"回答问题\""), std::string::npos) << gated;
  EXPECT_EQ(gated.find("固定资产"), std::string::npos) << gated;
  const size_t last = out.rfind("> screen\n");
  ASSERT_NE(last, std::string::npos);
  const std::string final = out.substr(last);
  EXPECT_NE(final.find("screen: ITUserInfoViewController"), std::string::npos) << final;
  EXPECT_NE(final.find("固定资产"), std::string::npos) << final;
  EXPECT_EQ(final.find("premisstionBtn"), std::string::npos) << final;
  // The server was asked again after the question page's word, and the answer never reached the log (the person's
  // introduction, in the replies, speaks of running too).
  EXPECT_NE(run.log.find("isPass=1"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("\"answer\":\"跑步\""), std::string::npos);
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
}

}  // namespace
