/*
 * Covers the password reset form reached from the login page and the password change form reached
 * from settings after logging in. Two fixtures build on AccountApp. Reset opens the reset form,
 * and Change logs a user in on the page, goes home and opens the change form. The tests pin the
 * order of the input checks and the toast style each refusal uses, the code countdown, what each
 * successful call sends, the logout a change triggers, and that no password ends up in a stored
 * column or the log.
 */
#include <gtest/gtest.h>

#include "accounts/AccountPagesFixture.h"
#include "accounts/ITForgotPasswordController.h"
#include "accounts/ITLoginViewController.h"
#include "core/ITCommonUtil.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/standins/push/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace account_test;

namespace {

// The bare success reply both forms accept.
constexpr const char* kOk = R"({"code":"SUCCESS"})";

// The reset form, opened from the login page.
struct Reset : AccountApp {
  // Settles after the tap so the presented reset form is on screen before the test types.
  Reset() {
    app.tap("forgotBtn");
    app.driver.settle();
  }
  // Reads the code button's enabled state, which is off while the countdown runs.
  bool codeButtonEnabled() { return app.driver.findAs<plat::Button>("verifyBtn")->isEnabled(); }
};

// A user with a number, logged in on the login page and at home, with the change form open from settings.
struct Change : AccountApp {
  // Each Change starts from a real login of u-1 with old-pass1. The change form therefore shows
  // that number, and the later logout has a user id and a token to clear.
  Change() {
    logInOnPage("13800138001", "old-pass1", loginReply("u-1", "13800138001"));
    openSettings();
    app.tap("changPasswordView");
    app.driver.settle();
  }
  // Empty arguments leave a field untouched, so cases can check fields that were never typed in.
  void fill(const char* old, const char* fresh, const char* repeat) {
    if (*old) type("oldPasswordTxt", old);
    if (*fresh) type("newsPasswordTxt", fresh);
    if (*repeat) type("confirmPasswordTxt", repeat);
  }
};

}  // namespace

// The checks run phone, phone format, code, password, password length, repeat, then match. Each
// refusal uses the remind toast style, and a five-character password counts as too short.
TEST(PasswordReset, ChecksRunInOrderWithTheRemindToastBeforeAnyCall) {
  struct Case {
    const char *phone, *code, *password, *repeat, *key;
  };
  const Case cases[] = {
      {"", "1", "abc123", "abc123", "tips_input_correct_account"},
      {"1380013800", "1", "abc123", "abc123", "tips_input_correct_account_err"},
      {"13800138001", "", "abc123", "abc123", "tips_empty_verifycode"},
      {"13800138001", "1", "", "abc123", "tips_empty_password"},
      {"13800138001", "1", "abc12", "abc12", "tips_password_lenght"},
      {"13800138001", "1", "abc123", "", "tips_empty_password_cofirm"},
      {"13800138001", "1", "abc123", "abc124", "tips_empty_password_cofirm_noequally"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Reset r;
    r.fillCodeForm(c.phone, c.code, c.password, c.repeat);
    r.app.tap("registerBtn");
    // Passing every request made, not just resetPwd, asserts that not even a code request went
    // out.
    r.expectRefused(c.key, "remind", r.app.server.requests());
    // Refused input keeps what was typed.
    EXPECT_EQ(r.text("userNameTxt"), c.phone);
  }
}

// A refused code request shows its error code in a close-style toast and leaves the button enabled
// for an immediate retry. A successful one goes out with the RESETVERICODE type and counts down
// from 60: 59 after one second, 1 after 59. At the 60th second the button is enabled with the "get
// again" text, and later time changes nothing.
TEST(PasswordReset, TheResetCodeCountsDownOnTheClockAndARefusedRequestDoesNot) {
  Reset r;
  r.app.server.reply("smsService", "sendVeriCode", R"({"code":"USER_NOT_EXIST","msg":"用户不存在"})");
  r.type("userNameTxt", "13800138001");
  r.app.tap("verifyBtn");
  EXPECT_TRUE(r.toastSays("USER_NOT_EXIST")) << r.toast();
  EXPECT_NE(r.toast().find("close"), std::string::npos) << r.toast();
  EXPECT_TRUE(r.codeButtonEnabled());

  r.app.driver.advance(3s);
  r.app.server.reply("smsService", "sendVeriCode", kOk);
  r.app.tap("verifyBtn");
  auto sent = r.calls("smsService", "sendVeriCode");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].params().value("cellphone", ""), "13800138001");
  EXPECT_EQ(sent[1].params().value("veriType", ""), "RESETVERICODE");
  EXPECT_TRUE(r.toastSays("tips_ok_sendvaildcode"));
  EXPECT_FALSE(r.codeButtonEnabled());
  r.app.driver.advance(1s);
  EXPECT_EQ(r.codeLabel(), "重新获取(59)");
  r.app.driver.advance(58s);
  EXPECT_EQ(r.codeLabel(), "重新获取(1)");
  EXPECT_FALSE(r.codeButtonEnabled());
  r.app.driver.advance(1s);
  EXPECT_TRUE(r.codeButtonEnabled());
  EXPECT_EQ(r.codeLabel(), plat::localized("view_get_verifycode_again"));
  r.app.driver.advance(5s);
  EXPECT_EQ(r.codeLabel(), plat::localized("view_get_verifycode_again"));
}

