// The message walk against the demo server: the hub's count is the server's, the centre opened from the hub's
// message button reads everything, an accepted application changes its row and the one it turned down on the
// server's word, a message opens its page, a salon invitation opens its salon on the page of its kind, and the hub's
// count follows back home.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

TEST(ItclientMessageWalk, TheCentreAnswersAMessageAndTheHubsCountFollows) {
  testing_support::ItclientRun run = testing_support::runWalk("message-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  const std::string elsewhere = R"(push {"aps": {"alert": "你有一条新消息", "badge": 5}, "toId": "u-9999"})";

  // The demo user has eleven unread messages; a push for another user changes nothing.
  const std::string count = commandOutput(out, elsewhere);
  EXPECT_NE(count.find("icon badge 11\n"), std::string::npos) << count;
  EXPECT_NE(count.find("screen: ITHomeController"), std::string::npos) << count;

  const std::string centre = commandOutput(out, "wait 1");
  EXPECT_NE(centre.find("screen: ITMessageViewController \"消息\""), std::string::npos) << centre;
  EXPECT_NE(centre.find("#tableview 20 rows"), std::string::npos) << centre;
  EXPECT_NE(centre.find("Label #content \"周毅申请了你的邀约「周末咖啡聊产品」\""), std::string::npos) << centre;
  EXPECT_NE(centre.find("ITBaseButton #acceptBtn \"接受\""), std::string::npos) << centre;

  EXPECT_NE(commandOutput(out, "tap acceptBtn[0]").find("toast: <icon_complete> \"已接受申请\""), std::string::npos)
      << out;
  // The first row now says it was accepted; the next application, which went with the invitation's one seat, no
  // longer offers its answer: it reads as its applications page does.
  const std::string answered = commandOutput(out, "wait 3");
  const size_t first = answered.find("ITmessageViewCell [0.0]");
  const size_t second = answered.find("ITmessageViewCell [0.1]");
  const size_t third = answered.find("ITmessageViewCell [0.2]");
  ASSERT_NE(first, std::string::npos) << answered;
  ASSERT_NE(second, std::string::npos) << answered;
  ASSERT_NE(third, std::string::npos) << answered;
  const std::string row = answered.substr(first, second - first);
  EXPECT_NE(row.find("#statusBtn \"已接受\""), std::string::npos) << row;
  EXPECT_EQ(row.find("#acceptBtn"), std::string::npos) << row;
  const std::string other = answered.substr(second, third - second);
  EXPECT_NE(other.find("#content \"陈冉申请了你的邀约「周末咖啡聊产品」\""), std::string::npos) << other;
  EXPECT_NE(other.find("#statusBtn \"失效\""), std::string::npos) << other;
  EXPECT_EQ(other.find("#acceptBtn"), std::string::npos) << other;

  EXPECT_NE(commandOutput(out, "select tableview 0").find("screen: ITUserInfoViewController"), std::string::npos)
      << out;
  EXPECT_NE(commandOutput(out, "back").find("screen: ITMessageViewController"), std::string::npos) << out;
  // A salon invitation opens its salon.
  const std::string salon = commandOutput(out, "select tableview 8");
  EXPECT_NE(salon.find("screen: ITsalonDetailsViewController"), std::string::npos) << salon;
  EXPECT_NE(salon.find("#themeLabel \"私享投资沙龙\""), std::string::npos) << salon;
  EXPECT_NE(commandOutput(out, "back", 1).find("screen: ITMessageViewController"), std::string::npos) << out;
  EXPECT_NE(commandOutput(out, "back", 2).find("screen: ITHomeController"), std::string::npos) << out;

  // Back home: the centre read everything, so nothing is left; the next push for the user sets its count.
  EXPECT_NE(commandOutput(out, elsewhere, 1).find("icon badge 0\n"), std::string::npos) << out;
  const std::string next =
      commandOutput(out, R"(push {"aps": {"alert": "你有一条新消息", "badge": 1}, "toId": "u-1001"})");
  EXPECT_NE(next.find("icon badge 0 -> 1"), std::string::npos) << next;
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);

  // 陈冉's invitation into 林晓's salon without speaker opens that salon's own page.
  const std::string nospeaker = commandOutput(out, "select tableview 0", 1);
  EXPECT_NE(nospeaker.find("screen: ITsalonNospeakerDetailsViewController"), std::string::npos) << nospeaker;
  EXPECT_NE(nospeaker.find("\"摄影爱好者沙龙\""), std::string::npos) << nospeaker;
}

}  // namespace
