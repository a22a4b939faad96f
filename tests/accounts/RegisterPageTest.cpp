/*
 * Tests the registration page opened from the login page. It checks the order of the form checks,
 * the agreement toggle that enables registering, the code count-down, and the referrer lookup. It
 * follows a registration through the certification alert and the login to the home or real-name
 * page. It also covers a login that fails after registering and is retried without a second
 * registration. The last test checks the code field on the three forms that have one. Each case
 * starts from a fresh fixture, scripts replies by service and method, and inspects recorded calls,
 * stored rows, the toast and the screen dump.
 */
#include <gtest/gtest.h>

#include <functional>

#include "accounts/AccountPagesFixture.h"
#include "accounts/ITRealNameViewController.h"
#include "core/ITCommonUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace account_test;

namespace {

constexpr const char* kRegisterOk = R"({"code":"SUCCESS"})";

// Opens the form by tapping registerBtn on the login page. On the form the same identifier is the
// submit button.
struct Register : AccountApp {
  Register() {
    app.tap("registerBtn");
    app.driver.settle();
  }
  void submit() {
    // The agreement button toggles, so it is tapped only when not yet selected. Tapping it again
    // would disable registering.
    if (!app.driver.findAs<plat::Button>("protocoalBtn")->isSelected()) app.tap("protocoalBtn");
    app.tap("registerBtn");
  }
};

}  // namespace

TEST(RegisterPage, ChecksRunInOrderWithTheRemindToastBeforeAnyCall) {
  struct Case {
    const char *phone, *code, *password, *referee, *key;
  };
  // Each case passes every check before its own, so its key is the first failure. A one-character
  // code passes, since only emptiness is checked here. A five-character password is too short
  // while six pass. A ten-digit referee fails like a ten-digit phone. A referee equal to the
  // user's own phone is refused.
  const Case cases[] = {
      {"", "", "", "", "tips_input_correct_account"},
      {"1390013900", "1", "abc123", "13800138001", "tips_input_correct_account_err"},
      {"13900139001", "", "abc123", "13800138001", "tips_empty_verifycode"},
      {"13900139001", "1", "", "13800138001", "tips_empty_password"},
      {"13900139001", "1", "abc12", "13800138001", "tips_password_lenght"},
      {"13900139001", "1", "abc123", "", "tips_input_referee_cellphone"},
      {"13900139001", "1", "abc123", "2380013800", "tips_input_correct_account_err"},
      {"13900139001", "1", "abc123", "13900139001", "tips_input_referee_account"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Register r;
    r.fillCodeForm(c.phone, c.code, c.password, c.referee);
    r.submit();
    EXPECT_TRUE(r.toastSays(c.key)) << r.toast();
    EXPECT_NE(r.toast().find("remind"), std::string::npos) << r.toast();
    // No request of any kind goes out while a check fails.
    EXPECT_TRUE(r.app.server.requests().empty());
  }
}

TEST(RegisterPage, TheAgreementToggleEnablesRegistering) {
  Register r;
  auto* button = r.app.driver.findAs<plat::Button>("registerBtn");
  EXPECT_FALSE(button->isEnabled());
  r.app.tap("protocoalBtn");
  EXPECT_TRUE(button->isEnabled());
  r.app.tap("protocoalBtn");
  EXPECT_FALSE(button->isEnabled());
}

TEST(RegisterPage, TheCodeCountsDownOnTheClockAndLeavingEndsIt) {
  Register r;
  r.app.server.reply("smsService", "sendVeriCode", kRegisterOk);
  r.type("userNameTxt", "13900139001");
  r.app.tap("verifyBtn");
  auto sent = r.calls("smsService", "sendVeriCode");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params().value("cellphone", ""), "13900139001");
  EXPECT_EQ(sent[0].params().value("veriType", ""), "REGISTERVERICODE");
  EXPECT_TRUE(r.toastSays("tips_ok_sendvaildcode"));
  auto* button = r.app.driver.findAs<plat::Button>("verifyBtn");
  EXPECT_FALSE(button->isEnabled());
  r.app.driver.advance(1s);
  // The count starts at 60: one second in the label reads 59, and at 59 s it reads 1.
  EXPECT_EQ(r.codeLabel(), "重新获取(59)");
  r.app.driver.advance(58s);
  EXPECT_EQ(r.codeLabel(), "重新获取(1)");
  // At 60 s the button comes back with the again label.
  r.app.driver.advance(1s);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(r.codeLabel(), plat::localized("view_get_verifycode_again"));

  r.app.tap("verifyBtn");
  r.app.driver.advance(5s);
  EXPECT_FALSE(button->isEnabled());
  // Leaving the page mid-count ends the count at once and restores the button and label.
  ASSERT_TRUE(r.app.driver.back());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(r.codeLabel(), plat::localized("view_get_verifycode_again"));
}