TEST(PasswordReset, AResetSendsTheFormAndReturnsToTheLoginPageWithTheCountDownStopped) {
  Reset r;
  r.app.server.reply("smsService", "sendVeriCode", kOk);
  r.app.server.reply("userService", "resetPwd", kOk);
  r.type("userNameTxt", "13800138001");
  r.app.tap("verifyBtn");
  r.app.driver.advance(3s);
  // The code was requested for the number already typed, so the empty phone here leaves that field
  // as it is. Return in the confirmation field submits the form.
  r.fillCodeForm("", "654321", "new-pass7", "new-pass7");
  ASSERT_TRUE(r.app.driver.pressReturn("confirmationTxt"));
  r.app.driver.runUntilIdle();

  auto sent = r.calls("userService", "resetPwd");
  ASSERT_EQ(sent.size(), 1u);
  const auto& p = sent[0].params();
  EXPECT_EQ(p.value("accountNo", ""), "13800138001");
  EXPECT_EQ(p.value("password", ""), "new-pass7");
  EXPECT_EQ(p.value("veriCode", ""), "654321");
  EXPECT_TRUE(r.toastSays("tips_password_reset_ok")) << r.toast();
  // Kept beyond the page, which goes with the form.
  auto button =
      std::static_pointer_cast<plat::Button>(r.app.driver.findAs<plat::Button>("verifyBtn")->shared_from_this());
  // The countdown is still running when the reset succeeds, about 57 seconds left. The button is
  // enabled again once the toast ends, so the countdown stops with the form.
  EXPECT_FALSE(button->isEnabled());
  r.app.driver.advance(2100ms);
  r.app.driver.settle();
  EXPECT_TRUE(button->isEnabled());
  // The form is dismissed rather than popped, leaving the login page with nothing presented.
  EXPECT_EQ(r.root()->presentedViewController(), nullptr);
  EXPECT_NE(r.app.screen().find("screen: ITLoginViewController"), std::string::npos) << r.app.screen();
  // Neither the code nor the password shows or is logged.
  for (const char* secret : {"654321", "new-pass7"}) {
    EXPECT_EQ(r.app.test.logText().find(secret), std::string::npos) << secret;
  }
}

// The error code shows in a close-style toast. The form stays after the toast, and the typed code
// is kept for correction.
TEST(PasswordReset, ARefusedResetShowsTheCodeAndKeepsTheForm) {
  Reset r;
  r.app.server.reply("userService", "resetPwd", R"({"code":"VERICODE_ERROR","msg":"验证码错误"})");
  r.fillCodeForm("13800138001", "000000", "new-pass7", "new-pass7");
  r.app.tap("registerBtn");
  EXPECT_TRUE(r.toastSays("VERICODE_ERROR")) << r.toast();
  EXPECT_NE(r.toast().find("close"), std::string::npos);
  r.app.driver.advance(3s);
  r.app.driver.settle();
  EXPECT_NE(r.app.screen().find("screen: ITForgotPasswordController"), std::string::npos) << r.app.screen();
  EXPECT_EQ(r.text("verifyTxt"), "000000");
}

