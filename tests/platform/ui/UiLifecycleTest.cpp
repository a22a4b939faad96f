/*
 * Checks how the driver moves the shared UiApplication between active and background. Each step
 * goes first to the delegate, which logs the state the app reports at that moment, and is then
 * posted as a notification that the fixture logs too. SetUp shows an empty page, installs a
 * StepDelegate and observes the four lifecycle notifications with the fixture as owner, and
 * TearDown removes those observers. taken() returns the log and empties it, so each check sees
 * only the steps since the last call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/DeviceCommands.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"

using namespace std::chrono_literals;
using namespace plat;

namespace {

const char* stateName(ApplicationState s) {
  switch (s) {
    case ApplicationState::Active:
      return "active";
    case ApplicationState::Inactive:
      return "inactive";
    case ApplicationState::Background:
      return "background";
  }
  // "?" is returned only for a value outside the three listed states.
  return "?";
}

// Logs each step the delegate hears and the state the application says it is in at that moment.
class StepDelegate : public ApplicationDelegate {
 public:
  // Holds the fixture's log by reference, so its entries and the fixture's own land in a single
  // list in the order they happened.
  explicit StepDelegate(std::vector<std::string>& log) : log_(log) {}
  void willResignActive(UiApplication& app) override { add("delegate.willResignActive", app); }
  void didEnterBackground(UiApplication& app) override { add("delegate.didEnterBackground", app); }
  void willEnterForeground(UiApplication& app) override { add("delegate.willEnterForeground", app); }
  void didBecomeActive(UiApplication& app) override { add("delegate.didBecomeActive", app); }

 private:
  void add(const std::string& step, UiApplication& app) {
    log_.push_back(step + " (" + stateName(app.applicationState()) + ")");
  }
  std::vector<std::string>& log_;
};

class LifecycleTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    show(std::make_shared<ViewController>());
    UiApplication::shared().setDelegate(std::make_shared<StepDelegate>(log));
    auto& centre = app.app().notificationCenter();
    for (const char* name : {kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification,
                             kApplicationWillEnterForegroundNotification, kApplicationDidBecomeActiveNotification}) {
      // Each observer also checks that the notification's object is the shared application.
      centre.addObserver(this, name, [this](const Notification& n) {
        EXPECT_EQ(n.object, &UiApplication::shared());
        log.push_back("posted " + n.name);
      });
    }
  }
  void TearDown() override { app.app().notificationCenter().removeObserver(this); }
  std::vector<std::string> taken() { return std::exchange(log, {}); }

  std::vector<std::string> log;
};

TEST_F(LifecycleTest, EachStepIsToldToTheDelegateThenPostedInThePlatformsOrder) {
  // Launching with an empty options object reports only becoming active, first to the delegate and
  // then as a notification.
  UiApplication::shared().launch(nlohmann::json::object());
  EXPECT_EQ(taken(), (std::vector<std::string>{"delegate.didBecomeActive (active)",
                                               "posted ApplicationDidBecomeActiveNotification"}));

  ASSERT_TRUE(driver.enterBackground()) << driver.lastError();
  EXPECT_EQ(UiApplication::shared().applicationState(), ApplicationState::Background);
  // Resigning is heard while the app is inactive, and entering the background only once the state
  // is already background.
  EXPECT_EQ(taken(),
            (std::vector<std::string>{
                "delegate.willResignActive (inactive)", "posted ApplicationWillResignActiveNotification",
                "delegate.didEnterBackground (background)", "posted ApplicationDidEnterBackgroundNotification"}));

  ASSERT_TRUE(driver.enterForeground()) << driver.lastError();
  EXPECT_EQ(UiApplication::shared().applicationState(), ApplicationState::Active);
  EXPECT_EQ(taken(), (std::vector<std::string>{
                         "delegate.willEnterForeground (inactive)", "posted ApplicationWillEnterForegroundNotification",
                         "delegate.didBecomeActive (active)", "posted ApplicationDidBecomeActiveNotification"}));
}

TEST_F(LifecycleTest, AStepTheAppIsAlreadyPastIsRefusedAndToldToNobody) {
  EXPECT_FALSE(driver.enterForeground());
  EXPECT_EQ(driver.lastError(), "the app is not in the background");
  ASSERT_TRUE(driver.enterBackground());
  // Discards the log of the successful move to the background, so the check below sees only the
  // refused second attempt.
  taken();
  EXPECT_FALSE(driver.enterBackground());
  EXPECT_EQ(driver.lastError(), "the app is in the background already");
  EXPECT_TRUE(taken().empty());
}

// What pages do with the notifications: a poll that stops in the background and starts again on return.
TEST_F(LifecycleTest, APollStoppedInTheBackgroundMissesTheTimeAwayAndRunsAgainOnReturn) {
  auto& loop = app.app().mainLoop();
  auto& centre = app.app().notificationCenter();
  int ticks = 0;
  TimerId poll = 0;
  // Each call schedules a new repeating ten-second timer and replaces poll, so the background
  // observer cancels the latest one.
  auto start = [&] { poll = loop.schedule(10s, true, [&] { ++ticks; }); };
  int owner = 0;
  centre.addObserver(&owner, kApplicationDidEnterBackgroundNotification,
                     [&](const Notification&) { loop.cancel(poll); });
  centre.addObserver(&owner, kApplicationDidBecomeActiveNotification, [&](const Notification&) { start(); });
  start();
  driver.advance(10s);
  EXPECT_EQ(ticks, 1);
  driver.enterBackground();
  // Sixty seconds in the background add no ticks because the timer was cancelled; on return, the
  // new timer needs its full ten seconds before it ticks.
  driver.advance(60s);
  EXPECT_EQ(ticks, 1);
  driver.enterForeground();
  driver.advance(10s);
  EXPECT_EQ(ticks, 2);
  centre.removeObserver(&owner);
}

TEST_F(LifecycleTest, TheSimulatorsCommandsLeaveAndReturn) {
  CommandShell shell(driver);
  addDeviceCommands(shell, driver);
  EXPECT_NE(shell.help().find("background"), std::string::npos);
  auto away = shell.execute("background");
  EXPECT_TRUE(away.ok);
  EXPECT_EQ(away.message, "the app is in the background");
  auto again = shell.execute("background");
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.message, "the app is in the background already");
  // An extra word after foreground makes the command fail.
  EXPECT_FALSE(shell.execute("foreground now").ok);
  auto back = shell.execute("foreground");
  EXPECT_TRUE(back.ok);
  EXPECT_TRUE(back.showsScreen);
  EXPECT_EQ(UiApplication::shared().applicationState(), ApplicationState::Active);
}

}  // namespace
