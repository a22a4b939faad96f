// The wallet's pages that send money or a card: the withdrawal, the top-up (its charge order, and the payment it
// hands to the Alipay app) and a new bank card, each filled as a user fills it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "DemoSigningKey.h"
#include "core/SendOnce.h"
#include "platform/standins/alipay/AlipayService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "support/PageTest.h"
#include "wallet/ITMyWalletViewController.h"

namespace send_once_wallet_test {

using nlohmann::json;

// Service name under which every canned wallet reply is registered and every counted request is
// looked up, so open() and calls() must use the same one.
constexpr const char* kWalletService = "balanceOperationService";

// Builds the JSON of a bank card owned by user u-1, the id the session logs in with; only the id,
// bank and number vary between uses.
json bankCard(const std::string& id, const std::string& bank, const std::string& number) {
  return {{"id", id},         {"userId", "u-1"},          {"cardName", "林晓"},
          {"bankName", bank}, {"bankCardNumber", number}, {"branchName", "北京朝阳支行"}};
}

// The wallet of a logged-in user with money and a card, whose server takes every charge order, withdrawal, card and
// payment; the Alipay app keeps the payments it is given without answering.
class WalletSession : public send_once_test::Session {
 public:
  // `button` is tapped to send; `counted` names what reaches the server (or the payment app) once per send.
  WalletSession(std::string button, std::function<size_t(testing_support::AppHarness&)> counted)
      : keyDir_(testing_support::makeTempDir("send-once-wallet-")),
        h_(settings(keyDir_)),
        button_(std::move(button)),
        counted_(std::move(counted)) {}
  // Deletes the temporary folder made in the constructor, and the signing key written into it,
  // when the session ends.
  ~WalletSession() override { std::filesystem::remove_all(keyDir_); }

  testing_support::AppHarness& harness() override { return h_; }
  // Taps without settling, unlike tap(), so two sends in a row both land before the caller runs
  // the harness; the driver's result is ignored here.
  void send() override { h_.driver.tap(button_); }
  // Runs the counter given at construction each time it is asked, so the count includes every
  // request made so far.
  size_t sent() override { return counted_(h_); }

  // Registers the canned replies, logs in, launches and pushes the wallet page; returns false if
  // the launch fails or the root is not a navigation controller.
  bool open() {
    // Sends each reply below to the wallet service.
    auto answer = [this](const std::string& method, const json& result) {
      testing_support::answer(h_.server, kWalletService, method, result);
    };
    // A balance of 500 leaves room for the withdrawal of 100 typed in the withdrawal case.
    answer("getMyBalance", {{"userBalance", 500}});
    answer("getUserBalanceOperationList", testing_support::listPage({}, 1, 0));
    answer("getDefaultBankCard", bankCard("5", "招商银行", "6225880112345678"));
    answer("getInterest", {{"withdrawCount", 1}, {"exchangeRate", "2"}});
    answer("getUserBankCardList", testing_support::listPage({bankCard("5", "招商银行", "6225880112345678")}, 1, 1));
    // The charge order id the top-up gets back before it hands a payment to the payment app.
    answer("submitChargeApplication", "co-1");
    answer("submitWithdrawChargeApplication", "SUCCESS");
    answer("changeUserBankCard", "SUCCESS");
    // Login must come before launch so the app starts as a logged-in user.
    h_.logIn("u-1", "tok-1");
    if (!h_.launch()) return false;
    auto* nav = dynamic_cast<plat::NavigationController*>(
        plat::UiApplication::shared().keyWindow()->rootViewController().get());
    if (!nav) return false;
    nav->pushViewController(std::make_shared<ITMyWalletViewController>(), true);
    // Settles so the wallet page and its first requests finish before any tap.
    h_.settle();
    return true;
  }
  // Taps a named control and settles; returns false when the driver cannot tap it, and each case
  // turns that into a null session.
  bool tap(const std::string& target) {
    if (!h_.driver.tap(target)) return false;
    h_.settle();
    return true;
  }
  bool type(const std::string& field, const std::string& text) {
    if (!h_.driver.type(field, text)) return false;
    h_.settle();
    return true;
  }

 private:
  // Writes a signing key into the folder and points the Alipay private-key setting at it; it is
  // static because it runs in the member-initialiser list, before the harness exists.
  static std::map<std::string, std::string> settings(const std::filesystem::path& dir) {
    demo::ensureSigningKey(dir / "key.pem");
    return {{"vendor.alipay.privateKeyFile", (dir / "key.pem").string()}};
  }

  // Declared before h_ so it is initialised first; the harness's settings are built from this
  // folder, and swapping these two members would hand settings an empty path.
  std::filesystem::path keyDir_;
  testing_support::AppHarness h_;
  std::string button_;
  std::function<size_t(testing_support::AppHarness&)> counted_;
};

// Number of requests the server received for one wallet method.
size_t calls(testing_support::AppHarness& h, const char* method) {
  return h.server.requests(kWalletService, method).size();
}

// Shared by both top-up cases: opens the wallet, goes to the top-up page, enters 50 and sends with
// the Alipay view; only the thing being counted differs. Returns null if any step fails.
std::unique_ptr<send_once_test::Session> topUp(std::function<size_t(testing_support::AppHarness&)> counted) {
  auto session = std::make_unique<WalletSession>("alipayView", std::move(counted));
  if (!session->open() || !session->tap("topUpBtn") || !session->type("moneyField", "50")) return nullptr;
  return session;
}

}  // namespace send_once_wallet_test

// Each case builds a new session when it runs; a null session fails the caller's ASSERT before
// anything is sent.
std::vector<send_once_test::Case> send_once_test::walletCases() {
  using send_once_wallet_test::calls;
  using send_once_wallet_test::WalletSession;
  return {
      {"withdrawal",
       [] {
         // The withdrawal page is reached from withdrawDepositBtn, given 100 and sent with
         // withdrawBtn; each submitWithdrawChargeApplication request counts.
         auto session = std::make_unique<WalletSession>(
             "withdrawBtn", [](testing_support::AppHarness& h) { return calls(h, "submitWithdrawChargeApplication"); });
         if (!session->open() || !session->tap("withdrawDepositBtn") || !session->type("moneyField", "100")) {
           return std::unique_ptr<WalletSession>();
         }
         return session;
       }},
      {"top-up: the charge order",
       [] {
         return send_once_wallet_test::topUp(
             [](testing_support::AppHarness& h) { return calls(h, "submitChargeApplication"); });
       }},
      {"top-up: the payment handed to the Alipay app",
       [] {
         return send_once_wallet_test::topUp(
             [](testing_support::AppHarness&) { return plat::AlipayService::shared().calls("payOrder").size(); });
       }},
      {"new bank card",
       [] {
         // Taps through the withdrawal page and the bank views in this order, then fills the card
         // number and branch; submitButton sends, and each changeUserBankCard request counts.
         auto session = std::make_unique<WalletSession>(
             "submitButton", [](testing_support::AppHarness& h) { return calls(h, "changeUserBankCard"); });
         if (!session->open() || !session->tap("withdrawDepositBtn") || !session->tap("showBankView") ||
             !session->tap("bottomView") || !session->tap("bankNameFieid") || !session->tap("coverView") ||
             !session->type("cardNumberFieid", "6217000010099887766") ||
             !session->type("openingBankFieid", "深圳南山支行")) {
           return std::unique_ptr<WalletSession>();
         }
         return session;
       }},
  };
}
