// The no-speaker salon walk against the demo server: a user applies through the hub's search and the message
// editor; the publisher's hub counts the application, the message centre accepts it and its row says so, the
// message opens the applicant, the hub's count follows; the publisher's menu opens the invitation page and calls
// the salon off.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

using testing_support::has;

TEST(ItclientNospeakerWalk, AnApplicationReachesThePublisherWhoAcceptsItInvitesAndCallsTheSalonOff) {
  testing_support::ItclientRun run = testing_support::runWalk("nospeaker-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  const std::string elsewhere = R"(push {"aps": {"alert": "你有一条新消息", "badge": 5}, "toId": "u-9999"})";

  // The applicant: the hub's search finds the salon without speaker and opens its own page.
  const std::string found = commandOutput(out, "select inviteinfo 0");
  EXPECT_TRUE(has(found, "screen: ITsalonNospeakerDetailsViewController \"活动详情\"")) << found;
  EXPECT_TRUE(has(found, "Label #themeLbl \"摄影爱好者沙龙\"")) << found;
  EXPECT_TRUE(has(found, "Button #joinBtn \"我要参会\"")) << found;
  EXPECT_FALSE(has(found, "#menuBtn")) << found;
  EXPECT_TRUE(has(commandOutput(out, "tap joinBtn"), "screen: ITInviteleaveMessageController \"沙龙留言\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "tap sendBtn"), "toast: <icon_complete> \"申请成功\"")) << out;
  const std::string applied = commandOutput(out, "wait 3");
  EXPECT_TRUE(has(applied, "screen: ITsalonNospeakerDetailsViewController")) << applied;
  EXPECT_TRUE(has(applied, "Button #joinBtn \"我已申请\"")) << applied;

  // The publisher: eleven unread messages of the demo and the application make twelve.
  const std::string count = commandOutput(out, elsewhere);
  EXPECT_TRUE(has(count, "icon badge 12\n")) << count;
  EXPECT_TRUE(has(count, "screen: ITHomeController")) << count;
  const std::string centre = commandOutput(out, "wait 1");
  EXPECT_TRUE(has(centre, "screen: ITMessageViewController \"消息\"")) << centre;
  const size_t first = centre.find("ITmessageViewCell [0.0]");
  const size_t second = centre.find("ITmessageViewCell [0.1]");
  ASSERT_NE(first, std::string::npos) << centre;
  ASSERT_NE(second, std::string::npos) << centre;
  const std::string request = centre.substr(first, second - first);
  EXPECT_TRUE(has(request, "Label #content \"王嘉报名了你的沙龙「摄影爱好者沙龙」\"")) << request;
  EXPECT_TRUE(has(request, "ITBaseButton #acceptBtn \"接受\"")) << request;

  EXPECT_TRUE(has(commandOutput(out, "tap acceptBtn[0]"), "toast: <icon_complete> \"已接受报名\"")) << out;
  const std::string answered = commandOutput(out, "wait 3", 1);
  const size_t row = answered.find("ITmessageViewCell [0.0]");
  const size_t next = answered.find("ITmessageViewCell [0.1]");
  ASSERT_NE(row, std::string::npos) << answered;
  ASSERT_NE(next, std::string::npos) << answered;
  const std::string accepted = answered.substr(row, next - row);
  EXPECT_TRUE(has(accepted, "#statusBtn \"已接受\"")) << accepted;
  EXPECT_FALSE(has(accepted, "#acceptBtn")) << accepted;
  // The request about the publisher's own salon opens its sender, the applicant.
  const std::string sender = commandOutput(out, "select tableview 0");
  EXPECT_TRUE(has(sender, "screen: ITUserInfoViewController")) << sender;
  EXPECT_TRUE(has(sender, "Label #userNameLbl \"王嘉\"")) << sender;
  EXPECT_TRUE(has(commandOutput(out, "back", 3), "screen: ITHomeController")) << out;
  EXPECT_TRUE(has(commandOutput(out, elsewhere, 1), "icon badge 0\n")) << out;

  // The publisher's page of the salon: the applicant seated, the menu of two rows.
  const std::string own = commandOutput(out, "select inviteinfo 0", 1);
  EXPECT_TRUE(has(own, "Label #numberLbl \"1人/10人\"")) << own;
  const std::string menu = commandOutput(out, "tap menuBtn");
  EXPECT_TRUE(has(menu, "Button #menuButton \"  邀请\"")) << menu;
  EXPECT_TRUE(has(menu, "Button #menuButton \"  退出\"")) << menu;
  const std::string inviting = commandOutput(out, "tap menuButton[0]");
  EXPECT_TRUE(has(inviting, "screen: ITsalonInvitationUserViewController \"邀请\"")) << inviting;
  EXPECT_TRUE(has(inviting, "搜索姓名或手机号，邀请好友参加沙龙")) << inviting;
  EXPECT_TRUE(has(commandOutput(out, "back", 4), "screen: ITsalonNospeakerDetailsViewController")) << out;
  EXPECT_TRUE(has(commandOutput(out, "tap menuButton[1]"), "sheet: [0:确定] [1:放弃]")) << out;
  const std::string called = commandOutput(out, "alert 确定");
  EXPECT_TRUE(has(called, "toast: <icon_complete> \"沙龙已取消\"")) << called;
  EXPECT_TRUE(has(called, "Button #joinBtn \"已取消\"")) << called;
  EXPECT_TRUE(has(called, "bar: [back] | \"活动详情\" | -")) << called;
  EXPECT_FALSE(has(run.log, "demo1234"));
}

}  // namespace
