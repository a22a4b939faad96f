/*
 * Drives the login page through an AccountApp fixture that types into fields, taps controls,
 * answers service calls with canned replies, and reads back toasts, stored user rows and the
 * screen. The tests pin the order of the input checks, the field limits, and a password login that
 * stores the user before its toast and goes home only when the toast ends. They also cover
 * recovery when storing the user fails and logins through outside social profiles with their
 * follow-up pages. Several tests check that no password reaches the stored rows or the log.
 */
#include <gtest/gtest.h>

#include "accounts/AccountPagesFixture.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUpdateTelephoneViewController.h"
#include "accounts/ITstatementViewController.h"
#include "core/ITNavigationController.h"
#include "home/ITHomeController.h"
#include "platform/standins/share/SocialLogin.h"
#include "platform/standins/share/SocialShare.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

using namespace account_test;

namespace {

// True when the root is a navigation controller whose first page is the home controller; any other
// root, such as the login page itself, gives false.
bool atHome(AccountApp& a) {
  auto* nav = dynamic_cast<plat::NavigationController*>(a.root());
  return nav && dynamic_cast<ITHomeController*>(nav->viewControllers().front().get());
}

}  // namespace

// An empty number is checked before the password. A ten-digit number, and an eleven-digit one
// starting with 2, are both refused as malformed. Each refusal shows its toast with a close
// control and sends no login call.
TEST(LoginPage, ChecksRunInOrderWithTheCloseToastAndSendNothing) {
  struct Case {
    const char* number;
    const char* password;
    const char* key;
  };
  const Case cases[] = {
      {"", "", "tips_input_correct_account"},
      {"13800138001", "", "tips_empty_password"},
      {"1380013800", "secret1", "tips_input_correct_account_err"},
      {"23800138001", "secret1", "tips_input_correct_account_err"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    AccountApp a;
    // Empty strings leave the field untouched, so the blank case checks a field never typed in.
    if (*c.number) a.type("userNameTxt", c.number);
    if (*c.password) a.type("passwordTxt", c.password);
    a.app.tap("loginBtn");
    EXPECT_TRUE(a.toastSays(c.key)) << a.toast();
    EXPECT_NE(a.toast().find("close"), std::string::npos) << a.toast();
    EXPECT_TRUE(a.calls("userService", "login").empty());
  }
}

// Typing past the limits keeps the first 11 characters of the number and the first 20 of the
// password. The password field uses secure entry, and its text never appears in the screen dump.
TEST(LoginPage, FieldsStopAtTheirLimitsAndThePasswordNeverShows) {
  AccountApp a;
  a.type("userNameTxt", "138001380019");
  a.type("passwordTxt", "abcdefghij0123456789X");
  EXPECT_EQ(a.text("userNameTxt"), "13800138001");
  EXPECT_EQ(a.text("passwordTxt"), "abcdefghij0123456789");
  EXPECT_TRUE(a.app.driver.findAs<plat::TextField>("passwordTxt")->isSecureTextEntry());
  EXPECT_EQ(a.app.screen().find("abcdefghij"), std::string::npos) << a.app.screen();
}

TEST(LoginPage, ReturnInThePasswordLogsInStoresFirstThenToastsOnceAndGoesHome) {
  AccountApp a;
  a.app.server.reply("userService", "login", loginReply("u-9", "13800138001", "p1"));
  a.type("userNameTxt", "13800138001");
  a.type("passwordTxt", "pw123456");
  // Return in the password field submits the login, just as the button does.
  ASSERT_TRUE(a.app.driver.pressReturn("passwordTxt"));
  a.app.driver.runUntilIdle();

  auto sent = a.calls("userService", "login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params().value("accountNo", ""), "13800138001");
  EXPECT_EQ(sent[0].params().value("password", ""), "pw123456");
  // Exactly one call goes out, with the typed account and password, and without thirdPartyType,
  // which the outside-login path sends.
  EXPECT_FALSE(sent[0].params().contains("thirdPartyType"));
  // Stored before the toast; home only when the toast ends.
  auto user = a.stored("u-9");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->currentLogged, "CURRENTLOGGEDER");
  EXPECT_TRUE(a.toastSays("tips_login_ok")) << a.app.screen();
  EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(a.root()));
  // 2100 ms outlasts the toast; only then does the home stack replace the login page as root.
  a.app.driver.advance(2100ms);
  a.app.driver.settle();
  EXPECT_TRUE(atHome(a)) << a.app.screen();
  // No password at rest, neither the typed nor the server's.
  const std::string stored = a.allStoredText();
  EXPECT_EQ(stored.find("pw123456"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("server-pw-1"), std::string::npos) << stored;
  // The stored text and the log are both searched, so a password written to either fails the test.
  EXPECT_EQ(a.app.test.logText().find("pw123456"), std::string::npos);
}

// The toast shows the service's own msg text, and the login page stays root after the toast would
// have ended.
TEST(LoginPage, ARefusedLoginShowsTheServersMessageAndStays) {
  AccountApp a;
  a.app.server.reply("userService", "login", R"({"code":"ACCOUNT_OR_PASSWORD_ERROR","msg":"账号或密码错误"})");
  a.type("userNameTxt", "13800138001");
  a.type("passwordTxt", "wrong12");
  a.app.tap("loginBtn");
  EXPECT_TRUE(a.toastSays("账号或密码错误")) << a.toast();
  a.app.driver.advance(3s);
  EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(a.root()));
}

