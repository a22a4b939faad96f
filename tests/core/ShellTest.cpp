/*
 * Tests the shell, the object through which pages switch the root page and open routes. Before a
 * launch every shell call is logged and does nothing; after a launch the app delegate is the
 * shell. Each harness gets its own shell, the push route forwards payloads to the push router, and
 * an unknown route opens nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "accounts/ITLoginViewController.h"
#include "core/AppDelegate.h"
#include "core/ITNavigationController.h"
#include "core/Shell.h"
#include "home/ITHomeController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "support/AppHarness.h"

using testing_support::AppHarness;

using testing_support::rootPage;

namespace {

// True only when the root is an ITNavigationController that holds exactly one page, and that page
// is the home page.
bool homeIsRoot() {
  auto nav = std::dynamic_pointer_cast<ITNavigationController>(rootPage());
  return nav && nav->viewControllers().size() == 1 &&
         std::dynamic_pointer_cast<ITHomeController>(nav->viewControllers().front());
}

}  // namespace

TEST(Shell, BeforeTheLaunchNothingSwitchesAndEachRequestIsLogged) {
  AppHarness app;
  // No window exists yet, so this call must not create one or switch anything.
  core::Shell::current()->showHome(false);
  EXPECT_EQ(plat::UiApplication::shared().keyWindow(), nullptr);
  EXPECT_FALSE(core::Shell::current()->isLoginShowing());
  EXPECT_FALSE(core::Shell::current()->openRoute(core::kPushRoute, {{"toId", "u-1001"}}));
  EXPECT_NE(app.test.logText().find("no shell is installed: showHome"), std::string::npos) << app.test.logText();
  EXPECT_NE(app.test.logText().find("no shell is installed: openRoute push"), std::string::npos);
}

TEST(Shell, TheLaunchMakesTheDelegateTheShellThatSwitchesTheRoots) {
  AppHarness app;
  app.launch();
  auto shell = core::Shell::current();
  // Checks that the shell is the delegate object itself, by comparing addresses through the Shell
  // base.
  ASSERT_EQ(shell.get(), static_cast<core::Shell*>(app.delegate.get()));
  EXPECT_TRUE(shell->isLoginShowing());
  EXPECT_TRUE(std::dynamic_pointer_cast<ITLoginViewController>(rootPage()));

  shell->showHome(false);
  EXPECT_TRUE(homeIsRoot());
  EXPECT_FALSE(shell->isLoginShowing());

  shell->showLogin(false);
  EXPECT_TRUE(shell->isLoginShowing());
  auto other = std::make_shared<ITNavigationController>(std::make_shared<plat::ViewController>());
  // showRoot installs the given controller unchanged, and a root that is not the login page clears
  // isLoginShowing.
  shell->showRoot(other, false);
  EXPECT_EQ(rootPage(), other);
  EXPECT_FALSE(shell->isLoginShowing());
}

TEST(Shell, EachRunHasItsOwnShell) {
  const core::Shell* first = nullptr;
  {
    AppHarness app;
    app.launch();
    first = core::Shell::current().get();
    ASSERT_EQ(first, static_cast<core::Shell*>(app.delegate.get()));
  }
  AppHarness next;
  // Before the next launch, the shell left from the destroyed harness must no longer be an
  // AppDelegate.
  EXPECT_EQ(dynamic_cast<AppDelegate*>(core::Shell::current().get()), nullptr);
  next.launch();
  EXPECT_EQ(core::Shell::current().get(), static_cast<core::Shell*>(next.delegate.get()));
}

TEST(Shell, ThePushRouteReachesThePushRouterAndAnUnknownRouteOpensNothing) {
  AppHarness app;
  app.logIn("u-1001", "tok-1");
  app.launch();
  std::vector<nlohmann::json> badges;
  auto& center = plat::Application::current().notificationCenter();
  int marker = 0;
  // The marker's address only identifies this observer so it can be removed later.
  center.addObserver(&marker, "tTNotificationAddbadgeValue",
                     [&](const plat::Notification& n) { badges.push_back(n.info()); });
  auto before = rootPage();

  auto shell = core::Shell::current();
  // openRoute returns true even for the other user's push below; the drop shows only in the badge
  // count.
  EXPECT_TRUE(shell->openRoute(core::kPushRoute, {{"aps", {{"badge", 2}, {"status", "x"}}}, {"toId", "u-1001"}}));
  EXPECT_TRUE(shell->openRoute(core::kPushRoute, {{"aps", {{"badge", 3}}}, {"toId", "u-9999"}}));
  EXPECT_FALSE(shell->openRoute("wallet", {{"toId", "u-1001"}}));
  center.removeObserver(&marker);

  ASSERT_EQ(badges.size(), 1u);  // the push for another user is dropped by the router
  // The router replaces the incoming status with its push status and keeps the badge.
  EXPECT_EQ(badges[0]["aps"], (nlohmann::json{{"badge", 2}, {"status", "IT_PUSHMESSAGE_STATUS_PUSH"}}));
  EXPECT_EQ(rootPage(), before);
  EXPECT_NE(app.test.logText().find("no route wallet"), std::string::npos);
}
