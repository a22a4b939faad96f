// Logging out through the simulator and through the settings against the demo server: the next user's hub and the
// login page come with nothing of the old user's pages over them, and the old user's stack stays still during the
// logout's toast.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

using testing_support::commandOutput;

TEST(ItclientLogoutWalk, NothingOfTheUserWhoLeftCoversTheNextUserOrMovesDuringTheLogoutToast) {
  auto run = testing_support::runWalk("logout-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // The password pop-up was up, with the keyboard, when 林晓 left.
  const std::string popup = commandOutput(out, "select tableView 7");
  ASSERT_NE(popup.find("ITPasswordPopupView"), std::string::npos) << popup;
  ASSERT_NE(popup.find("keyboard: up"), std::string::npos) << popup;
  for (const char* step : {"logout", "login 13800138004 ********", "wait 3"}) {
    const std::string screen = commandOutput(out, step);
    for (const char* cover : {"ITPasswordPopupView", "keyboard: up", "(covered)", "alert:"}) {
      EXPECT_EQ(screen.find(cover), std::string::npos) << step << ": " << cover << "\n" << screen;
    }
  }
  EXPECT_NE(commandOutput(out, "logout").find("screen: ITLoginViewController"), std::string::npos) << out;
  EXPECT_NE(commandOutput(out, "login 13800138004 ********").find("screen: ITHomeController"), std::string::npos);
  // The edge swipe under the toast leaves the settings where they are; then the login page shows.
  const std::string swiped = commandOutput(out, "swipe right");
  EXPECT_NE(swiped.find("screen: ITSetViewController"), std::string::npos) << swiped;
  EXPECT_NE(swiped.find("toast: <icon_complete> \"已退出登录\""), std::string::npos) << swiped;
  EXPECT_NE(commandOutput(out, "wait 3").find("screen: ITLoginViewController"), std::string::npos) << out;
}
