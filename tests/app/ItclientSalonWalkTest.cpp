#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

// The text between the command `after` (its first match from `from`) and the next command.
std::string stepOutput(const std::string& out, const std::string& after, size_t from = 0) {
  const size_t at = out.find("> " + after, from);
  if (at == std::string::npos) return "";
  const size_t end = out.find("\n> ", at + 2);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The output of the first `screen` after the command `after`.
std::string screenAfter(const std::string& out, const std::string& after) {
  const size_t at = out.find("> " + after);
  if (at == std::string::npos) return "";
  return stepOutput(out, "screen", at);
}

}  // namespace

TEST(ItclientSalonWalk, UnlockJoinBidThroughATooLowBidThenInviteAndEditAsTheOrganiser) {
  auto run = testing_support::runWalk("salon-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // Unlocked from the search, the details of the salon in its auction, open to join.
  const std::string unlocked = screenAfter(out, "tap passwordSubmitBtn");
  EXPECT_NE(unlocked.find("ITsalonDetailsViewController"), std::string::npos) << unlocked;
  EXPECT_NE(unlocked.find("私享投资沙龙"), std::string::npos) << unlocked;
  EXPECT_NE(unlocked.find("我要参会"), std::string::npos) << unlocked;
  // Joined as the sixth: the auction opens with its countdown.
  const std::string joined = screenAfter(out, "alert 确认");
  EXPECT_NE(joined.find("会前签到"), std::string::npos) << joined;
  EXPECT_NE(joined.find("6人/10人"), std::string::npos) << joined;
  EXPECT_NE(joined.find("#speakerOperate"), std::string::npos) << joined;
  EXPECT_NE(joined.find("#countdownTimeView"), std::string::npos) << joined;
  // The second bid meets the rival's raise: 50 by the walker, 60 by the rival, 110 after the dialog.
  EXPECT_NE(out.find("当前最高价60元，是否继续+50元？"), std::string::npos) << out;
  EXPECT_NE(out.find("总价格：110元"), std::string::npos) << out;
  EXPECT_NE(stepOutput(out, "alert 提交").find("出价成功"), std::string::npos) << out;
  EXPECT_NE(stepOutput(out, "push").find("the app received the notification"), std::string::npos) << out;
  EXPECT_NE(stepOutput(out, "background").find("the app is in the background"), std::string::npos) << out;
  EXPECT_NE(screenAfter(out, "foreground").find("ITsalonDetailsViewController"), std::string::npos) << out;
  // The organiser: the seat holder's menu, the invitation sent, the theme edited without its blank.
  const std::string menu = screenAfter(out, "tap menuBtn");
  for (const char* entry : {"邀请", "编辑", "取消", "退出"}) EXPECT_NE(menu.find(entry), std::string::npos) << menu;
  EXPECT_NE(out.find("是否邀请陈冉加入天使投资闭门会?"), std::string::npos) << out;
  const size_t last = out.rfind("> screen");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(out.find("天使投资夜谈", last), std::string::npos) << out.substr(last);
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
}
