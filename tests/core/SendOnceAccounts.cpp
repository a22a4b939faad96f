/*
 * Builds the account and certification pages for the send-once test. Each factory scripts the
 * server's answers, opens a page, fills its form and settles, then wraps the fixture in a Session.
 * The Session's send is one driver tap on a named button, and its count is the recorded requests
 * to one service method. Most pages use the PageSession template, which works with either fixture
 * that exposes an `app` harness. The retried login has its own session, because setup has already
 * sent one failed login. accountCases hands the factories to the shared test, uncalled, under
 * readable names.
 */
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "accounts/AccountPagesFixture.h"
#include "accounts/CertificationFixture.h"
#include "accounts/ITAdviceFeedbackViewController.h"
#include "accounts/ITCarCertViewController.h"
#include "accounts/ITCertificationResult.h"
#include "accounts/ITChangePasswordViewController.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITRealNameViewController.h"
#include "accounts/ITUpdateTelephoneViewController.h"
#include "core/ITCommonUtil.h"
#include "core/SendOnce.h"

namespace send_once_accounts_test {

// Success body with no result, given to each counted account call so the page sees its send
// succeed.
constexpr const char* kAccountsOk = R"({"code":"SUCCESS"})";

// A page of a fixture (an account_test::AccountApp or a cert_test::CertApp) whose send is a tap on `button`, counted
// by the calls of service/method.
template <class App>
class PageSession : public send_once_test::Session {
 public:
  PageSession(std::unique_ptr<App> app, std::string button, std::string service, std::string method)
      : app_(std::move(app)), button_(std::move(button)), service_(std::move(service)), method_(std::move(method)) {}
  testing_support::AppHarness& harness() override { return app_->app; }
  // The header forbids send from settling or moving the clock, so this is only a raw driver tap;
  // setup code taps through the harness instead.
  void send() override { app_->app.driver.tap(button_); }
  // Counts every recorded request to service/method; the test expects this to reach exactly one
  // however often send is called.
  std::size_t sent() override { return app_->app.server.requests(service_, method_).size(); }

 private:
  std::unique_ptr<App> app_;
  std::string button_, service_, method_;
};

// Settles before wrapping, so each session starts from a quiet screen, as Case::start promises.
template <class App>
std::unique_ptr<send_once_test::Session> session(std::unique_ptr<App> app, const char* button, const char* service,
                                                 const char* method) {
  app->app.settle();
  return std::make_unique<PageSession<App>>(std::move(app), button, service, method);
}

// The launched client with a user logged in who has a number, at home.
std::unique_ptr<account_test::AccountApp> atHome() {
  auto a = std::make_unique<account_test::AccountApp>();
  ITUser user = testing_support::testUser("u-1", "tok-u-1");
  // Gives the logged-in user a phone number.
  user.cellphone = "13800138001";
  EXPECT_TRUE(ITLoginViewController::logInWithUser(user, false));
  // Lets the screen after login settle before a page is opened from home.
  a->app.settle();
  return a;
}

// Copies the stored user, or a default ITUser if none is stored, for the initializers that take a
// shared user.
std::shared_ptr<ITUser> loggedInUser() { return std::make_shared<ITUser>(ITCommonUtil::getUser().value_or(ITUser{})); }

std::unique_ptr<send_once_test::Session> feedback() {
  auto a = atHome();
  a->app.server.reply("feedbackService", "save", kAccountsOk);
  a->openFromHome(std::make_shared<ITAdviceFeedbackViewController>());
  a->type("textView", "建议多一些周末的沙龙");
  return session(std::move(a), "submitBtn", "feedbackService", "save");
}

std::unique_ptr<send_once_test::Session> passwordChange() {
  auto a = atHome();
  a->app.server.reply("userService", "changePwd", kAccountsOk);
  a->openFromHome(ITChangePasswordViewController::initWithUser(loggedInUser()));
  // The two new-password fields get the same text.
  a->type("oldPasswordTxt", "old-pass1");
  a->type("newsPasswordTxt", "new-pass7");
  a->type("confirmPasswordTxt", "new-pass7");
  return session(std::move(a), "confirmBtn", "userService", "changePwd");
}

std::unique_ptr<send_once_test::Session> passwordReset() {
  // Starts logged out: the reset page is reached through the forgot button, not from home.
  auto a = std::make_unique<account_test::AccountApp>();
  a->app.server.reply("userService", "resetPwd", kAccountsOk);
  a->app.tap("forgotBtn");
  a->fillCodeForm("13800138001", "654321", "new-pass7", "new-pass7");
  return session(std::move(a), "registerBtn", "userService", "resetPwd");
}

std::unique_ptr<send_once_test::Session> phoneBinding() {
  auto a = atHome();
  a->app.server.reply("userService", "bundlingCellphone", kAccountsOk);
  auto change = ITUpdateTelephoneViewController::initWithUser(loggedInUser());
  change->setTitle("更改号码");
  a->openFromHome(change);
  a->type("userNameTxt", "13600136000");
  a->type("verifyTxt", "246810");
  return session(std::move(a), "confirmBtn", "userService", "bundlingCellphone");
}

std::unique_ptr<send_once_test::Session> registration() {
  auto a = std::make_unique<account_test::AccountApp>();
  // The referrer check is answered with result "1" as well as register, so the form can get past
  // the check to the counted call.
  a->app.server.reply("userService", "checkReferrerUser", R"({"code":"SUCCESS","result":"1"})");
  a->app.server.reply("userService", "register", kAccountsOk);
  a->app.tap("registerBtn");
  a->fillCodeForm("13900139001", "123456", "abc123", "13800138001");
  // The protocol button is tapped before the session takes over the register button.
  a->app.tap("protocoalBtn");
  return session(std::move(a), "registerBtn", "userService", "register");
}

// A registration whose login failed: the button tries the login alone, counted beyond the failed one.
class LoginAgainSession : public send_once_test::Session {
 public:
  explicit LoginAgainSession(std::unique_ptr<account_test::AccountApp> app) : app_(std::move(app)) {}
  testing_support::AppHarness& harness() override { return app_->app; }
  void send() override { app_->app.driver.tap("registerBtn"); }
  // Subtracts the one failed login that setup made and checked, so the count is 0 before any send
  // and 1 once a retry reaches the server.
  std::size_t sent() override { return app_->app.server.requests("userService", "login").size() - 1; }

