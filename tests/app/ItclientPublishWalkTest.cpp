#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

TEST(ItclientPublishWalk, ANewUserPublishesAnInvitationThroughEveryStepAndReachesItsPage) {
  testing_support::ItclientRun run = testing_support::runWalk("publish-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const size_t wizard = run.output.find("> goto publish\nscreen: ITIInvitationViewController \"发布邀约\"");
  ASSERT_NE(wizard, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"2人\"", wizard), std::string::npos) << run.output;
  // The demo server accepted the invitation and the wizard opened its page.
  const size_t last = run.output.rfind("> screen\n");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(run.output.find("screen: ITInviteDetailsController", last), std::string::npos) << run.output;
  const size_t published = run.log.find("publishInvite");
  ASSERT_NE(published, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SUCCESS", published), std::string::npos);
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
}