TEST(RegisterPage, AnUnknownReferrerStopsBeforeRegistering) {
  Register r;
  // A result of "0" from the referrer lookup stops the flow before any register call.
  r.app.server.reply("userService", "checkReferrerUser", R"({"code":"SUCCESS","result":"0"})");
  r.fillCodeForm("13900139001", "123456", "abc123", "13800138009");
  r.submit();
  EXPECT_TRUE(r.toastSays("邀请人不存在")) << r.toast();
  EXPECT_EQ(r.calls("userService", "checkReferrerUser")[0].params().value("mobile", ""), "13800138009");
  EXPECT_TRUE(r.calls("userService", "register").empty());
}

TEST(RegisterPage, RegisteringAsksAboutCertificationThenLogsInAndHomeOpensTheRealNamePageOnce) {
  struct Case {
    const char* button;
    bool flags;
  };
  // The two answers of the certification alert. Only the second raises the flags that make home
  // open the real-name page.
  for (const Case& c : {Case{"稍后再说", false}, Case{"现在就去", true}}) {
    SCOPED_TRACE(c.button);
    Register r;
    r.app.server.reply("userService", "checkReferrerUser", R"({"code":"SUCCESS","result":"1"})");
    r.app.server.reply("userService", "register", kRegisterOk);
    r.app.server.reply("userService", "login", loginReply("u-3", "13900139001", "face3"));
    r.app.server.reply("requirementService", "getAuthenticationAll",
                       R"({"code":"SUCCESS","result":{"realNameAuthentication":{"id":"","isAuditing":"notPass"}}})");
    r.fillCodeForm("13900139001", "123456", "abc123", "13800138001");
    r.submit();
    auto sent = r.calls("userService", "register");
    ASSERT_EQ(sent.size(), 1u);
    const auto& p = sent[0].params();
    EXPECT_EQ(p.value("accountType", ""), "CELLPHONE");
    EXPECT_EQ(p.value("accountNo", ""), "13900139001");
    EXPECT_EQ(p.value("password", ""), "abc123");
    // value returns "-" only when the key is missing, so "" proves username is sent as an empty
    // string.
    EXPECT_EQ(p.value("username", "-"), "");
    EXPECT_EQ(p.value("veriCode", ""), "123456");
    EXPECT_EQ(p.value("referee", ""), "13800138001");
    EXPECT_TRUE(r.toastSays("tips_ok_register"));
    // The register toast runs out before the alert is answered.
    r.app.driver.advance(2100ms);
    r.app.driver.settle();
    ASSERT_TRUE(r.app.driver.answerAlert(c.button)) << r.app.screen();
    if (!c.flags) {
      EXPECT_FALSE(ITCommonUtil::getGotoHomeReadNameValue());
      EXPECT_FALSE(ITCommonUtil::getLineReannameValue());
    }
    r.app.driver.runUntilIdle();
    r.app.driver.settle();
    auto login = r.calls("userService", "login");
    ASSERT_EQ(login.size(), 1u);
    // The login right after registering uses the password typed on the form.
    EXPECT_EQ(login[0].params().value("password", ""), "abc123");
    auto user = r.stored("u-3");
    ASSERT_TRUE(user);
    // The login reply's portrait is stored with a .jpg suffix.
    EXPECT_EQ(user->portrait, "face3.jpg");
    // The typed password is not kept in any stored column.
    EXPECT_EQ(r.allStoredText().find("abc123"), std::string::npos);
    EXPECT_EQ(r.columnsHolding("server-pw-1"), std::vector<std::string>{});  // nor the server record's
    const std::string screen = r.app.screen();
    EXPECT_EQ(screen.find("screen: ITRealNameViewController") != std::string::npos, c.flags) << screen;
    // The real-name page is opened with the user's certification record, fetched first.
    EXPECT_EQ(r.calls("requirementService", "getAuthenticationAll").size(), c.flags ? 1u : 0u);
    EXPECT_NE(screen.find(c.flags ? "ITRealNameViewController" : "ITHomeController"), std::string::npos) << screen;
    // Read once: both flags are down after the home page read them.
    EXPECT_FALSE(ITCommonUtil::getGotoHomeReadNameValue());
    EXPECT_FALSE(ITCommonUtil::getLineReannameValue());
  }
}

