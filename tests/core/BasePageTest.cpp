/*
 * Exercises ITBaseViewController's shared behaviour through a small form page pushed over the home
 * page of a logged-in app. The tests cover taps that end keyboard editing, simultaneous taps, the
 * loading overlay and its key lookup, the icon toast's timing, and the return to login when the
 * token is invalid. FormFixture logs in before launching so that nav() finds the navigation
 * controller as the key window's root, then pushes the page without animation. The tests drive the
 * page through AppHarness's driver and advance its clock to let animations finish.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "accounts/ITLoginViewController.h"
#include "core/ITBaseViewController.h"
#include "core/ITNavigationController.h"
#include "core/ITUIToastUtil.h"
#include "core/ITWindowUtil.h"
#include "net/ITBaseResponse.h"
#include "net/ITNotificationManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"
#include "support/AppHarness.h"

using namespace std::chrono_literals;
using testing_support::AppHarness;

namespace {

// Two text fields and two buttons; the counters record how often each button was pressed.
class FormPage : public ITBaseViewController {
 public:
  int firstPresses = 0, secondPresses = 0;
  void viewDidLoad() override {
    ITBaseViewController::viewDidLoad();
    setTitle("表单");
    view()->addSubview(plat::makeView<plat::TextField>("nameTxt", plat::Rect(20, 100, 300, 30)));
    view()->addSubview(plat::makeView<plat::TextField>("phoneTxt", plat::Rect(20, 150, 300, 30)));
    auto first = plat::makeView<plat::Button>("firstBtn", plat::Rect(20, 250, 150, 44));
    first->addTarget([this](plat::Control&) { ++firstPresses; }, plat::kControlEventTouchUpInside);
    // The second button sits inside a holder view at x 180, so in page coordinates it lies beside
    // the first button, one view level deeper.
    auto holder = std::make_shared<plat::View>(plat::Rect(180, 250, 150, 44));
    auto second = plat::makeView<plat::Button>("secondBtn", plat::Rect(0, 0, 150, 44));
    second->addTarget([this](plat::Control&) { ++secondPresses; }, plat::kControlEventTouchUpInside);
    holder->addSubview(second);
    view()->addSubview(first);
    view()->addSubview(holder);
  }
};

// A logged-in user at home with the form page pushed on top.
struct FormFixture {
  AppHarness app;
  std::shared_ptr<FormPage> page = std::make_shared<FormPage>();
  FormFixture() {
    // Logging in before launch makes the app start at home rather than at the login page, as the
    // last test shows by launching without it.
    app.logIn("u-1001", "tok-1");
    app.launch();
    nav()->pushViewController(page, false);
    // Lets the push finish before any test taps.
    app.driver.runUntilIdle();
  }
  ITNavigationController* nav() {
    return dynamic_cast<ITNavigationController*>(ITWindowUtil::getKeyWindow()->rootViewController().get());
  }
  plat::View* firstResponder() { return plat::UiApplication::shared().firstResponder(); }
};

}  // namespace

TEST(BasePage, ATapOnAButtonWhileTheKeyboardIsUpEndsEditingAndPressesTheButton) {
  FormFixture f;
  ASSERT_TRUE(f.app.driver.tap("nameTxt"));
  ASSERT_EQ(f.firstResponder(), f.app.driver.find("nameTxt"));
  ASSERT_TRUE(f.app.driver.tap("firstBtn"));
  // Ending editing does not swallow the tap: the keyboard goes away and the button still counts
  // exactly one press.
  EXPECT_EQ(f.firstResponder(), nullptr);
  EXPECT_EQ(f.page->firstPresses, 1);
}

TEST(BasePage, ATapOnAnotherFieldEndsEditingAndFocusesThatField) {
  FormFixture f;
  ASSERT_TRUE(f.app.driver.tap("nameTxt"));
  ASSERT_TRUE(f.app.driver.tap("phoneTxt"));
  EXPECT_EQ(f.firstResponder(), f.app.driver.find("phoneTxt"));
}

TEST(BasePage, TwoSimultaneousTapsPressOnlyTheFirstButton) {
  FormFixture f;
  // Of two simultaneous touches only the first button counts a press.
  ASSERT_TRUE(f.app.driver.tapTogether(f.app.driver.find("firstBtn"), f.app.driver.find("secondBtn")));
  EXPECT_EQ(f.page->firstPresses, 1);
  EXPECT_EQ(f.page->secondPresses, 0);
  // One at a time they both work.
  f.app.driver.tap("secondBtn");
  EXPECT_EQ(f.page->secondPresses, 1);
}

TEST(BasePage, LoadingOverlayShowsTheTextOfItsKey) {
  struct Case {
    std::optional<std::string> key;
    const char* shown;
  };
  // No key and the key "view_loading_label" show the same text, while a string without a
  // localization is shown as it stands.
  const Case cases[] = {{std::nullopt, "加载中..."}, {"view_loading_label", "加载中..."}, {"正在提交", "正在提交"}};
  FormFixture f;
  for (const auto& c : cases) {
    f.page->showLoading(c.key);
    EXPECT_NE(f.app.screen().find(std::string("overlay: ") + "\"" + c.shown + "\""), std::string::npos)
        << f.app.screen();
    f.page->dismissLoading();
    // One second lets the hide finish before the next case shows a new overlay.
    f.app.driver.advance(1s);
  }
  f.page->showLoading();
  EXPECT_NE(f.app.screen().find("\"加载中...\""), std::string::npos);
}

TEST(BasePage, ShowingTheOverlayAgainHidesTheEarlierOneAndDismissingTwiceIsHarmless) {
  FormFixture f;
  f.page->showLoading();
  f.page->showLoading("view_loading_label");
  // The second showLoading replaces the first, so the view holds exactly one overlay.
  EXPECT_EQ(plat::ProgressHud::hudsIn(*f.page->view()).size(), 1u);

  f.page->dismissLoading();
  f.page->dismissLoading();
  // After the hide time no overlay remains and mHud is cleared, even though dismissLoading was
  // called twice.
  f.app.driver.advance(1s);
  EXPECT_TRUE(plat::ProgressHud::hudsIn(*f.page->view()).empty());
  EXPECT_EQ(f.page->mHud, nullptr);
  f.page->dismissLoading();  // none shown: nothing happens
  EXPECT_EQ(f.app.screen().find("overlay:"), std::string::npos);
}

TEST(BasePage, AnIconToastRunsItsCompletionAfterTwoSecondsAndThenLeaves) {
  FormFixture f;
  plat::View& view = *f.page->view();
  int runs = 0;
  size_t toastsAtCompletion = 0;
  ITUIToastUtil::showCloseToastRes("tips_login_failure", &view, [&] {
    ++runs;
    toastsAtCompletion = plat::ProgressHud::hudsIn(view).size();
  });
  EXPECT_NE(f.app.screen().find("toast: "), std::string::npos) << f.app.screen();
  EXPECT_NE(f.app.screen().find(plat::localized("tips_login_failure")), std::string::npos);

  f.app.driver.advance(2s);
  // Two seconds begin the hide but the completion has not run yet; it runs once kAnimationDuration
  // has also passed.
  EXPECT_EQ(runs, 0);  // the hide animation is still running
  f.app.driver.advance(plat::ProgressHud::kAnimationDuration);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(toastsAtCompletion, 1u);  // the completion runs before the toast leaves the view
  EXPECT_TRUE(plat::ProgressHud::hudsIn(view).empty());
  // Ten seconds more bring no second run.
  f.app.driver.advance(10s);
  EXPECT_EQ(runs, 1);
}

TEST(BasePage, TokenInvalidWhileAPageIsVisibleReturnsToLoginWithoutAnimation) {
  FormFixture f;
  plat::Window* window = ITWindowUtil::getKeyWindow();
  ITBaseResponse reply;
  reply.code = "TOKEN_INVALID";
  // The assertions below rely on this isSuccessed call itself reacting to the TOKEN_INVALID code;
  // the test posts no notification.
  EXPECT_FALSE(reply.isSuccessed());

  EXPECT_TRUE(std::dynamic_pointer_cast<ITLoginViewController>(window->rootViewController()));
  // An empty list of running animations on the window's layer is what "without animation" means
  // here.
  EXPECT_TRUE(window->layer().runningAnimations().empty());
  EXPECT_EQ(f.app.screen().rfind("screen: ITLoginViewController", 0), 0u) << f.app.screen();
  auto users = ITBaseDBManager::shareInstance()->getUserDBManager();
  EXPECT_FALSE(users->getCurrentLogged());
  // Logout clears the current user and the token but keeps the user's row.
  auto row = users->getUserById("u-1001");
  ASSERT_TRUE(row);  // the row stays, without its token
  EXPECT_TRUE(row->token.empty());
}

TEST(BasePage, TokenInvalidWithTheLoginPageAsRootChangesNothing) {
  AppHarness app;
  app.launch();
  auto before = ITWindowUtil::getKeyWindow()->rootViewController();
  ASSERT_TRUE(std::dynamic_pointer_cast<ITLoginViewController>(before));
  ITNotificationManager::shareInstance()->postTokenInvalidNotification();
  // With login already the root, the root stays the same instance after the notification.
  EXPECT_EQ(ITWindowUtil::getKeyWindow()->rootViewController(), before);
}

TEST(BasePage, OnlyThePageOnScreenWatchesForAnExpiredLogin) {
  FormFixture f;
  auto& center = plat::Application::current().notificationCenter();
  auto home = f.nav()->viewControllers().front();
  // Only the pushed page observes the notification while it is on screen, and home does not.
  EXPECT_TRUE(center.hasObserver(f.page.get(), "tTNotificationTokenInvalid"));
  EXPECT_FALSE(center.hasObserver(home.get(), "tTNotificationTokenInvalid"));
  f.app.driver.back();
  // After the pop settles, the observation moves back to home.
  f.app.driver.advance(1s);
  EXPECT_FALSE(center.hasObserver(f.page.get(), "tTNotificationTokenInvalid"));
  EXPECT_TRUE(center.hasObserver(home.get(), "tTNotificationTokenInvalid"));
}