 private:
  std::unique_ptr<account_test::AccountApp> app_;
};

std::unique_ptr<send_once_test::Session> loginAfterRegistration() {
  auto a = std::make_unique<account_test::AccountApp>();
  a->app.server.reply("userService", "checkReferrerUser", R"({"code":"SUCCESS","result":"1"})");
  a->app.server.reply("userService", "register", kAccountsOk);
  // The first login answer is an error, so registration succeeds but its login fails, leaving the
  // user on the registration page.
  a->app.server.reply("userService", "login", R"({"code":"SYSTEM_ERROR","msg":"服务器繁忙"})");
  a->app.tap("registerBtn");
  a->fillCodeForm("13900139001", "123456", "abc123", "13800138001");
  a->app.tap("protocoalBtn");
  a->app.tap("registerBtn");
  // Moves the clock three seconds after the register tap, then expects an alert that 稍后再说 answers;
  // setup fails the test if no alert shows.
  a->app.letPass(std::chrono::seconds(3));
  EXPECT_TRUE(a->app.driver.answerAlert("稍后再说")) << a->app.screen();
  a->app.settle();
  // Exactly one login so far; only after this check is the answer swapped.
  EXPECT_EQ(a->app.server.requests("userService", "login").size(), 1u) << a->app.screen();
  // From now on login succeeds for u-3, so the retried send completes.
  a->app.server.reply("userService", "login", account_test::loginReply("u-3", "13900139001"));
  return std::make_unique<LoginAgainSession>(std::move(a));
}

// New pictures for both slots: the uploads run one after the other, then the form.
std::unique_ptr<send_once_test::Session> certificationForm() {
  auto a = std::make_unique<cert_test::CertApp>();
  a->app.server.reply("requirementService", "saveRealCarAuthentication", kAccountsOk);
  a->push(ITCarCertViewController::initWithCert(std::make_shared<ITCertificationResult>()));
  // Both image slots get a picture, so the send must upload two files before it sends the form.
  a->pickFromLibrary("item1ImageView", "a.png");
  a->pickFromLibrary("item2ImageView", "b.png");
  a->type("item1Txt", "京A12345");
  a->type("item2Txt", "LSVAB4187E2123456");
  return session(std::move(a), "confirmBtn", "requirementService", "saveRealCarAuthentication");
}

// A record sent before and refused, sent again as it stands.
std::unique_ptr<send_once_test::Session> realNameForm() {
  ITUser user = cert_test::sampleUser();
  // The user already has a portrait.
  user.portrait = "portrait_1.jpg";
  auto a = std::make_unique<cert_test::CertApp>(user);
  a->app.server.reply("userAuthenticationService", "saveRealNameAuthentication", kAccountsOk);
  auto result = std::make_shared<ITCertificationResult>();
  ITCertification& record = result->realNameAuthentication;
  record.certificationId = "rn-9";
  record.userName = "陈冉";
  record.idCard = "110101200001200025";
  record.sex = "FEMALE";
  record.birthday = "2000-01-20 00:00:00";
  record.photoFront = "front.jpg";
  record.photoNegative = "back.jpg";
  record.holdIdcard = "held.jpg";
  // A filled record marked "notPass" opens the page as a refused record, which is sent again
  // without any typing.
  record.isAuditing = "notPass";
  a->push(ITRealNameViewController::initWithCert(result));
  return session(std::move(a), "confirmBtn", "userAuthenticationService", "saveRealNameAuthentication");
}

}  // namespace send_once_accounts_test

// The factories are stored uncalled; the shared test calls start for each case.
std::vector<send_once_test::Case> send_once_test::accountCases() {
  return {
      {"feedback", send_once_accounts_test::feedback},
      {"password change", send_once_accounts_test::passwordChange},
      {"password reset", send_once_accounts_test::passwordReset},
      {"phone binding", send_once_accounts_test::phoneBinding},
      {"registration", send_once_accounts_test::registration},
      {"the login tried again after a registration", send_once_accounts_test::loginAfterRegistration},
      {"certification form", send_once_accounts_test::certificationForm},
      {"real-name form", send_once_accounts_test::realNameForm},
  };
}