// The checks run old password, new password, new length, sameness with the old, then the repeat
// and its match. Each refusal uses the close style, and no changePwd call is sent.
TEST(PasswordChange, ChecksRunInOrderWithTheCloseToastBeforeAnyCall) {
  struct Case {
    const char *old, *fresh, *repeat, *key;
  };
  const Case cases[] = {
      {"", "new-pass2", "new-pass2", "tips_empty_oldpassword"},
      {"old-pass1", "", "new-pass2", "tips_empty_password"},
      {"old-pass1", "abc12", "abc12", "tips_password_lenght"},
      // The rule comes before the comparison: a short new password equal to the old one is too short.
      {"abc12", "abc12", "abc12", "tips_password_lenght"},
      {"old-pass1", "old-pass1", "old-pass1", "tips_password_old_new_equally"},
      {"old-pass1", "new-pass2", "", "tips_empty_password_cofirm"},
      {"old-pass1", "new-pass2", "new-pass3", "tips_empty_password_cofirm_noequally"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Change ch;
    ch.fill(c.old, c.fresh, c.repeat);
    ch.app.tap("confirmBtn");
    ch.expectRefused(c.key, "close", ch.calls("userService", "changePwd"));
  }
}

// The user stays logged in while the toast shows. Once it ends, the login page becomes root. The
// user id, the stored row's logged mark and token, the push alias and the MessageNumber default
// are all cleared.
TEST(PasswordChange, AChangeLogsOutClearingTheTokenAndShowsTheLoginPage) {
  Change ch;
  ASSERT_NE(ch.app.screen().find("screen: ITChangePasswordViewController \"修改密码\""), std::string::npos)
      << ch.app.screen();
  EXPECT_NE(ch.app.screen().find("13800138001"), std::string::npos);
  // Alias and message count are set by hand so the logout has something to clear.
  plat::PushClient::shared().setAlias("u-1");
  auto& defaults = plat::Application::current().userDefaults();
  defaults.setInteger("MessageNumber", 3);
  ch.app.server.reply("userService", "changePwd", kOk);
  ch.fill("old-pass1", "new-pass2", "new-pass2");
  ASSERT_TRUE(ch.app.driver.pressReturn("confirmPasswordTxt"));
  ch.app.driver.runUntilIdle();

  auto sent = ch.calls("userService", "changePwd");
  ASSERT_EQ(sent.size(), 1u);
  const auto& p = sent[0].params();
  EXPECT_EQ(p.value("accountNo", ""), "13800138001");
  EXPECT_EQ(p.value("oldPassword", ""), "old-pass1");
  EXPECT_EQ(p.value("newPassword", ""), "new-pass2");
  EXPECT_TRUE(ch.toastSays("tips_ok_change_pwd")) << ch.toast();
  EXPECT_EQ(ITCommonUtil::getUserId(), "u-1");  // still logged in while the toast shows
  ch.app.driver.advance(2100ms);
  ch.app.driver.settle();

  EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(ch.root())) << ch.app.screen();
  EXPECT_EQ(ITCommonUtil::getUserId(), "");
  auto row = ch.stored("u-1");
  ASSERT_TRUE(row);  // the row stays, without its mark and token
  EXPECT_EQ(row->currentLogged, "");
  EXPECT_EQ(row->token, "");
  EXPECT_EQ(plat::PushClient::shared().alias(), "");
  EXPECT_FALSE(defaults.hasKey("MessageNumber"));
  // No toast of its own beyond the change's.
  EXPECT_EQ(ch.toast(), "");
}

// The check runs at three points: after the fixture's login, after a change, and after logging in
// again with the new password. At each, no stored column and no log line may hold any of the three
// passwords.
TEST(PasswordChange, NoStoredColumnHoldsAPasswordAfterALoginOrAChange) {
  Change ch;
  ch.app.server.reply("userService", "changePwd", kOk);
  struct Step {
    const char* after;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"login", [] {}},
      {"change",
       [&] {
         ch.fill("old-pass1", "new-pass2", "new-pass2");
         ch.app.tap("confirmBtn");
         ch.app.driver.advance(2100ms);
         ch.app.driver.settle();
       }},
      {"login again",
       [&] {
         ch.logInOnPage("13800138001", "new-pass2", loginReply("u-1", "13800138001"));
         // An ASSERT inside the lambda returns only from the lambda, so the loop still runs its
         // checks for this step.
         ASSERT_EQ(ITCommonUtil::getUserId(), "u-1");
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.after);
    step.run();
    ASSERT_TRUE(ch.stored("u-1"));
    // The typed passwords, and the one the server's user record carries.
    for (const char* secret : {"old-pass1", "new-pass2", "server-pw-1"}) {
      EXPECT_EQ(ch.columnsHolding(secret), std::vector<std::string>{}) << secret;
      EXPECT_EQ(ch.app.test.logText().find(secret), std::string::npos) << secret;
    }
  }
}

// The error code shows as the toast. The change page stays, and the login and its stored token are
// kept.
TEST(PasswordChange, ARefusedChangeKeepsTheUserLoggedInOnThePage) {
  Change ch;
  ch.app.server.reply("userService", "changePwd", R"({"code":"OLD_PASSWORD_ERROR","msg":"原密码错误"})");
  ch.fill("wrong-pass", "new-pass2", "new-pass2");
  ch.app.tap("confirmBtn");
  EXPECT_TRUE(ch.toastSays("OLD_PASSWORD_ERROR")) << ch.toast();
  ch.app.driver.advance(3s);
  ch.app.driver.settle();
  EXPECT_NE(ch.app.screen().find("screen: ITChangePasswordViewController"), std::string::npos) << ch.app.screen();
  EXPECT_EQ(ITCommonUtil::getUserId(), "u-1");
  EXPECT_EQ(ch.stored("u-1")->token, "tok-u-1");
}

// Leaving the page while the toast shows does not cancel the logout. The login page still becomes
// root and the token is cleared.
TEST(PasswordChange, GoingBackWhileTheChangeToastShowsStillLogsOut) {
  Change ch;
  ch.app.server.reply("userService", "changePwd", kOk);
  ch.fill("old-pass1", "new-pass2", "new-pass2");
  ch.app.tap("confirmBtn");
  ASSERT_TRUE(ch.toastSays("tips_ok_change_pwd")) << ch.toast();
  ASSERT_TRUE(ch.app.driver.back()) << ch.app.driver.lastError();
  ch.app.driver.advance(2100ms);
  ch.app.driver.settle();
  EXPECT_TRUE(dynamic_cast<ITLoginViewController*>(ch.root())) << ch.app.screen();
  EXPECT_EQ(ITCommonUtil::getUserId(), "");
  EXPECT_EQ(ch.stored("u-1")->token, "");
}
