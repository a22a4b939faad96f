#pragma once
// The client as a user meets it, for page and widget tests: a fresh context (app home, virtual clock, captured log),
// the fake server with the settings pointing at it, and the driver to work the screens. Either the application
// started by its delegate (launch), or one page on a navigation stack in a key window (openPage), for a widget or a
// page tested on its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ui/Driver.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestApp.h"

class AppDelegate;

namespace testing_support {

class AppHarness {
 public:
  // `resources`: a bundle folder of the test's own; none for the built bundle. (An optional, so that a braced list
  // of two settings is never read as the two ends of a folder name.)
  explicit AppHarness(std::map<std::string, std::string> settings = {},
                      std::optional<std::filesystem::path> resources = std::nullopt);
  ~AppHarness();

  // The application delegate's launch sequence, then everything it started settles.
  bool launch(const nlohmann::json& launchOptions = nlohmann::json::object());
  // `page` (a plain page when none) as the root of a navigation stack in a new key window; no start-up runs.
  void openPage(std::shared_ptr<plat::ViewController> page = nullptr);
  // Puts the view on the open page's view.
  void show(const std::shared_ptr<plat::View>& view);
  // The user logged in as every login leaves it. Before launch it is only stored, for the start-up to find; after
  // launch it is the way in itself, home included. False when the user could not be stored.
  bool logIn(const std::string& userId, const std::string& token);
  // The same with a user of the test's own making.
  bool logIn(const ITUser& user);

  std::string screen() const { return driver.screenText(); }

  // --- the steps of a page test, named for what each waits for; a step the user could not take fails the test
  // with the driver's reason and the screen.
  // Runs what is posted and delivers the replies in flight; the clock stands still, so an overlay or a toast that
  // the step put up still shows.
  void runUntilIdle() { driver.runUntilIdle(); }
  // Waits as a user waits for the screen to come to rest: transitions end, replies arrive, and the short timers
  // the step started run with what they start (the driver's settle).
  void settle() { driver.settle(); }
  // Lets `d` pass on the clock, what is due by then running with what it starts: for what a page does a fixed time
  // after a step (a toast's pause before the page goes back), and for a check of what shows until then.
  void letPass(plat::Duration d);
  // Taps the reference (an identifier or a shown text) or the view, then settles.
  void tap(const std::string& target);
  void tap(plat::View* view);

  TestApp test;
  FakeServer& server;
  plat::Driver driver;
  std::shared_ptr<AppDelegate> delegate;
  // The page of openPage, its navigation stack and its window.
  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<plat::Window> window;
};

// Frames are kept as centre and bounds, so a frame read back may differ from the one set in the last bit.
::testing::AssertionResult nearRect(const plat::Rect& actual, const plat::Rect& expected);
::testing::AssertionResult nearPoint(const plat::Point& actual, const plat::Point& expected);

// The context's application and the page at the root of its key window, for the tests of the shell.
inline plat::UiApplication& ui() { return plat::UiApplication::shared(); }
inline std::shared_ptr<plat::ViewController> rootPage() { return ui().keyWindow()->rootViewController(); }

}  // namespace testing_support
