#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

TEST(ItclientAttendeeWalk, AnAttendeeFiltersAppliesAndBothSidesSignInByScanning) {
  auto run = testing_support::runWalk("attendee-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // The filter for men keeps the invitation for a man and the one that asks nothing of sex, and drops the one for a
  // woman; the most applied to comes first.
  const size_t sorted = out.find("> screen", out.find("> tap 人气最高"));
  ASSERT_NE(sorted, std::string::npos) << out;
  const std::string list = out.substr(sorted, out.find("> select", sorted) - sorted);
  const size_t forMen = list.find("找个周末一起徒步"), anyone = list.find("周末咖啡聊产品");
  ASSERT_NE(forMen, std::string::npos) << list;
  ASSERT_NE(anyone, std::string::npos) << list;
  EXPECT_LT(forMen, anyone) << list;
  EXPECT_EQ(list.find("聊聊早期融资"), std::string::npos) << list;
  // Applying to an invitation with time and place set opens the editor as an application.
  const size_t applied = out.find("> screen", out.find("> tap meKeepan"));
  ASSERT_NE(applied, std::string::npos) << out;
  EXPECT_NE(out.find("ITInviteleaveMessageController", applied), std::string::npos) << out.substr(applied, 400);
  // The applicant's two parts, then the publisher's last one: the meeting is evaluated next.
  const size_t applicant = out.find("> screen", out.find("> camera code u-1001"));
  ASSERT_NE(applicant, std::string::npos) << out;
  EXPECT_NE(out.find("statusBtn", applicant), std::string::npos);
  const size_t last = out.rfind("> screen");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(out.find("评价", last), std::string::npos) << out.substr(last);
  for (const char* secret : {"demo1234"}) {
    EXPECT_EQ(out.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.log.find(secret), std::string::npos) << secret;
  }
}