TEST(LoginPage, AFailedStoreRecreatesTheTableOnceAndTheLoginHolds) {
  AccountApp a;
  a.app.server.reply("userService", "login", loginReply("u-9", "13800138001"));
  // Refuses every row until the table is dropped (the trigger goes with it).
  a.sql("CREATE TRIGGER refuse BEFORE INSERT ON USER BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  a.type("userNameTxt", "13800138001");
  a.type("passwordTxt", "pw123456");
  a.app.tap("loginBtn");
  // The first store fails and the table is recreated, after which the second store goes through.
  // The user sees only the success toast and lands home.
  EXPECT_TRUE(a.stored("u-9"));
  EXPECT_TRUE(a.toastSays("tips_login_ok")) << a.toast();
  a.app.driver.advance(2100ms);
  a.app.driver.settle();
  EXPECT_TRUE(atHome(a));
}

// With a view in the table's place, the recreate fails as well. After two failed stores the page
// shows only the failure toast, stays on login and keeps no row.
TEST(LoginPage, ASecondFailedStoreShowsLoginFailureOnlyAndLeavesNoRow) {
  AccountApp a;
  a.app.server.reply("userService", "login", loginReply("u-9", "13800138001"));
  // A view in the table's place: it can be neither dropped as a table nor written.
  a.sql("DROP TABLE USER; CREATE VIEW USER AS SELECT 1 AS USERID;");
  a.type("userNameTxt", "13800138001");
  a.type("passwordTxt", "pw123456");
  a.app.tap("loginBtn");
  EXPECT_TRUE(a.toastSays("tips_login_failure")) << a.app.screen();
  a.app.driver.advance(3s);
  EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(a.root()));
  EXPECT_FALSE(a.stored("u-9"));
}

