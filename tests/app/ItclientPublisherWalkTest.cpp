#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

TEST(ItclientPublisherWalk, ThePublisherRepliesToAMessageAcceptsAnApplicationAndSeesTheParticipant) {
  auto run = testing_support::runWalk("publisher-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  auto after = [&](const std::string& command, const std::string& shown) {
    const size_t at = run.output.find("> " + command);
    return at != std::string::npos && run.output.find(shown, at) != std::string::npos;
  };
  EXPECT_TRUE(after("goto invitation i-3121", "screen: ITInviteDetailsController \"邀约详情\"")) << run.output;
  EXPECT_TRUE(after("goto invitation i-3121", "\"3人申请\"")) << run.output;
  EXPECT_TRUE(after("tap baseButton", "林晓回复王嘉:谢谢提醒，会早点到")) << run.output;
  EXPECT_TRUE(after("tap submitBtn[0]", "\"已接受\"")) << run.output;
  EXPECT_TRUE(after("back", "\"签到\"")) << run.output;
  const size_t last = run.output.rfind("> screen");
  ASSERT_NE(last, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("screen: ITConfirmVarudazViewController \"已确定赴约\"", last), std::string::npos)
      << run.output.substr(last);
  EXPECT_NE(run.output.find("周毅", last), std::string::npos) << run.output.substr(last);
  for (const char* secret : {"demo1234", "demo-u-1001"}) {
    EXPECT_EQ(run.output.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.log.find(secret), std::string::npos) << secret;
  }
}
