/*
 * Implements the harness: construction starts the fake server through the TestApp, and launch or
 * openPage chooses between the whole application and one page in its own window. Each step drains
 * the driver before returning, so a test checks a screen at rest. logIn goes through the login
 * page once launched and straight to storage before that. nearRect and nearPoint compare geometry
 * within an absolute 1e-9.
 */
#include "support/AppHarness.h"

#include <cmath>

#include "accounts/ITLoginViewController.h"
#include "accounts/ITUser.h"
#include "core/AppDelegate.h"
#include "platform/ui/UiApplication.h"

namespace testing_support {

// server is bound from test.startServer(), so test must be declared before server, as it is. A
// missing resources folder becomes an empty path.
AppHarness::AppHarness(std::map<std::string, std::string> settings, std::optional<std::filesystem::path> resources)
    : test(std::move(settings), resources.value_or(std::filesystem::path())), server(test.startServer()) {}

AppHarness::~AppHarness() {
  // A window exists only after openPage. Clearing its root and hiding it takes the page off screen
  // when the harness goes.
  if (window) {
    window->setRootViewController(nullptr);
    window->setHidden(true);
  }
}

bool AppHarness::launch(const nlohmann::json& launchOptions) {
  // Kept as a member so the delegate lives for the whole test.
  delegate = std::make_shared<AppDelegate>();
  auto& ui = plat::UiApplication::shared();
  ui.setDelegate(delegate);
  bool launched = ui.launch(launchOptions);
  driver.runUntilIdle();
  return launched;
}

void AppHarness::openPage(std::shared_ptr<plat::ViewController> page) {
  // A null page is replaced by a plain ViewController.
  root = page ? std::move(page) : std::make_shared<plat::ViewController>();
  nav = std::make_shared<plat::NavigationController>(root);
  window = std::make_shared<plat::Window>();
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
  driver.runUntilIdle();
}

void AppHarness::show(const std::shared_ptr<plat::View>& view) {
  // Needs openPage first: root is null until then.
  root->view()->addSubview(view);
  view->layoutIfNeeded();
}

bool AppHarness::logIn(const std::string& userId, const std::string& token) { return logIn(testUser(userId, token)); }

bool AppHarness::logIn(const ITUser& user) {
  // Without a launched delegate the user is only stored, for the start-up to find. Otherwise the
  // login controller's own path runs, and then its work is drained.
  if (!delegate) return test.logIn(user);
  bool stored = ITLoginViewController::logInWithUser(user, false);
  driver.runUntilIdle();
  return stored;
}

void AppHarness::letPass(plat::Duration d) {
  // Draining first puts the last step's posted work on the clock before it moves. Draining again
  // afterwards runs what came due.
  driver.runUntilIdle();
  driver.advance(d);
  driver.runUntilIdle();
}

void AppHarness::tap(const std::string& target) {
  // A failed ASSERT leaves this void function early, so settle is skipped and the message carries
  // the driver's reason and the screen text.
  ASSERT_TRUE(driver.tap(target)) << target << ": " << driver.lastError() << "\n" << screen();
  settle();
}

void AppHarness::tap(plat::View* view) {
  ASSERT_NE(view, nullptr) << screen();
  ASSERT_TRUE(driver.tap(view)) << driver.lastError() << "\n" << screen();
  settle();
}

::testing::AssertionResult nearRect(const plat::Rect& actual, const plat::Rect& expected) {
  // An absolute tolerance, so large and small coordinates get the same slack.
  auto close = [](double a, double b) { return std::abs(a - b) < 1e-9; };
  if (close(actual.x(), expected.x()) && close(actual.y(), expected.y()) && close(actual.width(), expected.width()) &&
      close(actual.height(), expected.height())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
                                       << actual.height() << ") is not (" << expected.x() << ", " << expected.y()
                                       << ", " << expected.width() << ", " << expected.height() << ")";
}

::testing::AssertionResult nearPoint(const plat::Point& actual, const plat::Point& expected) {
  // Points become zero-size rects, so a failure prints as a rect with width and height 0.
  return nearRect(plat::Rect(actual.x, actual.y, 0, 0), plat::Rect(expected.x, expected.y, 0, 0));
}

}  // namespace testing_support
