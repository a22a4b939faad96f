// The me and find pages walked against the demo server: the merchant's web-office row shows and opens with the user
// name alone, every row of the me page opens its page, the find page leads to the friend circle and the stars.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/ItclientRun.h"

namespace {

// The output from the echo of the command up to the next command's echo.
std::string after(const std::string& output, const std::string& command, size_t from = 0) {
  const size_t at = output.find("> " + command + "\n", from);
  if (at == std::string::npos) return "";
  const size_t next = output.find("\n> ", at + 1);
  return output.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TEST(ItclientMeFindWalk, EveryRowOfTheMeAndFindPagesOpensItsPage) {
  testing_support::ItclientRun run = testing_support::runWalk("mefind-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  const std::string me = after(out, "screen");
  EXPECT_NE(me.find("ITMeViewController"), std::string::npos) << me;
  EXPECT_NE(me.find("商家办公"), std::string::npos) << me;
  EXPECT_NE(me.find("我的钱包"), std::string::npos) << me;
  EXPECT_EQ(me.find("邀粉"), std::string::npos) << me;
  for (const char* page :
       {"ITUserInfoViewController", "ITMySalonViewController", "ITMyWalletViewController", "ITMyVarudazViewController",
        "ITMyAppointmentViewController", "ITPermissionSettingViewController", "ITCertificationViewController",
        "ITSetViewController", "ITAboutViewsController", "ITAdviceFeedbackViewController"}) {
    EXPECT_NE(out.find("screen: " + std::string(page)), std::string::npos) << page;
  }
  const size_t found = out.find("> tap friendView");
  EXPECT_NE(after(out, "screen", found).find("好友圈"), std::string::npos) << out.substr(found);
  EXPECT_NE(after(out, "screen", out.find("> tap celebrityView")).find("邀约明星"), std::string::npos) << out;
  // The log masks the phone number as it does everywhere.
  const size_t office = run.log.find("loginValidate.do?username=138****8004");
  EXPECT_NE(office, std::string::npos) << run.log;
  for (const std::string* text : std::initializer_list<const std::string*>{&out, &run.log, &run.errors}) {
    EXPECT_EQ(text->find("demo1234"), std::string::npos);
    EXPECT_EQ(text->find("password="), std::string::npos);
  }
}

}  // namespace
