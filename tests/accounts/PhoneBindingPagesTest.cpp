/*
 * Checks the phone binding pages reached from the settings phone row. With a bound number the row
 * opens a page that shows the number, and a change form is opened from there. Without a number the
 * row opens the binding form directly. Each test builds a Binding fixture, scripts the sms and
 * user service replies, and fills and confirms the form. It then checks the recorded calls, the
 * toast, the page on screen and the stored user row. Validation, the 60-second code count-down and
 * the guard against a double request are each checked before any call is made.
 */
#include <gtest/gtest.h>

#include "accounts/AccountPagesFixture.h"
#include "accounts/ITTelephoneViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace account_test;

namespace {

// A success with no result, used for both the code request and the binding.
constexpr const char* kBindingOk = R"({"code":"SUCCESS"})";

// A logged-in user whose server record carries `cellphone`, at the settings page.
struct Binding : AccountApp {
  // The login reply carries `cellphone` into the stored user, so an empty string gives a user
  // without a number.
  explicit Binding(const std::string& cellphone) {
    logInOnPage("13800138001", "pw123456", loginReply("u-1", cellphone));
    openSettings();
  }
  // Matches the screen dump, whose page lines start with "screen: ".
  bool shows(const std::string& page) { return app.screen().find("screen: " + page) != std::string::npos; }
  std::string label(const std::string& identifier) { return app.driver.findAs<plat::Label>(identifier)->text(); }
  // Asks for a code for `number` and binds it with `code`.
  void bind(const std::string& number, const std::string& code) {
    type("userNameTxt", number);
    app.tap("verifyBtn");
    // The clock moves 2.1 s between asking for the code and typing it, so the count-down is
    // already running when the form is confirmed.
    app.driver.advance(2100ms);
    type("verifyTxt", code);
    app.tap("confirmBtn");
  }
};

}  // namespace

