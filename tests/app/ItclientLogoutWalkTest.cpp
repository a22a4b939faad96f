// Logging out through the simulator, logging in over a logged-in user and logging out through the settings against
// the demo server: the next user's hub and the login page come with nothing of the old user's pages over them, each
// leaving is said, and the old user's stack stays still during the logout's toast.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

using testing_support::commandOutput;

namespace {

const char* const kLinXiao = "林晓 (mobile 13800138001, user u-1001)";
const char* const kChenRan = "陈冉 (mobile 13800138003, user u-1003)";
const char* const kWangJia = "王嘉 (mobile 13800138004, user u-1004)";

}  // namespace

TEST(ItclientLogoutWalk, NothingOfTheUserWhoLeftCoversTheNextUserOrMovesDuringTheLogoutToast) {
  auto run = testing_support::runWalk("logout-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // The password pop-up was up, with the keyboard, when 林晓 was left; 陈冉's real-name alert, when he was.
  const std::string popup = commandOutput(out, "select tableView 7");
  ASSERT_NE(popup.find("ITPasswordPopupView"), std::string::npos) << popup;
  ASSERT_NE(popup.find("keyboard: up"), std::string::npos) << popup;
  const std::string chenRanAlert = "alert: \"实名认证\"";

  struct Step {
    const char* command;
    int nth;
    std::string said;    // the lines before the screen
    const char* screen;  // the page on screen
    bool ownAlert;       // the real-name alert that 陈冉's own hub opens
  };
  const Step steps[] = {
      {"login 13800138003 ********", 0, std::string("logged out ") + kLinXiao + "\nlogged in as " + kChenRan + "\n",
       "ITHomeController", true},
      {"logout", 0, std::string("logged out ") + kChenRan + "\n", "ITLoginViewController", false},
      {"login 13800138003 ********", 1, std::string("logged in as ") + kChenRan + "\n", "ITHomeController", true},
      {"login 13800138004 ********", 0, std::string("logged out ") + kChenRan + "\nlogged in as " + kWangJia + "\n",
       "ITHomeController", false},
      {"wait 3", 0, "", "ITLoginViewController", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.command) + " #" + std::to_string(step.nth));
    const std::string screen = commandOutput(out, step.command, step.nth);
    EXPECT_EQ(screen.rfind("> " + std::string(step.command) + "\n" + step.said + "screen: " + step.screen, 0), 0u)
        << screen;
    for (const char* cover : {"ITPasswordPopupView", "keyboard: up"}) {
      EXPECT_EQ(screen.find(cover), std::string::npos) << cover << "\n" << screen;
    }
    if (step.ownAlert) {
      // His own alert is the only thing over his hub.
      EXPECT_NE(screen.find(chenRanAlert), std::string::npos) << screen;
      EXPECT_EQ(screen.find("alert:"), screen.find(chenRanAlert)) << screen;
      EXPECT_EQ(screen.find("alert:", screen.find(chenRanAlert) + 1), std::string::npos) << screen;
    } else {
      EXPECT_EQ(screen.find("alert:"), std::string::npos) << screen;
      EXPECT_EQ(screen.find("(covered)"), std::string::npos) << screen;
    }
  }
  // The cache size is laid over its row and takes no touches: nothing covers it.
  const std::string settings = commandOutput(out, "tap setView");
  EXPECT_NE(settings.find("\nButton #clearCacheView \"清除缓存\"\nLabel #cacheLabel \"0B\"\n"), std::string::npos)
      << settings;
  // The edge swipe under the toast leaves the settings where they are; then the login page shows.
  const std::string swiped = commandOutput(out, "swipe right");
  EXPECT_NE(swiped.find("screen: ITSetViewController"), std::string::npos) << swiped;
  EXPECT_NE(swiped.find("toast: <icon_complete> \"已退出登录\""), std::string::npos) << swiped;
}
