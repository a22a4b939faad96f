/*
 * Tests the settings, about and feedback pages. Each test builds a Settings fixture, which stores
 * a logged-in user and settles the driver. It then opens a page, taps controls by identifier and
 * checks the page on top, labels, toasts, the stored user row, user defaults and the requests the
 * fake server recorded. Time moves only when a test asks: driver.advance moves the clock past
 * toasts, and settle or runUntilIdle let pending work and transitions finish before the
 * assertions. A request count taken before a tap and compared after it shows that a step sent
 * nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "accounts/AccountPagesFixture.h"
#include "accounts/ITAboutViewsController.h"
#include "accounts/ITAdviceFeedbackViewController.h"
#include "accounts/ITChangePasswordViewController.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITSetTelephoneViewController.h"
#include "accounts/ITSetViewController.h"
#include "accounts/ITTelephoneViewController.h"
#include "core/ITCommonUtil.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/standins/imageloader/ImageCache.h"
#include "platform/standins/imageloader/ImageLoader.h"
#include "platform/standins/push/PushClient.h"
#include "platform/standins/share/SocialShare.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

using namespace account_test;

namespace {

// A user stored as logged in and at home; `thirdPartyType` marks an outside-account user.
struct Settings : AccountApp {
  // The default number gives a user who has a phone number. An empty thirdPartyType is a regular
  // account and any other value an outside account. The stored login must succeed, or every test
  // built on this fixture starts from a wrong state.
  explicit Settings(const std::string& cellphone = "13800138001", const std::string& thirdPartyType = "") {
    ITUser user = testing_support::testUser("u-1", "tok-u-1");
    user.cellphone = cellphone;
    user.thirdPartyType = thirdPartyType;
    EXPECT_TRUE(ITLoginViewController::logInWithUser(user, false));
    // Settling here lets the home page be in place before a test opens anything from it.
    app.driver.settle();
  }
  // Returns the top of the navigation stack when the root is a navigation controller, and
  // otherwise the root itself, so a test can check the visible page either way.
  plat::ViewController* top() {
    auto* nav = dynamic_cast<plat::NavigationController*>(root());
    return nav ? nav->topViewController() : root();
  }
  // The found label is dereferenced without a check, so the identifier must be on screen.
  std::string label(const std::string& identifier) { return app.driver.findAs<plat::Label>(identifier)->text(); }
};

// Missing parent directories are created first, so nested paths such as sub/b.jpg can be written.
// The file holds exactly `bytes` characters, so its size matches the count.
void writeFile(const std::filesystem::path& path, size_t bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

}  // namespace

TEST(SettingsPage, EachRowLeadsToItsPage) {
  struct Case {
    const char* cellphone;
    const char* row;
    // A predicate run on the page that is on top after the row is tapped.
    std::function<bool(plat::ViewController*)> opened;
  };
  const Case cases[] = {
      {"13800138001", "changPasswordView",
       [](plat::ViewController* p) {
         auto* page = dynamic_cast<ITChangePasswordViewController*>(p);
         // The password page must also carry the user's own number in its userInfo.
         return page && page->userInfo->cellphone == "13800138001";
       }},
      {"13800138001", "telephoneView",
       [](plat::ViewController* p) { return dynamic_cast<ITSetTelephoneViewController*>(p) != nullptr; }},
      {"", "telephoneView",
       [](plat::ViewController* p) {
         // The page must be an ITTelephoneViewController but not an ITSetTelephoneViewController.
         // This keeps the destinations for users with and without a number apart.
         return dynamic_cast<ITTelephoneViewController*>(p) && !dynamic_cast<ITSetTelephoneViewController*>(p);
       }},
  };
  for (const auto& c : cases) {
    // Each case builds its own Settings, so no login or navigation state carries over. The trace
    // names the row and number on a failure.
    SCOPED_TRACE(std::string(c.row) + " " + c.cellphone);
    Settings s(c.cellphone);
    s.openSettings();
    ASSERT_TRUE(dynamic_cast<ITSetViewController*>(s.top())) << s.app.screen();
    s.app.tap(c.row);
    s.app.driver.settle();
    EXPECT_TRUE(c.opened(s.top())) << s.app.screen();
  }
}

// An empty type stands for a regular user and "WEIXIN" for an outside-account user.
TEST(SettingsPage, AnOutsideAccountUserSeesThePhoneRowInThePlaceOfThePasswordRow) {
  for (const char* type : {"", "WEIXIN"}) {
    SCOPED_TRACE(type);
    Settings s("13800138001", type);
    s.openSettings();
    // Any non-empty type counts as an outside account.
    const bool outside = *type != '\0';
    EXPECT_EQ(s.app.driver.find("changPasswordView") == nullptr, outside) << s.app.screen();
    auto* phone = s.app.driver.findAs<plat::Button>("telephoneView");
    auto* page = dynamic_cast<ITSetViewController*>(s.top());
    ASSERT_TRUE(page);
    // Without a password row the phone row sits 15 from the top. Otherwise it sits 15 below the
    // password row's bottom, so a password row ending at 60 puts it at 75.
    EXPECT_EQ(phone->frame().y(), outside ? 15 : page->changPasswordView->frame().maxY() + 15);
  }
}

// The units step by 1024. 1536 is 1.5×1024 and reads "1.5K". 1234567/1048576 ≈ 1.177 and reads
// "1.18M". 3<<29 is 1.5×2^30 and reads "1.5G". Trailing zeros are dropped, so 2048 reads "2K", and
// 1023 stays in bytes.
TEST(SettingsPage, TheCacheSizeReadsInTheLargestUnitWithAtMostTwoDecimals) {
  const std::pair<uintmax_t, const char*> cases[] = {
      {0, "0B"},
      {1023, "1023B"},
      {1024, "1K"},
      {1536, "1.5K"},
      {2048, "2K"},
      {1234567, "1.18M"},
      {uintmax_t{1} << 30, "1G"},
      {3u << 29, "1.5G"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ITSetViewController::cacheSizeText(bytes), text) << bytes;
}

// 1024 bytes plus 512 in a subfolder read "1.5K", so the size counts nested files. After clearing,
// the label must read "0B" and no overlay may remain.
TEST(SettingsPage, ClearingTheImageCacheShowsTheSizeThatRemains) {
  Settings s;
  const auto folder = plat::ImageLoader::shared().cache().folder();
  writeFile(folder / "a.jpg", 1024);
  writeFile(folder / "sub" / "b.jpg", 512);
  s.openSettings();
  // The size is read only after pending work has finished.
  s.app.driver.runUntilIdle();
  EXPECT_EQ(s.label("cacheLabel"), "1.5K");
  s.app.tap("clearCacheView");
  s.app.driver.runUntilIdle();
  s.app.driver.settle();
  EXPECT_EQ(s.label("cacheLabel"), "0B");
  EXPECT_EQ(s.app.screen().find("overlay:"), std::string::npos) << s.app.screen();
}

TEST(SettingsPage, LogoutClearsTheTokenAndTheDeviceStateThenShowsTheLoginPage) {
  for (const char* type : {"", "QQ"}) {
    SCOPED_TRACE(type);
    Settings s("13800138001", type);
    auto& defaults = plat::Application::current().userDefaults();
    // Device state that the logout is expected to remove.
    defaults.setInteger("MessageNumber", 4);
    defaults.setBool("it_salon_loaded", true);
    plat::PushClient::shared().setAlias("u-1");
    s.openSettings();
    s.app.driver.runUntilIdle();
    // The count is taken after the page has loaded, so only the logout itself can add requests.
    const size_t callsBefore = s.app.server.requests().size();
    s.app.tap("loginOutView");
    EXPECT_EQ(s.app.server.requests().size(), callsBefore);  // a logout stays on the device
    EXPECT_TRUE(s.toastSays("tips_login_out_ok")) << s.toast();
    EXPECT_EQ(ITCommonUtil::getUserId(), "");
    // The user's row is kept, but its token and logged-in mark are emptied. No column anywhere may
    // still hold the old token.
    auto row = s.stored("u-1");
    ASSERT_TRUE(row);  // the row stays
    EXPECT_EQ(row->token, "");
    EXPECT_EQ(row->currentLogged, "");
    EXPECT_EQ(s.columnsHolding("tok-u-1"), std::vector<std::string>{});
    EXPECT_EQ(plat::PushClient::shared().alias(), "");
    EXPECT_FALSE(defaults.hasKey("MessageNumber"));
    EXPECT_FALSE(defaults.hasKey("it_salon_loaded"));
    // An outside account's authorisation is withdrawn with it.
    EXPECT_EQ(plat::SocialShare::shared().calls("cancelAuthWithType").size(), *type ? 1u : 0u);
    // 2.1s passes the toast's time; only then does the login page become the root.
    s.app.driver.advance(2100ms);
    s.app.driver.settle();
    EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(s.root())) << s.app.screen();
  }
}

// While the logout toast shows, back and every tap are refused. At 1s the settings page is still
// up, and by 2.1s the login page is. No request goes out at any point.
TEST(SettingsPage, WhileTheLogoutToastShowsNoPageOfTheUserWhoLeftTakesATap) {
  // A user without a number, whose phone row would lead to the form that asks for an SMS code.
  Settings s("");
  // The SMS code call is answered, so a request sent by the phone row would succeed and be
  // counted.
  s.app.server.reply("smsService", "sendVeriCode", R"({"code":"SUCCESS"})");
  s.openSettings();
  const size_t callsBefore = s.app.server.requests().size();
  s.app.tap("loginOutView");
  ASSERT_TRUE(s.toastSays("tips_login_out_ok")) << s.toast();
  EXPECT_FALSE(s.app.driver.back()) << s.app.screen();
  for (const char* control : {"telephoneView", "loginOutView", "clearCacheView"}) {
    EXPECT_FALSE(s.app.driver.tap(control)) << control;
  }
  // 1s falls inside the toast. The second advance brings the total to 2.1s.
  s.app.driver.advance(1s);
  s.app.driver.settle();
  EXPECT_NE(s.app.screen().find("screen: ITSetViewController"), std::string::npos) << s.app.screen();
  EXPECT_EQ(s.app.server.requests().size(), callsBefore);
  s.app.driver.advance(1100ms);
  s.app.driver.settle();
  EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(s.root())) << s.app.screen();
  EXPECT_EQ(s.app.server.requests().size(), callsBefore);
}

// The me page of the user who left lies under the settings: neither the edge swipe during the logout's toast nor
// the page coming back with nobody logged in sends a request in the old user's name.
TEST(SettingsPage, DuringTheLogoutToastTheSwipeBackMovesNothingAndNoRequestGoesForTheUserWhoLeft) {
  Settings s;
  // The me page's two checks are answered "false", so any call they make is recorded and does not
  // fail.
  testing_support::answer(s.app.server, "inviteService", "validateNetSeller", "false");
  testing_support::answer(s.app.server, "userService", "validateInvitedToRegister", "false");
  // The settings page is reached through the me page, so the me page lies under it on the stack.
  s.app.tap("meBtn");
  s.app.tap("setView");
  ASSERT_NE(s.app.screen().find("screen: ITSetViewController"), std::string::npos) << s.app.screen();
  auto* nav = dynamic_cast<plat::NavigationController*>(s.root());
  ASSERT_NE(nav, nullptr);
  // The stack size is taken so the test can show that the swipe pops nothing.
  const size_t pages = nav->viewControllers().size();
  const size_t callsBefore = s.app.server.requests().size();
  s.app.tap("loginOutView");
  ASSERT_TRUE(s.toastSays("tips_login_out_ok")) << s.toast();
  // The driver must accept the gesture. The assertions after it show the gesture has no effect.
  EXPECT_TRUE(s.app.driver.swipe("", plat::kSwipeRight)) << s.app.driver.lastError();
  s.app.driver.advance(500ms);
  EXPECT_EQ(nav->viewControllers().size(), pages);
  EXPECT_NE(s.app.screen().find("screen: ITSetViewController"), std::string::npos) << s.app.screen();
  // Whatever moves the stack meanwhile, the me page asks nothing for nobody.
  nav->popViewController(false);
  s.app.driver.runUntilIdle();
  EXPECT_NE(s.app.screen().find("screen: ITMeViewController"), std::string::npos) << s.app.screen();
  // 3s runs past the toast, so the login page replaces the stack.
  s.app.letPass(3s);
  EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(s.root())) << s.app.screen();
  EXPECT_EQ(s.app.server.requests().size(), callsBefore);
  // Every recorded call of the two methods must carry only non-empty parameter values, so none was
  // sent for an empty user.
  for (const auto& [service, method] :
       {std::pair{"inviteService", "validateNetSeller"}, std::pair{"userService", "validateInvitedToRegister"}}) {
    for (const auto& call : s.calls(service, method)) {
      for (const auto& [key, value] : call.params().items()) EXPECT_NE(value, "") << method << " " << key;
    }
  }
}

// The title must match, the text must not be empty, and the version label must use the form "版本
// short-version (build)".
TEST(AboutPage, ShowsTheTextAndTheVersionOfTheClient) {
  Settings s;
  s.openFromHome(std::make_shared<ITAboutViewsController>());
  s.app.driver.settle();
  const std::string screen = s.app.screen();
  EXPECT_NE(screen.find("screen: ITAboutViewsController \"关于我们\""), std::string::npos) << screen;
  EXPECT_FALSE(s.label("txtView").empty());
  // The bundle's short version and build number (Info.plist).
  EXPECT_EQ(s.label("versionLbl"), "版本 1.0.0 (100)");
}

// Spaces and line breaks at the ends, \r\n included, are stripped, while inner blank lines and
// spaces stay. The request must carry exactly userId and content. 2.1s after the thanks toast, the
// home page is back.
TEST(FeedbackPage, TheTextIsSentTrimmedAtItsEndsWithItsInnerSpacesAndLineBreaks) {
  struct Case {
    const char* typed;
    const char* sent;
  };
  const Case cases[] = {
      {"好用", "好用"},
      {"  two words  ", "two words"},
      {"\n 第一段\n\n第二段 有空格 \r\n", "第一段\n\n第二段 有空格"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Settings s;
    s.app.server.reply("feedbackService", "save", R"({"code":"SUCCESS"})");
    s.openFromHome(std::make_shared<ITAdviceFeedbackViewController>());
    s.app.driver.settle();
    // Paste puts the whole text, line breaks included, into the field in one step.
    ASSERT_TRUE(s.app.driver.paste("textView", c.typed)) << s.app.driver.lastError();
    s.app.tap("submitBtn");
    auto sent = s.calls("feedbackService", "save");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params(), (nlohmann::json{{"userId", "u-1"}, {"content", c.sent}}));
    EXPECT_TRUE(s.toastSays("tips_opinion_save_success")) << s.toast();
    s.app.driver.advance(2100ms);
    s.app.driver.settle();
    EXPECT_NE(s.app.screen().find("screen: ITHomeController"), std::string::npos) << s.app.screen();
  }
}

// An empty field, spaces only, and a mix of spaces, tabs and line breaks must each be refused with
// the given toast before any save call is sent.
TEST(FeedbackPage, ABlankTextIsRefusedBeforeAnyCall) {
  for (const char* typed : {"", "   ", " \n \r\n\t "}) {
    SCOPED_TRACE(typed);
    Settings s;
    s.openFromHome(std::make_shared<ITAdviceFeedbackViewController>());
    s.app.driver.settle();
    // The field starts empty, so the empty case skips the paste.
    if (*typed) {
      ASSERT_TRUE(s.app.driver.paste("textView", typed));
    }
    s.app.tap("submitBtn");
    s.expectRefused("tips_opinion_emtpy", "remind", s.calls("feedbackService", "save"));
  }
}

// The server's error code is shown as a toast. 3s later the page is still up, with the typed text
// kept.
TEST(FeedbackPage, TheKeyboardOpensOnArrivalAndARefusedSendKeepsTheText) {
  Settings s;
  s.app.server.reply("feedbackService", "save", R"({"code":"PARAM_ERROR","msg":"参数错误"})");
  s.openFromHome(std::make_shared<ITAdviceFeedbackViewController>());
  s.app.driver.settle();
  auto* text = s.app.driver.findAs<plat::TextView>("textView");
  EXPECT_TRUE(text->isFirstResponder());
  ASSERT_TRUE(s.app.driver.type("textView", "建议"));
  s.app.tap("submitBtn");
  EXPECT_TRUE(s.toastSays("PARAM_ERROR")) << s.toast();
  s.app.driver.advance(3s);
  s.app.driver.settle();
  EXPECT_NE(s.app.screen().find("screen: ITAdviceFeedbackViewController"), std::string::npos) << s.app.screen();
  EXPECT_EQ(text->text(), "建议");
}

// The page is held only weakly, so it must be gone once the fixture is destroyed, even though the
// success toast's completion is still pending.
TEST(FeedbackPage, QuittingWhileTheThanksShowLeavesNothingBehind) {
  std::weak_ptr<plat::ViewController> page;
  {
    Settings s;
    s.app.server.reply("feedbackService", "save", R"({"code":"SUCCESS"})");
    s.openFromHome(std::make_shared<ITAdviceFeedbackViewController>());
    s.app.driver.settle();
    // weak_from_this gives the test a reference that does not keep the page alive.
    page = s.top()->weak_from_this();
    ASSERT_TRUE(s.app.driver.type("textView", "建议"));
    s.app.tap("submitBtn");
    ASSERT_TRUE(s.toastSays("tips_opinion_save_success")) << s.toast();
  }
  // The app quit with the toast, and its completion that pops the page, still pending.
  EXPECT_TRUE(page.expired());
}