// The cases follow the order of the checks, and each one passes the checks before its own. They
// are: empty number, a ten-digit number, empty code, and the number already bound. Each is refused
// with a remind toast and no binding call.
TEST(PhoneBinding, TheChangeFormChecksInOrderAndRefusesTheBoundNumberBeforeAnyCall) {
  struct Case {
    const char *number, *code, *key;
  };
  const Case cases[] = {
      {"", "123456", "tips_input_correct_account"},
      {"1360013600", "123456", "tips_input_correct_account_err"},
      {"13600136000", "", "tips_empty_verifycode"},
      {"13800138001", "123456", "tips_input_correct_account_same"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh fixture per case keeps input from an earlier case out of the form.
    Binding b("13800138001");
    b.app.tap("telephoneView");
    b.app.tap("updateTelephoneBtn");
    b.app.driver.settle();
    // Empty fields are left untyped rather than typed as empty text.
    if (*c.number) b.type("userNameTxt", c.number);
    if (*c.code) b.type("verifyTxt", c.code);
    b.app.tap("confirmBtn");
    b.expectRefused(c.key, "remind", b.calls("userService", "bundlingCellphone"));
  }
}

TEST(PhoneBinding, NoCodeIsAskedForTheNumberAlreadyBound) {
  Binding b("13800138001");
  b.app.tap("telephoneView");
  b.app.tap("updateTelephoneBtn");
  b.app.driver.settle();
  b.type("userNameTxt", "13800138001");
  // The same-number check also guards the code button, so no sms is requested for the bound
  // number.
  b.app.tap("verifyBtn");
  EXPECT_NE(b.toast().find("<icon_remind> \"新手机号与当前绑定的号码相同\""), std::string::npos) << b.toast();
  EXPECT_TRUE(b.calls("smsService", "sendVeriCode").empty());
}

TEST(PhoneBinding, ChangingTheNumberSendsExactlyTheFormAndTheShowPageShowsTheNewNumber) {
  Binding b("13800138001");
  b.app.server.reply("smsService", "sendVeriCode", kBindingOk);
  b.app.server.reply("userService", "bundlingCellphone", kBindingOk);
  b.app.tap("telephoneView");
  ASSERT_TRUE(b.shows("ITSetTelephoneViewController \"绑定手机号\"")) << b.app.screen();
  EXPECT_EQ(b.label("userTelephoneTxt"), "13800138001");
  b.app.tap("updateTelephoneBtn");
  b.app.driver.settle();
  ASSERT_TRUE(b.shows("ITUpdateTelephoneViewController \"更改号码\"")) << b.app.screen();
  EXPECT_EQ(b.label("currentTelephoneLbl"), "13800138001");

  b.bind("13600136000", "246810");
  auto code = b.calls("smsService", "sendVeriCode");
  ASSERT_EQ(code.size(), 1u);
  EXPECT_EQ(code[0].params().value("cellphone", ""), "13600136000");
  EXPECT_EQ(code[0].params().value("veriType", ""), "BINDCELLPHONE");
  auto sent = b.calls("userService", "bundlingCellphone");
  ASSERT_EQ(sent.size(), 1u);
  // The whole parameter object is compared, so any extra key sent would fail the test.
  EXPECT_EQ(sent[0].params(),
            (nlohmann::json{{"accountNo", "13600136000"}, {"userId", "u-1"}, {"veriCode", "246810"}}));
  EXPECT_TRUE(b.toastSays("tips_ok_bulid_telephone")) << b.toast();
  // The success toast runs about two seconds, and the change form then returns to the page that
  // shows the number.
  b.app.driver.advance(2100ms);
  b.app.driver.settle();

  ASSERT_TRUE(b.shows("ITSetTelephoneViewController")) << b.app.screen();
  EXPECT_EQ(b.label("userTelephoneTxt"), "13600136000");
  auto row = b.stored("u-1");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->cellphone, "13600136000");
  // The binding changes only the cellphone and keeps the login state of the stored row.
  EXPECT_EQ(row->token, "tok-u-1");  // still logged in
  EXPECT_EQ(row->currentLogged, "CURRENTLOGGEDER");
  // The code typed by the user must not reach the log.
  EXPECT_EQ(b.app.test.logText().find("246810"), std::string::npos);
}

TEST(PhoneBinding, AWrongCodeIsRefusedAndNothingChanges) {
  Binding b("13800138001");
  b.app.server.reply("smsService", "sendVeriCode", kBindingOk);
  b.app.server.reply("userService", "bundlingCellphone", R"({"code":"VERICODE_ERROR","msg":"验证码错误"})");
  b.app.tap("telephoneView");
  b.app.tap("updateTelephoneBtn");
  b.app.driver.settle();
  b.bind("13600136000", "000000");
  // The page shows its own wording with a close icon rather than the server's msg.
  EXPECT_NE(b.toast().find("<icon_close> \"验证码不正确\""), std::string::npos) << b.toast();
  b.app.driver.advance(3s);
  b.app.driver.settle();
  EXPECT_TRUE(b.shows("ITUpdateTelephoneViewController")) << b.app.screen();
  EXPECT_EQ(b.stored("u-1")->cellphone, "13800138001");
  // The count-down of the code asked for still runs: the button stays disabled.
  EXPECT_FALSE(b.app.driver.findAs<plat::Button>("verifyBtn")->isEnabled());
  ASSERT_TRUE(b.app.driver.back());
  b.app.driver.settle();
  EXPECT_EQ(b.label("userTelephoneTxt"), "13800138001");
}

