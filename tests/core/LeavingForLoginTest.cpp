// Whichever way the login page comes back (an expired login, a logout from the settings or the simulator), nothing the
// pages of the user who left showed stays over it or over the next user's home: no pop-up, alert, sheet, toast or
// keyboard, and nothing they were waiting for runs.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/ITLoginViewController.h"
#include "core/ITCommonUtil.h"
#include "core/ITPopupView.h"
#include "core/ITUIToastUtil.h"
#include "core/ITWindowUtil.h"
#include "core/Shell.h"
#include "net/ITNotificationManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

using namespace std::chrono_literals;
using testing_support::AppHarness;

namespace {

// What must not show on a screen that nothing covers.
bool uncovered(const std::string& screen) {
  for (const char* part : {"alert:", "sheet:", "toast:", "overlay:", "keyboard: up", "(covered)", "ITPopupView"}) {
    if (screen.find(part) != std::string::npos) return false;
  }
  return true;
}

TEST(LeavingForLogin, NothingThePagesOfTheUserWhoLeftShowedCoversTheLoginPageOrTheNextHome) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"an expired login", [] { ITNotificationManager::shareInstance()->postTokenInvalidNotification(); }},
      {"a logout that switches at once (the simulator's, a changed password)",
       [] {
         ITCommonUtil::removeNSUserDefaultsWithPartyType("");
         core::Shell::current()->showLogin(false);
       }},
      {"a logout that slides the login page in (the settings')",
       [] {
         ITCommonUtil::removeNSUserDefaultsWithPartyType("");
         core::Shell::current()->showLogin(true);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    AppHarness app;
    testing_support::answer(app.server, "messageService", "getMessageListCount", "0");
    testing_support::answer(app.server, "inviteService", "getRealNameAuthentication", {{"isAuditing", "audit"}});
    testing_support::answer(app.server, "inviteService", "validateNetSeller", "false");
    testing_support::answer(app.server, "userService", "validateInvitedToRegister", "false");
    app.logIn("u-1001", "tok-1");
    app.launch();
    // A salon's password pop-up with the keyboard up, the alert of a salon page, a sheet, and a toast on the window
    // whose end a page waits for.
    auto content = std::make_shared<plat::View>(plat::Rect(0, 0, 300, 160));
    auto field = plat::makeView<plat::TextField>("passwordTxt", plat::Rect(20, 20, 260, 30));
    content->addSubview(field);
    std::weak_ptr<ITPopupView> popup = ITPopupView::popupView(content);
    ASSERT_TRUE(field->becomeFirstResponder());
    auto alert = std::make_shared<plat::AlertView>("实名认证", "赴约前请先完成实名认证", nullptr, "取消",
                                                   std::vector<std::string>{"去认证"});
    int answered = 0;
    alert->setDismissHandler([&](int) { ++answered; });
    alert->show();
    alert.reset();
    auto sheet = std::make_shared<plat::ActionSheet>("", nullptr, "取消", std::nullopt,
                                                     std::vector<std::string>{"拍照", "从相册选择"});
    sheet->showInView(ITWindowUtil::getKeyWindow());
    sheet.reset();
    int ran = 0;
    auto page = std::make_shared<int>(0);  // stands for the page a completion holds
    std::weak_ptr<int> heldPage = page;
    ITUIToastUtil::showCompleteToastRes("tips_opinion_save_success", ITWindowUtil::getKeyWindow(),
                                        [&ran, page] { ++ran; });
    page.reset();
    app.driver.advance(500ms);
    const std::string before = app.screen();
    ASSERT_FALSE(uncovered(before)) << before;
    ASSERT_TRUE(plat::Keyboard::shared().isVisible());

    way.leave();
    app.settle();
    const std::string login = app.screen();
    EXPECT_EQ(login.rfind("screen: ITLoginViewController", 0), 0u) << login;
    EXPECT_TRUE(uncovered(login)) << login;
    EXPECT_TRUE(popup.expired());
    EXPECT_FALSE(plat::Keyboard::shared().isVisible());
    EXPECT_EQ(plat::UiApplication::shared().windows().size(), 1u);
    EXPECT_TRUE(app.driver.type("userNameTxt", "13800138004")) << app.driver.lastError();

    app.driver.advance(5s);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(heldPage.expired());

    ASSERT_TRUE(app.logIn("u-1004", "tok-4"));
    app.settle();
    const std::string home = app.screen();
    EXPECT_EQ(home.rfind("screen: ITHomeController", 0), 0u) << home;
    EXPECT_TRUE(uncovered(home)) << home;
    EXPECT_TRUE(app.driver.tap("meBtn")) << app.driver.lastError();
  }
}

}  // namespace
