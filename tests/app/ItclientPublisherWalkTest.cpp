/*
 * Runs the publisher walk and a short inline script through the simulator, then checks the
 * transcript. The walk covers a reply posted, an application accepted, and the confirmed page
 * naming the participant. The script covers how `goto invitation` opens the publisher's own
 * invitation, another user's invitation and an unknown one. The first test also checks that
 * neither the login password nor the user id appears in the transcript or the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

TEST(ItclientPublisherWalk, ThePublisherRepliesToAMessageAcceptsAnApplicationAndSeesTheParticipant) {
  auto run = testing_support::runWalk("publisher-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  auto after = [&](const std::string& command, const std::string& shown) {
    // Searches from the command's first echo to the end of the whole output, not only that
    // command's step, so the text may come from any later step.
    const size_t at = run.output.find("> " + command);
    return at != std::string::npos && run.output.find(shown, at) != std::string::npos;
  };
  EXPECT_TRUE(after("goto invitation i-3121", "screen: ITInviteDetailsController \"邀约详情\"")) << run.output;
  // Only one of the invitation's applications is still waiting, so the page shows a count of one.
  EXPECT_TRUE(after("goto invitation i-3121", "\"1人申请\"")) << run.output;  // one waits; one lapsed, one withdrawn
  EXPECT_TRUE(after("tap baseButton", "林晓回复王嘉:谢谢提醒，会早点到")) << run.output;
  EXPECT_TRUE(after("tap submitBtn[0]", "\"已接受\"")) << run.output;
  EXPECT_TRUE(after("back", "\"签到\"")) << run.output;
  // The output of the last `screen` command must be the confirmed page, and it must name 周毅.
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

// The publisher's page and its menu act on the invitation itself: `goto invitation` opens it for its publisher
// alone; another's invitation opens as an attendee sees it, as the app's own lists open it; an unknown one is refused.
TEST(ItclientPublisherWalk, GotoInvitationOpensThePublishersPageForThePublisherAlone) {
  using testing_support::commandOutput;
  auto run = testing_support::runItclientScript(
      "login 13800138001 demo1234\n"
      "goto invitation i-3102\n"
      "back\n"
      "goto invitation i-3104\n"
      "back\n"
      "goto invitation i-9999\n");
  // The final goto fails, which stops the script with exit code 1; each refusal is written as an
  // error line in its own command's output.
  EXPECT_EQ(run.exitCode, 1) << run.output << run.errors;
  const std::string others = commandOutput(run.output, "goto invitation i-3102");
  EXPECT_TRUE(testing_support::has(others, "invitation i-3102 is not yours: as an attendee sees it\n")) << others;
  EXPECT_TRUE(testing_support::has(others, "screen: ITkeepanappointmentDetailsController")) << others;
  EXPECT_FALSE(testing_support::has(others, "ITInviteDetailsController")) << others;
  const std::string own = commandOutput(run.output, "goto invitation i-3104");
  EXPECT_TRUE(testing_support::has(own, "screen: ITInviteDetailsController \"邀约详情\"")) << own;
  EXPECT_TRUE(testing_support::has(commandOutput(run.output, "goto invitation i-9999"), "error: no invitation i-9999"))
      << run.output;
}