// The login after a registration fails: the page shows the server's word, says the registration is done and turns
// its button into the login alone, sent once however often it is tapped; the registration is never sent again.
TEST(RegisterPage, ALoginThatFailsAfterRegisteringCanBeTriedAgainWithoutRegisteringTwice) {
  Register r;
  r.app.server.reply("userService", "checkReferrerUser", R"({"code":"SUCCESS","result":"1"})");
  r.app.server.reply("userService", "register", kRegisterOk);
  r.app.server.reply("userService", "login", R"({"code":"SYSTEM_ERROR","msg":"服务器繁忙，请稍后再试"})");
  r.fillCodeForm("13900139001", "123456", "abc123", "13800138001");
  r.submit();
  r.app.driver.advance(2100ms);
  r.app.driver.settle();
  // The registration succeeded, so the failed login that follows leaves the page in a login-only
  // state.
  ASSERT_TRUE(r.app.driver.answerAlert("稍后再说")) << r.app.screen();
  r.app.driver.runUntilIdle();
  EXPECT_TRUE(r.toastSays("服务器繁忙，请稍后再试")) << r.toast();
  EXPECT_NE(r.toast().find("remind"), std::string::npos) << r.toast();
  auto* button = r.app.driver.findAs<plat::Button>("registerBtn");
  ASSERT_NE(button, nullptr) << r.app.screen();
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->currentTitle(), plat::localized("view_btn_register_login"));
  const std::string screen = r.app.screen();
  EXPECT_NE(screen.find(plat::localized("tips_register_done_login_again")), std::string::npos) << screen;
  // The form stays as registered: the login tried again is the registered account's.
  for (const char* field : {"userNameTxt", "verifyTxt", "passwordTxt", "confirmationTxt"}) {
    // The fields are locked, so a retried login cannot send other credentials than the registered
    // ones.
    EXPECT_FALSE(r.app.driver.findAs<plat::TextField>(field)->isEnabled()) << field;
  }
  r.app.driver.settle();

  // Taps while the login is out reach nothing more; a success goes home.
  r.app.server.reply("userService", "login", loginReply("u-3", "13900139001"));
  // Two taps while the login is pending send one login, and neither the referrer check nor the
  // registration runs again.
  r.app.driver.tap("registerBtn");
  r.app.driver.tap("registerBtn");
  r.app.driver.runUntilIdle();
  r.app.driver.settle();
  EXPECT_EQ(r.calls("userService", "checkReferrerUser").size(), 1u);
  EXPECT_EQ(r.calls("userService", "register").size(), 1u);
  auto login = r.calls("userService", "login");
  ASSERT_EQ(login.size(), 2u);
  // The retry is the second login overall and carries the registered number and password.
  EXPECT_EQ(login[1].params().value("accountNo", ""), "13900139001");
  EXPECT_EQ(login[1].params().value("password", ""), "abc123");
  EXPECT_TRUE(r.stored("u-3"));
  EXPECT_NE(r.app.screen().find("ITHomeController"), std::string::npos) << r.app.screen();
}

TEST(CodeForms, TheCodeIsAPlainFieldOfSixCharactersThatShowsWhatIsTyped) {
  struct Case {
    const char* form;
    // Reaches the form from a fresh AccountApp. The number change form needs a login and the
    // settings page first.
    std::function<void(AccountApp&)> open;
  };
  const Case cases[] = {
      {"registration", [](AccountApp& a) { a.app.tap("registerBtn"); }},
      {"password reset", [](AccountApp& a) { a.app.tap("forgotBtn"); }},
      {"number change",
       [](AccountApp& a) {
         a.logInOnPage("13800138001", "pw123456", loginReply("u-1", "13800138001"));
         a.openSettings();
         a.app.tap("telephoneView");
         a.app.tap("updateTelephoneBtn");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    AccountApp a;
    c.open(a);
    a.app.settle();
    // Seven characters are typed and the field keeps six, shown in clear text both in the field
    // and in the screen dump.
    a.type("verifyTxt", "1234567");
    auto* field = a.app.driver.findAs<plat::TextField>("verifyTxt");
    ASSERT_NE(field, nullptr) << a.app.screen();
    EXPECT_FALSE(field->isSecureTextEntry());
    EXPECT_EQ(field->text(), "123456");
    EXPECT_NE(a.app.screen().find("#verifyTxt \"123456\""), std::string::npos) << a.app.screen();
  }
}