// The call carries SECRET as the sex, WEIBO as the type and the profile key. After the toast a
// statement page comes before home. Confirming it stores the user with the outside name, the
// portrait with a .jpg suffix added, and the logged-in mark.
TEST(LoginPage, AWeiboProfileLogsInThroughTheStatementPageWithTheOutsideNameAndAJpgPortrait) {
  AccountApp a;
  plat::SocialLogin::shared().setProfile(plat::kSharePlatformSinaWeibo, {"wb-77", "face77", "微博用户", 2});
  a.app.server.reply("userService", "thirdPartyLogin", loginReply("u-7", "13700137000", "face77"));
  a.app.tap("thirdWeiBo");
  auto sent = a.calls("userService", "thirdPartyLogin");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params().value("sex", ""), "SECRET");
  EXPECT_EQ(sent[0].params().value("thirdPartyType", ""), "WEIBO");
  EXPECT_EQ(sent[0].params().value("thirdPartyKey", ""), "wb-77");
  EXPECT_TRUE(a.toastSays("tips_login_ok"));
  a.app.driver.advance(2100ms);
  a.app.driver.settle();
  ASSERT_NE(a.app.screen().find("screen: ITstatementViewController"), std::string::npos) << a.app.screen();
  a.app.tap("confirmBtn");
  a.app.driver.settle();
  auto user = a.stored("u-7");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->thirdPartyType, "WEIBO");
  EXPECT_EQ(user->userName, "微博用户");
  EXPECT_EQ(user->portrait, "face77.jpg");
  EXPECT_EQ(user->currentLogged, "CURRENTLOGGEDER");
  EXPECT_TRUE(atHome(a));
}

// A reply with an empty cellphone sends the user, after the statement page, to the bind-number
// page. The bind call carries the user id and the typed code. The stored row then holds the bound
// number, and the http portrait is kept as given, without the suffix the bare name gained above.
TEST(LoginPage, AnOutsideUserWithoutANumberBindsOneOnTheWayHome) {
  AccountApp a;
  plat::SocialLogin::shared().setProfile(plat::kSharePlatformQZone, {"qq-5", "http://pic/5", "Q友", 1});
  a.app.server.reply("userService", "thirdPartyLogin", loginReply("u-5", "", "http://pic/5"));
  a.app.server.reply("smsService", "sendVeriCode", R"({"code":"SUCCESS"})");
  a.app.server.reply("userService", "bundlingCellphone", R"({"code":"SUCCESS"})");
  a.app.tap("thirdQQ");
  a.app.driver.advance(2100ms);
  a.app.driver.settle();
  a.app.tap("confirmBtn");
  a.app.driver.settle();
  ASSERT_NE(a.app.screen().find("screen: ITUpdateTelephoneViewController \"绑定手机号码\""), std::string::npos)
      << a.app.screen();
  a.type("userNameTxt", "13600136000");
  a.app.tap("verifyBtn");
  // Waits out the code toast before the code is typed.
  a.app.driver.advance(2100ms);
  a.type("verifyTxt", "123456");
  a.app.tap("confirmBtn");
  auto bind = a.calls("userService", "bundlingCellphone");
  ASSERT_EQ(bind.size(), 1u);
  EXPECT_EQ(bind[0].params().value("userId", ""), "u-5");
  EXPECT_EQ(bind[0].params().value("veriCode", ""), "123456");
  a.app.driver.advance(2100ms);
  a.app.driver.settle();
  auto user = a.stored("u-5");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->cellphone, "13600136000");
  EXPECT_EQ(user->portrait, "http://pic/5");
  EXPECT_EQ(user->currentLogged, "CURRENTLOGGEDER");
  EXPECT_TRUE(atHome(a)) << a.app.screen();
}

// An outside id shaped like an email is refused before any call. The data-error toast shows, no
// activity overlay is left, and the authorisation is cancelled exactly once.
TEST(LoginPage, AnEmailOutsideIdIsRefusedWithTheIndicatorGoneAndTheAuthorisationWithdrawn) {
  AccountApp a;
  plat::SocialLogin::shared().setProfile(plat::kSharePlatformSinaWeibo, {"a@b.cn", "", "x", 0});
  a.app.tap("thirdWeiBo");
  EXPECT_TRUE(a.toastSays("tips_login_outoff_data_err")) << a.app.screen();
  EXPECT_EQ(a.app.screen().find("overlay:"), std::string::npos) << a.app.screen();
  EXPECT_TRUE(a.calls("userService", "thirdPartyLogin").empty());
  EXPECT_EQ(plat::SocialShare::shared().calls("cancelAuthWithType").size(), 1u);
}