TEST(PhoneBinding, WhileTheCodeCountsDownTheButtonSendsNothingMore) {
  Binding b("13800138001");
  b.app.server.reply("smsService", "sendVeriCode", kBindingOk);
  b.app.tap("telephoneView");
  b.app.tap("updateTelephoneBtn");
  b.app.driver.settle();
  b.type("userNameTxt", "13600136000");
  b.app.tap("verifyBtn");
  // After 10 s of a 60-second count the label reads 50, and a tap meanwhile sends no second
  // request.
  b.app.driver.advance(10s);
  b.app.driver.tap("verifyBtn");
  b.app.driver.runUntilIdle();
  EXPECT_EQ(b.calls("smsService", "sendVeriCode").size(), 1u);
  EXPECT_EQ(b.label("verifyLbl"), "重新获取(50)");
  // The remaining 50 s end the count, restore the label, and let the next tap send again.
  b.app.driver.advance(50s);
  EXPECT_EQ(b.label("verifyLbl"), plat::localized("view_get_verifycode_again"));
  b.app.tap("verifyBtn");
  EXPECT_EQ(b.calls("smsService", "sendVeriCode").size(), 2u);
}

TEST(PhoneBinding, AUserWithoutANumberBindsOneWithoutComparisonAndSettingsThenShowsIt) {
  Binding b("");
  b.app.server.reply("smsService", "sendVeriCode", kBindingOk);
  b.app.server.reply("userService", "bundlingCellphone", kBindingOk);
  b.app.tap("telephoneView");
  b.app.driver.settle();
  ASSERT_TRUE(b.shows("ITTelephoneViewController")) << b.app.screen();
  // A user with no number gets no current-number label and no comparison with a bound number.
  EXPECT_EQ(b.app.driver.find("currentTelephoneLbl"), nullptr);
  b.bind("13600136000", "135790");
  auto sent = b.calls("userService", "bundlingCellphone");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params(),
            (nlohmann::json{{"accountNo", "13600136000"}, {"userId", "u-1"}, {"veriCode", "135790"}}));
  b.app.driver.advance(2100ms);
  b.app.driver.settle();
  // After a first binding the form returns to settings, not to a show page.
  ASSERT_TRUE(b.shows("ITSetViewController")) << b.app.screen();
  EXPECT_EQ(b.stored("u-1")->cellphone, "13600136000");
  // Settings shares the user with the form: the phone row now leads to the page that shows the number.
  b.app.tap("telephoneView");
  b.app.driver.settle();
  ASSERT_TRUE(b.shows("ITSetTelephoneViewController")) << b.app.screen();
  EXPECT_EQ(b.label("userTelephoneTxt"), "13600136000");
}

TEST(PhoneBinding, ACodeRequestGoesOnceUntilItsReplyAndARefusalGivesTheButtonBack) {
  struct Case {
    const char* reply;
    bool refused;
  };
  // A granted request and a SEND_TOO_OFTEN refusal with an empty msg.
  for (const Case& c : {Case{kBindingOk, false}, Case{R"({"code":"SEND_TOO_OFTEN","msg":""})", true}}) {
    SCOPED_TRACE(c.reply);
    Binding b("");
    b.app.server.reply("smsService", "sendVeriCode", c.reply);
    b.app.tap("telephoneView");
    b.app.driver.settle();
    b.type("userNameTxt", "13600136000");
    auto* nav = dynamic_cast<plat::NavigationController*>(b.root());
    auto* page = nav ? dynamic_cast<ITTelephoneViewController*>(nav->topViewController()) : nullptr;
    ASSERT_NE(page, nullptr) << b.app.screen();
    auto* button = dynamic_cast<plat::Button*>(b.app.driver.findAny("verifyBtn"));
    // Two touches of one double tap, both reaching the button before anything covers it.
    page->verifyBtnTouchUpInside();
    EXPECT_FALSE(button->isEnabled());
    page->verifyBtnTouchUpInside();
    b.app.driver.runUntilIdle();
    EXPECT_EQ(b.calls("smsService", "sendVeriCode").size(), 1u);
    // Three seconds let the reply and its toast finish before the button state is read.
    b.app.driver.advance(3s);
    b.app.driver.settle();
    // A refused request may be asked again at once; a granted one counts down.
    EXPECT_EQ(button->isEnabled(), c.refused);
    b.app.driver.tap("verifyBtn");
    b.app.driver.runUntilIdle();
    EXPECT_EQ(b.calls("smsService", "sendVeriCode").size(), c.refused ? 2u : 1u);
  }
}
