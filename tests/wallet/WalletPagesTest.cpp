#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DemoSigningKey.h"
#include "accounts/ITAdviceFeedbackViewController.h"
#include "accounts/ITChangePasswordViewController.h"
#include "accounts/ITSetViewController.h"
#include "accounts/ITTelephoneViewController.h"
#include "core/ITCommonUtil.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Strings.h"
#include "platform/standins/alipay/AlipayService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"
#include "wallet/ITAddthebankViewController.h"
#include "wallet/ITChooseabankViewController.h"
#include "wallet/ITMyWalletViewController.h"
#include "wallet/ITPayUtil.h"
#include "wallet/ITTopUpViewController.h"
#include "wallet/ITWithdrawDepositViewController.h"

using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr const char* kService = "balanceOperationService";

json card(const std::string& id, const std::string& bank, const std::string& number) {
  return {{"id", id},         {"userId", "u-1"},          {"cardName", "林晓"},
          {"bankName", bank}, {"bankCardNumber", number}, {"branchName", "北京朝阳支行"}};
}

json bill(int id, const std::string& money, const std::string& type, const std::string& status) {
  return {{"id", std::to_string(id)},
          {"money", money},
          {"type", type},
          {"status", status},
          {"date", "2016-03-05 14:20:00"}};
}

json prepayFor(const std::string& orderId) {
  return {{"returnCode", "SUCCESS"},     {"appid", "wxapp"}, {"partnerid", "p"},
          {"prepayid", "wx-" + orderId}, {"noncestr", "n"},  {"timestamp", "1700000000"},
          {"packages", "Sign=WXPay"},    {"sign", "S"}};
}

constexpr const char* kAlipayApp = "com.alipay.iphoneclient";
constexpr const char* kWeChatApp = "com.tencent.xin";

json page(const std::vector<json>& list, int pageNo, int totalSize) {
  return testing_support::listPage(list, pageNo, totalSize);
}

class WalletPages : public ::testing::Test {
 protected:
  WalletPages() : keyDir(testing_support::makeTempDir("itwallet-")), h(settings(keyDir)) {}
  ~WalletPages() override { std::filesystem::remove_all(keyDir); }

  static std::map<std::string, std::string> settings(const std::filesystem::path& dir) {
    demo::ensureSigningKey(dir / "key.pem");
    return {{"vendor.alipay.privateKeyFile", (dir / "key.pem").string()}};
  }

  void SetUp() override {
    h.logIn("u-1", "tok-1");
    reply("getMyBalance", {{"userBalance", 100}});
    reply("getUserBalanceOperationList", page({bill(1, "12", "alipay", "achieve")}, 1, 1));
    reply("getDefaultBankCard", card("5", "招商银行", "6225880112345678"));
    reply("getInterest", {{"withdrawCount", 1}, {"exchangeRate", "2"}});
    reply("getUserBankCardList",
          page({card("5", "招商银行", "6225880112345678"), card("6", "中国工商银行", "6222020200112233445")}, 1, 2));
    ASSERT_TRUE(h.launch());
  }

  void reply(const std::string& method, const json& result, const std::string& code = "SUCCESS",
             const std::string& service = kService) {
    testing_support::answer(h.server, service, method, result, code);
  }
  std::vector<json> sent(const std::string& method, const std::string& service = kService) {
    return testing_support::sent(h.server, service, method);
  }
  void type(const std::string& field, const std::string& text) {
    ASSERT_TRUE(h.driver.type(field, text)) << h.driver.lastError();
    h.settle();
  }
  std::string fieldText(const std::string& field) {
    auto* f = dynamic_cast<plat::TextField*>(h.driver.findAny(field));
    return f ? f->text() : "(none)";
  }
  std::string labelText(const std::string& identifier) {
    auto* l = dynamic_cast<plat::Label*>(h.driver.findAny(identifier));
    return l ? l->text() : "(none)";
  }
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  bool toasted(const std::string& key) { return shows(plat::localized(key)); }
  std::string topLine() { return h.screen().substr(0, h.screen().find('\n')); }
  void clearToasts() { h.driver.advance(3s); }

  // What `open URL SOURCE` does in the simulator: the address handed over as another application opens it.
  void openURL(const std::string& url, const std::string& source) {
    plat::CommandShell shell(h.driver);
    auto result = shell.execute("open " + url + (source.empty() ? "" : " " + source));
    ASSERT_TRUE(result.ok) << result.message;
    h.settle();
  }
  void alipayAnswers(const json& result, const std::string& source = kAlipayApp) {
    openURL("zavuzededuduro://safepay/?" + ITPayUtil::escape(result.dump()), source);
  }
  void weChatAnswers(const std::string& query, const std::string& source = kWeChatApp) {
    openURL(plat::WeChatApi::shared().registeredAppId() + "://pay/?" + query, source);
  }
  static std::filesystem::path ordersFile() {
    return plat::Application::current().home().library() / "payment-orders.json";
  }
  std::string storedOrders() {
    std::ifstream in(ordersFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void startAlipayTopUp(const std::string& orderId, const std::string& amount) {
    reply("submitChargeApplication", orderId);
    openTopUp();
    type("moneyField", amount);
    h.tap("alipayView");
  }

  // `method` answers only once the top page was taken off the stack: the server asks the main loop to pop it (to
  // the page under it, or to `to`) first, so its reply comes after.
  void answerAfterLeaving(const std::string& method, const json& result, const std::string& service = kService,
                          std::weak_ptr<plat::ViewController> to = {}) {
    plat::MainLoop& loop = plat::Application::current().mainLoop();
    h.server.on(service, method, [&loop, result, to](const demo::ApiRequest&) {
      loop.post([to] {
        auto* nav = dynamic_cast<plat::NavigationController*>(
            plat::UiApplication::shared().keyWindow()->rootViewController().get());
        if (!nav) return;
        if (auto target = to.lock()) {
          nav->popToViewController(target.get(), false);
        } else {
          nav->popViewController(false);
        }
      });
      return demo::ApiReply::success(result);
    });
  }

  // A page over the home hub, as the me page's rows open them.
  void openFromHome(std::shared_ptr<plat::ViewController> page) {
    auto* nav = dynamic_cast<plat::NavigationController*>(
        plat::UiApplication::shared().keyWindow()->rootViewController().get());
    ASSERT_NE(nav, nullptr) << h.screen();
    nav->pushViewController(std::move(page), true);
    h.settle();
  }
  void backToHome() {
    auto* nav = dynamic_cast<plat::NavigationController*>(
        plat::UiApplication::shared().keyWindow()->rootViewController().get());
    ASSERT_NE(nav, nullptr) << h.screen();
    nav->popToRootViewController(false);
    h.settle();
  }
  void openWallet() { openFromHome(std::make_shared<ITMyWalletViewController>()); }
  void openTopUp() {
    openWallet();
    h.tap("topUpBtn");
  }
  void openWithdrawal() {
    openWallet();
    h.tap("withdrawDepositBtn");
  }

  std::filesystem::path keyDir;
  testing_support::AppHarness h;
};

// --- wallet page

// A reply that arrives after the user left the page that asked changes nothing on screen, opens no toast or alert,
// leaves no page and sends nothing more: the pages of the wallet and the account settings, each sent on its way
// and left at once (the tap's action runs, the page is popped before the reply is delivered).
TEST_F(WalletPages, RepliesThatComeAfterTheirPageWasLeftChangeNothing) {
  auto me = std::make_shared<ITUser>(testing_support::testUser("u-1", "tok-1"));
  me->cellphone = "13800138001";
  struct Case {
    const char* name;
    const char* service;
    const char* method;
    json result;
    std::function<std::shared_ptr<plat::ViewController>()> make;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* button;
    // The user leaves when the server is asked for `method` (a later step of the send), not right after the tap.
    bool leaveWhenAsked = false;
  };
  const Case cases[] = {
      {"top-up",
       kService,
       "submitChargeApplication",
       "o-77",
       [] { return std::make_shared<ITTopUpViewController>(); },
       {{"moneyField", "50"}},
       "alipayView"},
      {"WeChat prepay order",
       "tencentPayService",
       "unificationPay",
       prepayFor("o-78"),
       [] { return std::make_shared<ITTopUpViewController>(); },
       {{"moneyField", "50"}},
       "paymentView",
       true},
      {"withdrawal",
       kService,
       "submitWithdrawChargeApplication",
       "SUCCESS",
       [] { return std::make_shared<ITWithdrawDepositViewController>(); },
       {{"moneyField", "10"}},
       "withdrawBtn"},
      {"new card",
       kService,
       "changeUserBankCard",
       "SUCCESS",
       [] { return std::make_shared<ITAddthebankViewController>(); },
       {{"cardNumberFieid", "6217000010099887766"}, {"openingBankFieid", "南山支行"}},
       "submitButton"},
      {"password",
       "userService",
       "changePwd",
       nullptr,
       [me] { return ITChangePasswordViewController::initWithUser(me); },
       {{"oldPasswordTxt", "old12345"}, {"newsPasswordTxt", "new12345"}, {"confirmPasswordTxt", "new12345"}},
       "confirmBtn"},
      {"feedback",
       "feedbackService",
       "save",
       nullptr,
       [] { return std::make_shared<ITAdviceFeedbackViewController>(); },
       {{"textView", "页面很好用"}},
       "submitBtn"},
      {"phone binding",
       "userService",
       "bundlingCellphone",
       nullptr,
       [me] { return ITTelephoneViewController::initWithUser(me); },
       {{"userNameTxt", "13600136000"}, {"verifyTxt", "123456"}},
       "confirmBtn"},
  };
  reply("submitChargeApplication", "o-77");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto below = std::make_shared<plat::ViewController>();
    if (c.leaveWhenAsked) {
      answerAfterLeaving(c.method, c.result, c.service, below);
    } else {
      reply(c.method, c.result, "SUCCESS", c.service);
    }
    openFromHome(below);
    auto page = c.make();
    openFromHome(page);
    if (std::string(c.name) == "new card") {
      dynamic_cast<plat::TextField*>(h.driver.findAny("bankNameFieid"))->setText("中国建设银行");
    }
    for (const auto& [field, text] : c.typed) type(field, text);
    clearToasts();
    const size_t payOrders = plat::AlipayService::shared().calls("payOrder").size();
    const size_t weChatPays = plat::WeChatApi::shared().payRequests().size();
    // The tap's action runs and its request leaves; the user goes back before the reply is delivered.
    auto* control = dynamic_cast<plat::Control*>(h.driver.findAny(c.button));
    if (control) {
      control->sendActionsForControlEvents(plat::kControlEventTouchUpInside);
    } else {
      ASSERT_TRUE(h.driver.tap(c.button)) << h.driver.lastError();
    }
    ASSERT_TRUE(below->navigationController()) << h.screen();
    if (!c.leaveWhenAsked) below->navigationController()->popToViewController(below.get(), false);
    h.settle();
    EXPECT_EQ(sent(c.method, c.service).size(), 1u);
    EXPECT_EQ(h.server.requests().back().method, c.method) << "nothing more is sent";
    EXPECT_EQ(plat::AlipayService::shared().calls("payOrder").size(), payOrders) << "no payment starts";
    EXPECT_EQ(plat::WeChatApi::shared().payRequests().size(), weChatPays) << "WeChat does not open";
    EXPECT_EQ(h.driver.visibleController(), below.get()) << h.screen();
    EXPECT_EQ(testing_support::toastLine(h.screen()), "") << h.screen();
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos) << h.screen();
    EXPECT_TRUE(ITCommonUtil::getUser().has_value()) << "still logged in";
    below->navigationController()->popViewController(false);
    h.settle();
  }
}

// An answer that must stick acts whatever the screen: a card the server deleted after the user left its list is gone
// from the withdrawal page too, so the next withdrawal asks for a card instead of failing on the server; a deleted
// card that the page did not show leaves its card alone.
TEST_F(WalletPages, ACardDeletedAfterItsListWasLeftIsGoneFromTheWithdrawalPage) {
  reply("submitWithdrawChargeApplication", "SUCCESS");
  struct Case {
    const char* deleted;  // the text of the row swiped away
    bool shownCardGone;
  };
  const Case cases[] = {{"尾号5678储蓄卡", true}, {"尾号3445储蓄卡", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    const size_t deletions = sent("deleteUserBankCard").size();
    const size_t withdrawals = sent("submitWithdrawChargeApplication").size();
    openWithdrawal();
    h.tap("showBankView");
    ASSERT_EQ(topLine(), "screen: ITChooseabankViewController \"选择银行卡\"");
    answerAfterLeaving("deleteUserBankCard", nullptr);
    ASSERT_TRUE(h.driver.swipe(c.deleted, plat::kSwipeLeft)) << h.driver.lastError();
    h.tap("deleteConfirmation");
    ASSERT_EQ(sent("deleteUserBankCard").size(), deletions + 1);
    EXPECT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"") << h.screen();
    EXPECT_EQ(testing_support::toastLine(h.screen()), "") << h.screen();
    EXPECT_EQ(shows("showBankView"), !c.shownCardGone) << h.screen();
    EXPECT_EQ(shows("addBankView"), c.shownCardGone) << h.screen();
    type("moneyField", "5");
    h.tap("withdrawBtn");
    EXPECT_EQ(toasted("tips_empty_select_bankcard"), c.shownCardGone) << h.screen();
    EXPECT_EQ(sent("submitWithdrawChargeApplication").size(), withdrawals + (c.shownCardGone ? 0 : 1));
    h.driver.advance(3s);
    h.settle();
    backToHome();
  }
}

// A top-up the server took elsewhere (its page gone before the answer) shows at the latest on a pull-down, which
// reads the balance with the bills.
TEST_F(WalletPages, APullDownReadsTheBalanceWithTheBills) {
  openWallet();
  EXPECT_EQ(labelText("balanceLabel"), "100.00元");
  reply("getMyBalance", {{"userBalance", 130}});
  reply("getUserBalanceOperationList",
        page({bill(2, "30", "alipay", "achieve"), bill(1, "12", "alipay", "achieve")}, 1, 2));
  ASSERT_TRUE(h.driver.pullDown("tableView")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(labelText("balanceLabel"), "130.00元");
  EXPECT_EQ(sent("getMyBalance").size(), 2u);
  EXPECT_EQ(sent("getUserBalanceOperationList").size(), 2u);
}

TEST_F(WalletPages, TheWalletShowsTheBalanceAndAsksForTheFirstPageOfBillsOnce) {
  reply("getMyBalance", {{"userBalance", 1234}});
  reply("getUserBalanceOperationList", page({bill(1, "12", "alipay", "achieve"), bill(2, "-3", "Withdraw", "achieve"),
                                             bill(3, "0", "Poundage", ""), bill(4, "12.5", "WXPay", "achieve")},
                                            1, 4));
  openWallet();
  EXPECT_EQ(topLine(), "screen: ITMyWalletViewController \"我的钱包\"");
  EXPECT_EQ(labelText("balanceLabel"), "1,234.00元");
  EXPECT_EQ(sent("getMyBalance"), (std::vector<json>{{{"userId", "u-1"}}}));
  EXPECT_EQ(sent("getUserBalanceOperationList"),
            (std::vector<json>{{{"userId", "u-1"}, {"pageNo", "1"}, {"pageSize", "20"}}}));
  for (const char* amount : {"\"+12.00\"", "\"-3.00\"", "\"0.00\"", "\"+12.5\"", "\"2016-03-05\""}) {
    EXPECT_TRUE(shows(amount)) << amount << "\n" << h.screen();
  }
}

TEST_F(WalletPages, BillsPageOnAndAnEmptyFirstPageSaysSo) {
  std::vector<json> first;
  for (int i = 0; i < 20; ++i) first.push_back(bill(i, "1", "alipay", "achieve"));
  reply("getUserBalanceOperationList", page(first, 1, 21));
  openWallet();
  reply("getUserBalanceOperationList", page({bill(20, "7", "Audience", "")}, 2, 21));
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  auto asked = sent("getUserBalanceOperationList");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]["pageNo"], "2");
  auto* table = dynamic_cast<plat::TableView*>(h.driver.findAny("tableView"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->numberOfRowsInSection(0), 21);

  reply("getUserBalanceOperationList", page({}, 1, 0));
  ASSERT_TRUE(h.driver.pullDown("tableView"));
  h.settle();
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(shows("无最新账单信息")) << h.screen();
}

// Money the server took shows on the wallet the user returns to, without reopening it, however the page that moved
// it was left: during the withdrawal's success toast, before the withdrawal's or the payment's answer, or with
// another page over the wallet when the top-up was confirmed. The wallet reads it once, and not while a page that
// is still shown covers it.
TEST_F(WalletPages, MoneyTheServerTookShowsOnTheWalletHoweverItsPageWasLeft) {
  reply("submitWithdrawChargeApplication", "SUCCESS");
  reply("changeChargeApplicationStatus", "SUCCESS");
  plat::MainLoop& loop = plat::Application::current().mainLoop();
  auto withdraw = [&] {
    h.tap("withdrawDepositBtn");
    type("moneyField", "10");
    h.tap("withdrawBtn");
  };
  auto payFifty = [&] {
    reply("submitChargeApplication", "co-41");
    h.tap("topUpBtn");
    type("moneyField", "50");
    h.tap("alipayView");
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    double balance;
    const char* shown;
    json row;
    const char* rowText;
  };
  const Case cases[] = {
      {"withdrawal left during its success toast",
       [&] {
         withdraw();
         ASSERT_TRUE(toasted("tips_base_withdrawdeposit_success")) << h.screen();
         ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
         h.settle();
       },
       90, "90.00元", bill(2, "-10", "Withdraw", "accepted"), "\"-10.00\""},
      {"withdrawal answered after its page was left",
       [&] {
         answerAfterLeaving("submitWithdrawChargeApplication", "SUCCESS");
         withdraw();
         h.settle();
       },
       90, "90.00元", bill(2, "-10", "Withdraw", "accepted"), "\"-10.00\""},
      {"payment answered after the top-up page was left",
       [&] {
         payFifty();
         ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
         h.settle();
         alipayAnswers({{"resultStatus", "9000"}});
       },
       150, "150.00元", bill(2, "50", "Recharge", "achieve"), "\"+50.00\""},
      {"top-up confirmed while the withdrawal page covers the wallet",
       [&] {
         payFifty();
         // The user opens the withdrawal page before the server's answer to the confirmation is delivered.
         h.server.on(kService, "changeChargeApplicationStatus", [&loop](const demo::ApiRequest&) {
           loop.post([] {
             if (auto* wallet = dynamic_cast<ITMyWalletViewController*>(plat::UiApplication::shared()
                                                                            .keyWindow()
                                                                            ->rootViewController()
                                                                            ->childViewControllers()
                                                                            .back()
                                                                            .get())) {
               wallet->withdrawDepositTouchUpInside();
             }
           });
           return demo::ApiReply::success("SUCCESS");
         });
         alipayAnswers({{"resultStatus", "9000"}});
         ASSERT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"") << h.screen();
         ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
         h.settle();
       },
       150, "150.00元", bill(2, "50", "Recharge", "achieve"), "\"+50.00\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply("getMyBalance", {{"userBalance", 100}});
    reply("getUserBalanceOperationList", page({bill(1, "12", "alipay", "achieve")}, 1, 1));
    openWallet();
    auto* wallet = h.driver.visibleController();
    ASSERT_EQ(labelText("balanceLabel"), "100.00元");
    // From here on the server holds the move.
    reply("getMyBalance", {{"userBalance", c.balance}});
    reply("getUserBalanceOperationList", page({c.row, bill(1, "12", "alipay", "achieve")}, 1, 2));
    const size_t bills = sent("getUserBalanceOperationList").size();
    c.act();
    EXPECT_EQ(h.driver.visibleController(), wallet) << h.screen();
    EXPECT_EQ(labelText("balanceLabel"), c.shown) << h.screen();
    EXPECT_TRUE(shows(c.rowText)) << h.screen();
    EXPECT_EQ(sent("getUserBalanceOperationList").size(), bills + 1);
    h.driver.advance(3s);
    h.settle();
    EXPECT_EQ(sent("getUserBalanceOperationList").size(), bills + 1) << "read once";
    reply("changeChargeApplicationStatus", "SUCCESS");
    backToHome();
  }
}

// Where the withdrawal page stays until its toast ends, the wallet under it reads the new balance only then, as the
// page tells it and leaves.
TEST_F(WalletPages, AWithdrawalShownToItsEndTellsTheWalletAfterTheToast) {
  reply("submitWithdrawChargeApplication", "SUCCESS");
  openWallet();
  auto* wallet = h.driver.visibleController();
  reply("getMyBalance", {{"userBalance", 90}});
  h.tap("withdrawDepositBtn");
  type("moneyField", "10");
  const size_t bills = sent("getUserBalanceOperationList").size();
  h.tap("withdrawBtn");
  ASSERT_TRUE(toasted("tips_base_withdrawdeposit_success")) << h.screen();
  h.driver.advance(1s);
  h.settle();
  EXPECT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"");
  EXPECT_EQ(sent("getUserBalanceOperationList").size(), bills) << "nothing read under the toast";
  h.driver.advance(3s);
  h.settle();
  EXPECT_EQ(h.driver.visibleController(), wallet) << h.screen();
  EXPECT_EQ(labelText("balanceLabel"), "90.00元");
  EXPECT_EQ(sent("getUserBalanceOperationList").size(), bills + 1);
}

// --- top-up page

// Texts that are not plain amounts, each once charged as some other amount or as 0.00.
const char* const kNotAmounts[] = {"1 000.00", "1,000", "1E2", "1e-5", "1/2", "-5", "+5", "0x10", ".5", "１２", " 12"};
constexpr const char* kNotAnAmountText = "金额只能是数字，最多两位小数，如 50 或 50.50";

TEST_F(WalletPages, TheTopUpAmountFollowsItsLiveRules) {
  openTopUp();
  EXPECT_EQ(topLine(), "screen: ITTopUpViewController \"充值\"");
  // Above 2000 the text becomes 2000 with a word; a third place rounds the amount to two; a long integer pasted at
  // once is above the limit too, not a text that is no amount.
  struct Case {
    std::string typed, shown;
    bool capped, pasted;
  };
  const Case cases[] = {
      {"2000", "2000", false, false},  {"2000.5", "2000", true, false},  {"12.345", "12.35", false, false},
      {"0.001", "0.00", false, false}, {"12.3", "12.3", false, false},   {"12.30", "12.30", false, false},
      {"2001", "2000", true, false},   {"99999999", "2000", true, true}, {"99999999999999999999", "2000", true, true}};
  for (const auto& c : cases) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("moneyField"));
    if (c.pasted) {
      ASSERT_TRUE(h.driver.paste("moneyField", c.typed)) << h.driver.lastError();
      h.settle();
    } else {
      type("moneyField", c.typed);
    }
    EXPECT_EQ(fieldText("moneyField"), c.shown) << c.typed;
    EXPECT_EQ(shows("单次充值金额不能超过2000元"), c.capped) << c.typed;
    EXPECT_FALSE(shows(kNotAnAmountText)) << c.typed;
  }
}

TEST_F(WalletPages, ATopUpAmountMustBeAboveZero) {
  openTopUp();
  for (const std::string amount : {"", "0", "0.00"}) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("moneyField"));
    if (!amount.empty()) type("moneyField", amount);
    h.tap("alipayView");
    EXPECT_TRUE(toasted("tips_empty_input_money")) << amount << "\n" << h.screen();
  }
  EXPECT_TRUE(sent("submitChargeApplication").empty());
}

TEST_F(WalletPages, ATopUpAmountThatIsNotAPlainDecimalIsRefusedWithoutAnOrder) {
  openTopUp();
  for (const std::string amount : kNotAmounts) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("moneyField"));
    type("moneyField", amount);
    EXPECT_EQ(fieldText("moneyField"), amount);  // left as typed for the user to mend
    h.tap("alipayView");
    EXPECT_TRUE(shows(kNotAnAmountText)) << amount << "\n" << h.screen();
  }
  EXPECT_TRUE(sent("submitChargeApplication").empty());
}

TEST_F(WalletPages, AnAlipayTopUpIsConfirmedByTheServerBeforeTheWalletReloads) {
  reply("submitChargeApplication", "co-77");
  reply("changeChargeApplicationStatus", "SUCCESS");
  openTopUp();
  type("moneyField", "50");
  h.tap("alipayView");
  EXPECT_EQ(sent("submitChargeApplication"),
            (std::vector<json>{{{"sellerId", ""}, {"money", "50.00"}, {"type", "alipay"}, {"userId", "u-1"}}}));
  auto orders = plat::AlipayService::shared().calls("payOrder");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_NE(orders[0].argument.find("out_trade_no=\"co-77\"&subject=\"co-77\"&body=\"co-77\"&total_fee=\"50.00\""),
            std::string::npos);
  EXPECT_TRUE(sent("changeChargeApplicationStatus").empty());  // the app has not answered yet

  reply("getMyBalance", {{"userBalance", 150}});
  plat::UiApplication::shared().deliverURL(
      "zavuzededuduro://safepay/?" + json{{"resultStatus", "9000"}, {"memo", ""}}.dump(), "com.alipay.iphoneclient");
  h.settle();
  EXPECT_EQ(sent("changeChargeApplicationStatus"), (std::vector<json>{{{"orderId", "co-77"}}}));
  EXPECT_EQ(topLine(), "screen: ITMyWalletViewController \"我的钱包\"");
  EXPECT_EQ(labelText("balanceLabel"), "150.00元");
  EXPECT_EQ(sent("getMyBalance").size(), 2u);
  EXPECT_EQ(sent("getUserBalanceOperationList").size(), 2u);
}

TEST_F(WalletPages, AWeChatTopUpGoesThroughThePrepayOrderAndTheReply) {
  reply("submitChargeApplication", "co-78");
  reply("changeChargeApplicationStatus", "SUCCESS");
  reply("unificationPay", prepayFor("co-78"), "SUCCESS", "tencentPayService");
  openTopUp();
  type("moneyField", "0.53");
  h.tap("paymentView");
  EXPECT_EQ(sent("submitChargeApplication").at(0)["type"], "WXPay");
  EXPECT_EQ(sent("unificationPay", "tencentPayService"), (std::vector<json>{{{"orderId", "co-78"}, {"price", "53"}}}));
  ASSERT_EQ(plat::WeChatApi::shared().payRequests().size(), 1u);
  const std::string scheme = plat::WeChatApi::shared().registeredAppId();
  plat::UiApplication::shared().deliverURL(scheme + "://pay/?returnKey=&ret=0", "com.tencent.xin");
  h.settle();
  EXPECT_EQ(sent("changeChargeApplicationStatus"), (std::vector<json>{{{"orderId", "co-78"}}}));
  EXPECT_EQ(topLine(), "screen: ITMyWalletViewController \"我的钱包\"");
}

TEST_F(WalletPages, AWeChatTopUpTheUserCancelledSaysSoAndNotThatItFailed) {
  reply("submitChargeApplication", "co-77");
  reply("unificationPay", {{"returnCode", "SUCCESS"}, {"prepayid", "wx-co-77"}, {"sign", "S"}}, "SUCCESS",
        "tencentPayService");
  openTopUp();
  type("moneyField", "5");
  h.tap("paymentView");
  ASSERT_EQ(plat::WeChatApi::shared().payRequests().size(), 1u);
  const std::string scheme = plat::WeChatApi::shared().registeredAppId();
  plat::UiApplication::shared().deliverURL(scheme + "://pay/?returnKey=&ret=-2", "com.tencent.xin");
  h.settle();
  EXPECT_TRUE(shows("toast: <icon_remind> \"充值已取消\"")) << h.screen();
  EXPECT_FALSE(shows("充值失败")) << h.screen();
  EXPECT_FALSE(shows("overlay:"));
  EXPECT_TRUE(sent("changeChargeApplicationStatus").empty());
}

TEST_F(WalletPages, FailedTopUpsHideTheIndicatorAndSayWhy) {
  struct Case {
    std::string name;
    json charge;
    std::string chargeCode;
    json payResult;
  };
  const Case cases[] = {{"refused order", nullptr, "USER_NOT_EXIST", nullptr},
                        {"empty order id", "", "SUCCESS", nullptr},
                        {"failed payment", "co-1", "SUCCESS", {{"resultStatus", "4000"}, {"memo", "失败"}}}};
  openTopUp();
  type("moneyField", "20");
  for (const auto& c : cases) {
    clearToasts();
    reply("submitChargeApplication", c.charge, c.chargeCode);
    h.tap("alipayView");
    if (!c.payResult.is_null()) {
      plat::UiApplication::shared().deliverURL("zavuzededuduro://safepay/?" + c.payResult.dump(),
                                               "com.alipay.iphoneclient");
      h.settle();
    }
    EXPECT_TRUE(shows("充值失败，请稍后重试")) << c.name << "\n" << h.screen();
    EXPECT_FALSE(shows("overlay:")) << c.name;
    EXPECT_EQ(topLine(), "screen: ITTopUpViewController \"充值\"") << c.name;
  }
  EXPECT_TRUE(sent("changeChargeApplicationStatus").empty());
}

TEST_F(WalletPages, AnUnconfirmedTopUpIsReportedAndNotCountedAsSuccess) {
  reply("submitChargeApplication", "co-79");
  reply("changeChargeApplicationStatus", nullptr, "ORDER_NOT_EXIST");
  openTopUp();
  type("moneyField", "20");
  h.tap("alipayView");
  plat::UiApplication::shared().deliverURL("zavuzededuduro://safepay/?" + json{{"resultStatus", "9000"}}.dump(),
                                           "com.alipay.iphoneclient");
  h.settle();
  EXPECT_EQ(sent("changeChargeApplicationStatus").size(), 1u);
  EXPECT_TRUE(shows("充值失败，请稍后重试")) << h.screen();
  EXPECT_EQ(sent("getMyBalance").size(), 1u);  // no reload: nothing was confirmed
}

// --- what the payment apps answer

enum class Heard { Confirmed, Failed, Cancelled, Dropped };

struct PaymentCase {
  const char* name;
  int32_t payMode;
  // Alipay: the result dictionary; WeChat: the query of the address.
  std::string answer;
  std::string source;
  Heard heard;
};

const PaymentCase kPaymentCases[] = {
    {"alipay exact success", ITPayUtil::kPayModeAlipay, R"({"resultStatus":"9000","memo":""})", kAlipayApp,
     Heard::Confirmed},
    {"alipay success naming the order", ITPayUtil::kPayModeAlipay,
     R"({"resultStatus":"9000","result":"out_trade_no=\"co-5\"&success=\"true\""})", kAlipayApp, Heard::Confirmed},
    {"alipay status with a blank", ITPayUtil::kPayModeAlipay, R"({"resultStatus":"9000 "})", kAlipayApp, Heard::Failed},
    {"alipay status with a zero before", ITPayUtil::kPayModeAlipay, R"({"resultStatus":"09000"})", kAlipayApp,
     Heard::Failed},
    {"alipay status as a number", ITPayUtil::kPayModeAlipay, R"({"resultStatus":9000})", kAlipayApp, Heard::Failed},
    {"alipay without a status", ITPayUtil::kPayModeAlipay, R"({"memo":"9000"})", kAlipayApp, Heard::Failed},
    {"alipay cancelled", ITPayUtil::kPayModeAlipay, R"({"resultStatus":"6001","memo":"用户中途取消"})", kAlipayApp,
     Heard::Cancelled},
    {"alipay success of another order", ITPayUtil::kPayModeAlipay,
     R"({"resultStatus":"9000","result":"out_trade_no=\"co-4\""})", kAlipayApp, Heard::Dropped},
    {"alipay success from another app", ITPayUtil::kPayModeAlipay, R"({"resultStatus":"9000"})", "com.example.other",
     Heard::Dropped},
    {"alipay success without a source", ITPayUtil::kPayModeAlipay, R"({"resultStatus":"9000"})", "", Heard::Dropped},
    {"wechat exact success", ITPayUtil::kPayModeWeChat, "returnKey=&ret=0", kWeChatApp, Heard::Confirmed},
    {"wechat ret missing", ITPayUtil::kPayModeWeChat, "errStr=x", kWeChatApp, Heard::Failed},
    {"wechat ret 0x0", ITPayUtil::kPayModeWeChat, "ret=0x0", kWeChatApp, Heard::Failed},
    {"wechat ret with a blank", ITPayUtil::kPayModeWeChat, "ret=%200", kWeChatApp, Heard::Failed},
    {"wechat cancelled", ITPayUtil::kPayModeWeChat, "ret=-2", kWeChatApp, Heard::Cancelled},
    {"wechat success from another app", ITPayUtil::kPayModeWeChat, "ret=0", kAlipayApp, Heard::Dropped},
};

class PaymentAnswers : public WalletPages, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentAnswers, OnlyAnExactSuccessOfTheOpenOrderFromItsOwnAppIsConfirmed) {
  const PaymentCase& c = GetParam();
  SCOPED_TRACE(c.name);
  const bool alipay = c.payMode == ITPayUtil::kPayModeAlipay;
  reply("submitChargeApplication", "co-5");
  reply("changeChargeApplicationStatus", "SUCCESS");
  reply("unificationPay", prepayFor("co-5"), "SUCCESS", "tencentPayService");
  openTopUp();
  type("moneyField", "50");
  h.tap(alipay ? "alipayView" : "paymentView");
  auto answer = [&](const std::string& source) {
    if (alipay) return alipayAnswers(json::parse(c.answer), source);
    weChatAnswers(c.answer, source);
  };
  answer(c.source);

  const std::vector<json> confirmedOrder = {{{"orderId", "co-5"}}};
  switch (c.heard) {
    case Heard::Confirmed:
      EXPECT_EQ(sent("changeChargeApplicationStatus"), confirmedOrder);
      EXPECT_EQ(topLine(), "screen: ITMyWalletViewController \"我的钱包\"");
      answer(c.source);  // the same answer again pays nothing twice
      EXPECT_EQ(sent("changeChargeApplicationStatus"), confirmedOrder);
      break;
    case Heard::Failed:
    case Heard::Cancelled:
      EXPECT_TRUE(sent("changeChargeApplicationStatus").empty());
      EXPECT_EQ(topLine(), "screen: ITTopUpViewController \"充值\"");
      EXPECT_FALSE(shows("overlay:")) << h.screen();
      EXPECT_EQ(shows("充值失败，请稍后重试"), c.heard == Heard::Failed) << h.screen();
      EXPECT_EQ(shows("充值已取消"), c.heard == Heard::Cancelled) << h.screen();
      break;
    case Heard::Dropped:
      EXPECT_TRUE(sent("changeChargeApplicationStatus").empty());
      EXPECT_EQ(topLine(), "screen: ITTopUpViewController \"充值\"");
      EXPECT_FALSE(shows("充值失败，请稍后重试") || shows("充值已取消")) << h.screen();
      // The order stays open for the app it went to.
      if (alipay) {
        alipayAnswers({{"resultStatus", "9000"}});
      } else {
        weChatAnswers("ret=0");
      }
      EXPECT_EQ(sent("changeChargeApplicationStatus"), confirmedOrder);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PaymentAnswers, ::testing::ValuesIn(kPaymentCases));

TEST_F(WalletPages, APaymentAnsweredAfterTheUserLeftTheTopUpPageIsConfirmedOnce) {
  reply("changeChargeApplicationStatus", "SUCCESS");
  startAlipayTopUp("co-6", "50");
  ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
  h.settle();
  ASSERT_EQ(topLine(), "screen: ITMyWalletViewController \"我的钱包\"");
  reply("getMyBalance", {{"userBalance", 150}});
  alipayAnswers({{"resultStatus", "9000"}});
  alipayAnswers({{"resultStatus", "9000"}});
  EXPECT_EQ(sent("changeChargeApplicationStatus"), (std::vector<json>{{{"orderId", "co-6"}}}));
  ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
  h.settle();
  openWallet();
  EXPECT_EQ(labelText("balanceLabel"), "150.00元");
  EXPECT_EQ(sent("changeChargeApplicationStatus").size(), 1u);
}

TEST_F(WalletPages, APaymentAnsweredAcrossALogoutIsConfirmedForItsOwnerOnce) {
  // The app answers after the user logged out and in again, and, for a second order, while he is logged out.
  reply("changeChargeApplicationStatus", "SUCCESS");
  auto logOutAndBackToHome = [&] {
    for (const char* page : {"top-up", "wallet"}) {
      ASSERT_TRUE(h.driver.back()) << page << ": " << h.driver.lastError();
      h.settle();
    }
    openFromHome(std::make_shared<ITSetViewController>());
    h.tap("loginOutView");
    ASSERT_EQ(ITCommonUtil::getUserId(), "");
  };
  startAlipayTopUp("co-7", "20");
  logOutAndBackToHome();
  ASSERT_TRUE(h.logIn("u-1", "tok-1"));
  h.settle();
  alipayAnswers({{"resultStatus", "9000"}});
  EXPECT_EQ(sent("changeChargeApplicationStatus"), (std::vector<json>{{{"orderId", "co-7"}}}));

  startAlipayTopUp("co-9", "30");
  logOutAndBackToHome();
  alipayAnswers({{"resultStatus", "9000"}});
  EXPECT_EQ(sent("changeChargeApplicationStatus").size(), 1u);  // nobody's token to confirm it with
  ASSERT_TRUE(h.logIn("u-1", "tok-1"));
  h.settle();
  reply("getMyBalance", {{"userBalance", 150}});
  openWallet();
  EXPECT_EQ(sent("changeChargeApplicationStatus"), (std::vector<json>{{{"orderId", "co-7"}}, {{"orderId", "co-9"}}}));
  EXPECT_EQ(labelText("balanceLabel"), "150.00元");
  // Confirmed before the balance was read.
  std::vector<std::string> calls;
  for (const auto& r : h.server.requests()) calls.push_back(r.method);
  const auto confirmed = std::find(calls.rbegin(), calls.rend(), "changeChargeApplicationStatus");
  const auto balance = std::find(calls.rbegin(), calls.rend(), "getMyBalance");
  EXPECT_TRUE(balance < confirmed);
}

TEST_F(WalletPages, AConfirmationTheServerDidNotGetIsKeptOwnerOnlyAndSentWhenTheWalletNextLoads) {
  reply("changeChargeApplicationStatus", nullptr, "CUSTOM_SERVER_ERROR");
  startAlipayTopUp("co-8", "20");
  alipayAnswers({{"resultStatus", "9000"}});
  EXPECT_EQ(sent("changeChargeApplicationStatus").size(), 1u);
  EXPECT_EQ(topLine(), "screen: ITMyWalletViewController \"我的钱包\"");
  EXPECT_FALSE(shows("overlay:")) << h.screen();
  EXPECT_EQ(std::filesystem::status(ordersFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_NE(storedOrders().find("\"co-8\""), std::string::npos) << storedOrders();
  EXPECT_EQ(storedOrders().find("tok-1"), std::string::npos);

  reply("changeChargeApplicationStatus", "SUCCESS");
  reply("getMyBalance", {{"userBalance", 120}});
  ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
  h.settle();
  openWallet();
  EXPECT_EQ(sent("changeChargeApplicationStatus"), (std::vector<json>{{{"orderId", "co-8"}}, {{"orderId", "co-8"}}}));
  EXPECT_EQ(labelText("balanceLabel"), "120.00元");
  EXPECT_EQ(storedOrders().find("\"co-8\""), std::string::npos) << storedOrders();
}

// The wallet that settles a pending top-up as it loads reads the balance once: the confirmation it sent itself
// brings no second load.
TEST_F(WalletPages, AWalletThatSettlesAPendingTopUpReadsTheBalanceOnce) {
  reply("changeChargeApplicationStatus", nullptr, "CUSTOM_SERVER_ERROR");
  startAlipayTopUp("co-9", "20");
  alipayAnswers({{"resultStatus", "9000"}});
  reply("changeChargeApplicationStatus", "SUCCESS");
  reply("getMyBalance", {{"userBalance", 120}});
  ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
  h.settle();
  const size_t before = sent("getMyBalance").size();
  openWallet();
  EXPECT_EQ(sent("changeChargeApplicationStatus").size(), 2u);
  EXPECT_EQ(sent("getMyBalance").size(), before + 1);
  EXPECT_EQ(labelText("balanceLabel"), "120.00元");
}

TEST_F(WalletPages, WithoutWeChatTheAlertOffersTheAppStore) {
  plat::WeChatApi::shared().setInstalled(false);
  openTopUp();
  type("moneyField", "20");
  h.tap("paymentView");
  EXPECT_TRUE(shows("alert: \"提示\" \"您未安装微信客户端，是否下载安装？\"")) << h.screen();
  ASSERT_TRUE(h.driver.answerAlert("确定"));
  h.settle();
  EXPECT_TRUE(sent("submitChargeApplication").empty());
  const auto& opened = plat::UiApplication::shared().openedURLs();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().rfind("itms-apps://", 0), 0u);
}

// --- withdrawal page

TEST_F(WalletPages, TheWithdrawalPageShowsTheDefaultCardBalanceAndTerms) {
  openWithdrawal();
  EXPECT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"");
  EXPECT_EQ(labelText("bankNameLabel"), "招商银行");
  EXPECT_EQ(labelText("bankCardNumberLabel"), "尾号5678储蓄卡");
  EXPECT_EQ(labelText("usableMoneyLabel"), "100.00");
  EXPECT_EQ(labelText("promptLabel"), "本月还可免费提现");
  EXPECT_EQ(labelText("handlingchargeLabel"), "2");
  EXPECT_EQ(labelText("frequencyOrprimary"), "次");
  ASSERT_TRUE(h.driver.clear("moneyField"));
  type("moneyField", "5");
  ASSERT_TRUE(h.driver.clear("moneyField"));
  h.settle();
  EXPECT_EQ(labelText("handlingchargeLabel"), "2");
}

TEST_F(WalletPages, AfterThreeWithdrawalsTheFeeFollowsTheAmount) {
  reply("getInterest", {{"withdrawCount", "3"}, {"exchangeRate", "2"}});
  openWithdrawal();
  EXPECT_EQ(labelText("promptLabel"), "免费提现机会已用完，本次手续费");
  EXPECT_EQ(labelText("frequencyOrprimary"), "元");
  const std::pair<std::string, std::string> cases[] = {{"250", "5.0"}, {"255.5", "5.1"}, {"", "0.0"}};
  for (const auto& [amount, fee] : cases) {
    ASSERT_TRUE(h.driver.clear("moneyField"));
    if (!amount.empty()) type("moneyField", amount);
    h.settle();
    EXPECT_EQ(labelText("handlingchargeLabel"), fee) << amount;
  }
}

// The rate is a whole number of percent: any fraction or other text after its leading digits is dropped, a rate
// without digits costs nothing, and one past any range is read at its end rather than overflowing.
TEST_F(WalletPages, TheFeeRateIsReadAsItsLeadingWholeNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"2", "5.0"},   {"1.5", "2.5"}, {"0.5", "0.0"}, {"2%", "5.0"},
      {" +3", "7.5"}, {"x", "0.0"},   {"", "0.0"},    {"99999999999999999999", "5368709117.5"},
  };
  for (const auto& [rate, fee] : cases) {
    SCOPED_TRACE(rate);
    reply("getInterest", {{"withdrawCount", 3}, {"exchangeRate", rate}});
    openWithdrawal();
    type("moneyField", "250");
    EXPECT_EQ(labelText("handlingchargeLabel"), fee);
    backToHome();
  }
}

TEST_F(WalletPages, TheWithdrawalAmountIsCappedAndAThirdPlaceRounded) {
  openWithdrawal();
  struct Case {
    std::string typed, shown;
    bool capped;
  };
  const Case cases[] = {{"10000.01", "10000", true}, {"9999.999", "10000.00", false}, {"10000", "10000", false}};
  for (const auto& c : cases) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("moneyField")) << h.driver.lastError();
    type("moneyField", c.typed);
    EXPECT_EQ(fieldText("moneyField"), c.shown) << c.typed;
    EXPECT_EQ(shows("单次提现金额不能超过1万元"), c.capped) << c.typed;
    EXPECT_FALSE(shows(kNotAnAmountText)) << c.typed;
  }
}

TEST_F(WalletPages, WithdrawalChecksRunInOrderAndOnlyAPassingAmountIsSent) {
  reply("submitWithdrawChargeApplication", "SUCCESS");
  openWithdrawal();
  struct Case {
    std::string amount, refusal;
  };
  const Case cases[] = {{"", "tips_empty_input_money"},
                        {"0", "tips_empty_input_money"},
                        {"0.5", "tips_empty_input_money_lessthan_onehundred"},
                        {"100.01", "tips_empty_input_money_greaterhan_usable"}};
  for (const auto& c : cases) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("moneyField"));
    if (!c.amount.empty()) type("moneyField", c.amount);
    h.tap("withdrawBtn");
    EXPECT_TRUE(toasted(c.refusal)) << c.amount << "\n" << h.screen();
  }
  EXPECT_TRUE(sent("submitWithdrawChargeApplication").empty());
  clearToasts();
  ASSERT_TRUE(h.driver.clear("moneyField"));
  type("moneyField", "100");
  h.tap("withdrawBtn");
  EXPECT_EQ(sent("submitWithdrawChargeApplication"),
            (std::vector<json>{{{"sellerId", ""}, {"userId", "u-1"}, {"money", "100.00"}, {"bankCardId", "5"}}}));
  EXPECT_TRUE(toasted("tips_base_withdrawdeposit_success"));
  h.driver.advance(3s);
  h.settle();
  EXPECT_EQ(topLine(), "screen: ITMyWalletViewController \"我的钱包\"");
  EXPECT_EQ(sent("getMyBalance").size(), 3u);  // wallet, withdrawal, wallet again
}

// The amount is held against the usable balance in whole fen, on whichever side of its decimal the balance's double
// falls (as the server's arithmetic leaves it, or as text): an amount typed with the balance's own digits passes and
// goes as those digits, a fen more is refused; the one-yuan least and the empty balance keep their place and words.
TEST_F(WalletPages, AWithdrawalIsHeldAgainstTheUsableBalanceInWholeFen) {
  reply("submitWithdrawChargeApplication", "SUCCESS");
  struct Case {
    json balance;
    const char* amount;
    const char* refusal;  // nothing: sent as `money`
    const char* money;
  };
  const Case cases[] = {
      {1269.38, "1269.38", nullptr, "1269.38"},
      {1269.3799999999999, "1269.38", nullptr, "1269.38"},
      {"1269.3799999999999", "1269.38", nullptr, "1269.38"},
      {"1269.38", "1269.38", nullptr, "1269.38"},
      {1269.3799999999999, "1269.39", "tips_empty_input_money_greaterhan_usable", nullptr},
      {1269.38, "1269.39", "tips_empty_input_money_greaterhan_usable", nullptr},
      {1.1 + 2.2, "3.3", nullptr, "3.30"},
      {1.1 + 2.2, "3.31", "tips_empty_input_money_greaterhan_usable", nullptr},
      {100, "100", nullptr, "100.00"},
      {100, "100.01", "tips_empty_input_money_greaterhan_usable", nullptr},
      {1, "1", nullptr, "1.00"},
      {100, "0.99", "tips_empty_input_money_lessthan_onehundred", nullptr},
      {0.5, "0.5", "tips_empty_input_money_lessthan_onehundred", nullptr},
      {0.99, "1", "tips_empty_input_money_greaterhan_usable", nullptr},
      {0, "1", "tips_empty_not_sufficientfunds", nullptr},
      {-3.5, "1", "tips_empty_not_sufficientfunds", nullptr},
      {100, "0.00", "tips_empty_input_money", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance.dump() + " / " + c.amount);
    reply("getMyBalance", {{"userBalance", c.balance}});
    openWithdrawal();
    type("moneyField", c.amount);
    const size_t before = sent("submitWithdrawChargeApplication").size();
    h.tap("withdrawBtn");
    const auto withdrawals = sent("submitWithdrawChargeApplication");
    if (c.refusal) {
      EXPECT_EQ(testing_support::toastLine(h.screen()),
                std::string("toast: <icon_remind> \"") + plat::localized(c.refusal) + "\"");
      EXPECT_EQ(withdrawals.size(), before);
    } else {
      EXPECT_TRUE(toasted("tips_base_withdrawdeposit_success")) << h.screen();
      ASSERT_EQ(withdrawals.size(), before + 1);
      EXPECT_EQ(withdrawals.back()["money"], c.money);
    }
    backToHome();
    clearToasts();
  }
}

// A top-up the server takes while the withdrawal page is in the window is money to withdraw: the page reads the
// usable balance again at once when it shows, else as it shows again, and then withdraws the whole new balance.
// (Paid, then back to the wallet and on to the withdrawal page before the payment app answers.)
TEST_F(WalletPages, ATopUpConfirmedUnderTheWithdrawalPageCanBeWithdrawn) {
  reply("changeChargeApplicationStatus", "SUCCESS");
  reply("submitWithdrawChargeApplication", "SUCCESS");
  for (bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "under the card list" : "on screen");
    const std::string order = covered ? "co-51" : "co-50";
    reply("submitChargeApplication", order);
    reply("getMyBalance", {{"userBalance", 1280.5}});
    openTopUp();
    type("moneyField", "50");
    h.tap("alipayView");
    ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
    h.settle();
    h.tap("withdrawDepositBtn");
    ASSERT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"");
    EXPECT_EQ(labelText("usableMoneyLabel"), "1,280.5");
    if (covered) h.tap("showBankView");
    const size_t reads = sent("getMyBalance").size();
    reply("getMyBalance", {{"userBalance", 1330.5}});
    alipayAnswers({{"resultStatus", "9000"}});
    ASSERT_EQ(sent("changeChargeApplicationStatus").back(), (json{{"orderId", order}}));
    if (covered) {
      EXPECT_EQ(sent("getMyBalance").size(), reads) << "nothing read under the card list";
      ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
      h.settle();
    }
    EXPECT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"");
    EXPECT_EQ(sent("getMyBalance").size(), reads + 1);
    EXPECT_EQ(labelText("usableMoneyLabel"), "1,330.5");
    EXPECT_FALSE(shows("overlay:")) << h.screen();
    clearToasts();
    type("moneyField", "1330.5");
    h.tap("withdrawBtn");
    EXPECT_TRUE(toasted("tips_base_withdrawdeposit_success")) << h.screen();
    EXPECT_EQ(sent("submitWithdrawChargeApplication").back()["money"], "1330.50");
    backToHome();
    clearToasts();
  }
}

// Money goes once even when its send is pressed past the overlay or the success toast that cover it: a second press
// while the request is out, or after it succeeded, sends nothing; a failure gives the form back.
TEST_F(WalletPages, MoneyAndCardsAreSentOnceHoweverOftenTheSendIsPressed) {
  reply("submitChargeApplication", "co-3");
  reply("submitWithdrawChargeApplication", "SUCCESS");
  reply("changeUserBankCard", "SUCCESS");
  struct Case {
    const char* name;
    const char* method;
    std::function<void()> fill;
    std::function<void(plat::ViewController*)> press;
  };
  const Case cases[] = {
      {"withdrawal", "submitWithdrawChargeApplication",
       [&] {
         openWithdrawal();
         type("moneyField", "10");
       },
       [](plat::ViewController* page) {
         dynamic_cast<ITWithdrawDepositViewController&>(*page).withdrawDepositOperate();
       }},
      {"top-up", "submitChargeApplication",
       [&] {
         openTopUp();
         type("moneyField", "10");
       },
       [](plat::ViewController* page) {
         dynamic_cast<ITTopUpViewController&>(*page).alipayViewTapGestureRecognizer();
       }},
      {"new card", "changeUserBankCard",
       [&] {
         openWithdrawal();
         h.tap("showBankView");
         h.tap("bottomView");
         h.tap("bankNameFieid");
         h.tap("coverView");
         type("cardNumberFieid", "6217000010099887766");
         type("openingBankFieid", "深圳南山支行");
       },
       [](plat::ViewController* page) { dynamic_cast<ITAddthebankViewController&>(*page).submitOperate(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.fill();
    auto page = h.driver.visibleController()->shared_from_this();
    const size_t before = sent(c.method).size();
    c.press(page.get());
    c.press(page.get());
    h.runUntilIdle();
    c.press(page.get());
    c.press(page.get());
    h.runUntilIdle();
    EXPECT_EQ(sent(c.method).size(), before + 1);
    h.driver.advance(3s);
    h.settle();
    backToHome();
  }
  // A refused withdrawal gives the form back: the next press sends again.
  reply("submitWithdrawChargeApplication", nullptr, "BALANCE_NOT_ENOUGH");
  openWithdrawal();
  type("moneyField", "10");
  auto* withdrawal = dynamic_cast<ITWithdrawDepositViewController*>(h.driver.visibleController());
  ASSERT_NE(withdrawal, nullptr);
  const size_t before = sent("submitWithdrawChargeApplication").size();
  withdrawal->withdrawDepositOperate();
  h.runUntilIdle();
  withdrawal->withdrawDepositOperate();
  h.runUntilIdle();
  EXPECT_EQ(sent("submitWithdrawChargeApplication").size(), before + 2);
}

TEST_F(WalletPages, AWithdrawalAmountThatIsNotAPlainDecimalIsRefusedWithoutACall) {
  reply("submitWithdrawChargeApplication", "SUCCESS");
  openWithdrawal();
  for (const std::string amount : kNotAmounts) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("moneyField"));
    type("moneyField", amount);
    h.tap("withdrawBtn");
    EXPECT_TRUE(shows(kNotAnAmountText)) << amount << "\n" << h.screen();
  }
  EXPECT_TRUE(sent("submitWithdrawChargeApplication").empty());
}

TEST_F(WalletPages, NoBalanceAndARefusedWithdrawalAreReported) {
  reply("getMyBalance", {{"userBalance", 0}});
  reply("submitWithdrawChargeApplication", nullptr, "BALANCE_NOT_ENOUGH");
  openWithdrawal();
  type("moneyField", "5");
  h.tap("withdrawBtn");
  EXPECT_TRUE(toasted("tips_empty_not_sufficientfunds"));
  reply("getMyBalance", {{"userBalance", 100}});
  h.driver.back();
  h.settle();
  h.tap("withdrawDepositBtn");
  type("moneyField", "5");
  h.tap("withdrawBtn");
  EXPECT_TRUE(toasted("tips_base_withdrawdeposit_error")) << h.screen();
  EXPECT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"");
}

// --- bank cards

TEST_F(WalletPages, AChosenCardIsHandedToTheWithdrawalPage) {
  openWithdrawal();
  h.tap("showBankView");
  EXPECT_EQ(topLine(), "screen: ITChooseabankViewController \"选择银行卡\"");
  EXPECT_TRUE(shows("尾号3445储蓄卡")) << h.screen();
  ASSERT_TRUE(h.driver.selectRow("tableView", 1));
  h.settle();
  EXPECT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"");
  EXPECT_EQ(labelText("bankNameLabel"), "中国工商银行");
  EXPECT_EQ(labelText("bankCardNumberLabel"), "尾号3445储蓄卡");
}

TEST_F(WalletPages, TheDefaultCardReplyNeverReplacesTheUsersChoice) {
  openWallet();
  ASSERT_TRUE(h.driver.tap("withdrawDepositBtn"));
  // The user picks a card before the default card's reply has come back.
  auto* page = dynamic_cast<ITWithdrawDepositViewController*>(h.driver.visibleController());
  ASSERT_NE(page, nullptr);
  ITBankCard chosen;
  chosen.cardId = "6";
  chosen.bankName = "中国工商银行";
  chosen.bankCardNumber = "6222020200112233445";
  page->chooseabankSuccess(chosen);
  h.settle();
  EXPECT_EQ(sent("getDefaultBankCard").size(), 1u);
  EXPECT_EQ(labelText("bankNameLabel"), "中国工商银行");
  EXPECT_EQ(page->model->cardId, "6");
}

TEST_F(WalletPages, ACardRowGoesOnlyWhenTheServerDeletedIt) {
  reply("deleteUserBankCard", nullptr, "BANKCARD_NOT_EXIST");
  openWithdrawal();
  h.tap("showBankView");
  ASSERT_TRUE(h.driver.swipe("尾号5678储蓄卡", plat::kSwipeLeft)) << h.driver.lastError();
  h.tap("deleteConfirmation");
  EXPECT_EQ(sent("deleteUserBankCard"), (std::vector<json>{{{"id", "5"}, {"userId", "u-1"}}}));
  EXPECT_TRUE(shows("toast: <icon_close> \"这张银行卡不存在了\"")) << h.screen();
  EXPECT_TRUE(shows("尾号5678储蓄卡"));

  reply("deleteUserBankCard", nullptr);
  clearToasts();
  ASSERT_TRUE(h.driver.swipe("尾号5678储蓄卡", plat::kSwipeLeft));
  h.tap("deleteConfirmation");
  EXPECT_FALSE(shows("尾号5678储蓄卡")) << h.screen();
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_EQ(topLine(), "screen: ITWithdrawDepositViewController \"提现\"");
  EXPECT_FALSE(shows("showBankView")) << h.screen();
  type("moneyField", "5");
  h.tap("withdrawBtn");
  EXPECT_TRUE(toasted("tips_empty_select_bankcard"));
}

TEST_F(WalletPages, TheAddFormChecksItsFieldsInOrder) {
  openWithdrawal();
  h.tap("showBankView");
  h.tap("bottomView");
  EXPECT_EQ(topLine(), "screen: ITAddthebankViewController \"添加银行卡\"");
  // The holder's name is the user's own and cannot be changed.
  EXPECT_EQ(fieldText("userNameFieid"), "林晓");
  h.tap("bankNameFieid");
  EXPECT_EQ(fieldText("bankNameFieid"), "中国工商银行");  // the first bank of the list
  h.tap("coverView");
  type("cardNumberFieid", "62258801123456789012");
  EXPECT_EQ(fieldText("cardNumberFieid"), "6225 8801 1234 5678 901");
  struct Case {
    std::string number, branch, refusal;
  };
  const Case cases[] = {{"622588011234567", "朝阳支行", "tips_bankcardno_wrong"},
                        {"6225880112345678", "", "tips_edu_content_empty"}};
  for (const auto& c : cases) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("cardNumberFieid"));
    type("cardNumberFieid", c.number);
    ASSERT_TRUE(h.driver.clear("openingBankFieid"));
    if (!c.branch.empty()) type("openingBankFieid", c.branch);
    h.tap("submitButton");
    EXPECT_TRUE(toasted(c.refusal)) << c.number << "\n" << h.screen();
  }
  EXPECT_TRUE(sent("changeUserBankCard").empty());
}

TEST_F(WalletPages, ACardNumberTooLongIsRefusedAndNeverSavedCut) {
  reply("changeUserBankCard", "SUCCESS");
  openWithdrawal();
  h.tap("showBankView");
  h.tap("bottomView");
  h.tap("bankNameFieid");
  h.tap("coverView");
  type("openingBankFieid", "朝阳支行");
  constexpr const char* kTooLong = "银行卡号不能超过19位，请核对后重新输入";
  for (bool pasted : {false, true}) {
    clearToasts();
    ASSERT_TRUE(h.driver.clear("cardNumberFieid"));
    if (pasted) {
      ASSERT_TRUE(h.driver.paste("cardNumberFieid", "6225 8801 1234 5678 9012"));
      h.settle();
    } else {
      type("cardNumberFieid", "62258801123456789012");
    }
    EXPECT_TRUE(shows(kTooLong)) << h.screen();  // said when the digit is refused
    clearToasts();
    h.tap("submitButton");
    if (!pasted) {
      EXPECT_TRUE(shows(kTooLong)) << h.screen();
    }
  }
  EXPECT_TRUE(sent("changeUserBankCard").empty());
  // A mended number goes.
  clearToasts();
  ASSERT_TRUE(h.driver.clear("cardNumberFieid")) << h.driver.lastError();
  type("cardNumberFieid", "6225880112345678901");
  clearToasts();
  h.tap("submitButton");
  ASSERT_EQ(sent("changeUserBankCard").size(), 1u);
  EXPECT_EQ(sent("changeUserBankCard")[0]["bankCardNumber"], "6225880112345678901");
  h.driver.advance(3s);  // the saved toast ends and the page leaves
  h.settle();
}

// Ten digits too many are ten refused keys, and one toast says so: the same words do not pile up, and the next tap
// reaches the page at once rather than the toasts.
TEST_F(WalletPages, RefusedCardDigitsShowOneToastThatTakesNoTaps) {
  openWithdrawal();
  h.tap("showBankView");
  h.tap("bottomView");
  type("cardNumberFieid", "62258801123456789012345678901");
  const std::string screen = h.screen();
  EXPECT_EQ(screen.find("toast:"), screen.rfind("toast:")) << screen;
  EXPECT_NE(screen.find("银行卡号不能超过19位"), std::string::npos) << screen;
  ASSERT_TRUE(h.driver.tap("submitButton")) << h.driver.lastError();
  h.settle();
  EXPECT_TRUE(toasted("tips_edu_content_empty")) << h.screen();
}

TEST_F(WalletPages, TheBankWheelOpenedAgainWhileItSlidesAwayStays) {
  openWithdrawal();
  h.tap("showBankView");
  h.tap("bottomView");
  h.tap("bankNameFieid");
  ASSERT_TRUE(h.driver.tap("coverView")) << h.driver.lastError();
  ASSERT_TRUE(h.driver.tap("bankNameFieid")) << h.driver.lastError();
  h.settle();
  ASSERT_TRUE(h.driver.selectRow("picker", 0, 17)) << h.driver.lastError() << h.screen();
  EXPECT_EQ(fieldText("bankNameFieid"), "恒丰银行");
}

TEST_F(WalletPages, ASavedCardAppearsInTheReloadedList) {
  reply("changeUserBankCard", "SUCCESS");
  openWithdrawal();
  h.tap("showBankView");
  h.tap("bottomView");
  h.tap("bankNameFieid");
  // The wheel opens on its first banks: a turn by one row brings the fourth into view.
  ASSERT_TRUE(h.driver.scroll("picker", 0, 60)) << h.driver.lastError();
  ASSERT_TRUE(h.driver.tap("中国建设银行")) << h.driver.lastError() << h.screen();
  h.settle();
  h.tap("coverView");
  type("cardNumberFieid", "6217000010012345678");
  type("openingBankFieid", "深圳南山支行");
  reply("getUserBankCardList",
        page({card("5", "招商银行", "6225880112345678"), card("6", "中国工商银行", "6222020200112233445"),
              card("7", "中国建设银行", "6217000010012345678")},
             1, 3));
  h.tap("submitButton");
  EXPECT_EQ(sent("changeUserBankCard"), (std::vector<json>{{{"bankCardId", ""},
                                                            {"userId", "u-1"},
                                                            {"cardName", "林晓"},
                                                            {"bankName", "中国建设银行"},
                                                            {"bankCardNumber", "6217000010012345678"},
                                                            {"branchName", "深圳南山支行"},
                                                            {"bankType", "CCB"}}}));
  EXPECT_TRUE(toasted("tips_base_add_bank_success"));
  h.driver.advance(3s);
  h.settle();
  EXPECT_EQ(topLine(), "screen: ITChooseabankViewController \"选择银行卡\"");
  EXPECT_TRUE(shows("尾号5678储蓄卡")) << h.screen();
  EXPECT_EQ(sent("getUserBankCardList").size(), 2u);
  EXPECT_EQ(h.test.logText().find("6217000010012345678"), std::string::npos);
}

// Twenty cards are all the service keeps: the add area of a full list says so and opens no form, and a card the
// service refuses all the same (a list read before another phone added one) says the service's words on the form.
TEST_F(WalletPages, TheCardLimitIsSaidAtTheAddAreaAndARefusedCardSaysWhy) {
  std::vector<json> twenty;
  for (int i = 0; i < 20; ++i) {
    twenty.push_back(card(std::to_string(100 + i), "招商银行", "62258801123456" + std::to_string(10 + i)));
  }
  reply("getUserBankCardList", page(twenty, 1, 20));
  openWithdrawal();
  h.tap("showBankView");
  ASSERT_TRUE(h.driver.scroll("tableView", 0, 2000)) << h.driver.lastError();
  h.settle();
  h.tap("bottomView");
  EXPECT_EQ(topLine(), "screen: ITChooseabankViewController \"选择银行卡\"") << h.screen();
  EXPECT_TRUE(shows("toast: <icon_remind> \"最多添加20张银行卡\"")) << h.screen();
  clearToasts();

  reply("getUserBankCardList", page(std::vector<json>(twenty.begin(), twenty.end() - 1), 1, 19));
  ASSERT_TRUE(h.driver.back());
  h.settle();
  h.tap("showBankView");
  ASSERT_TRUE(h.driver.scroll("tableView", 0, 2000)) << h.driver.lastError();
  h.settle();
  h.tap("bottomView");
  ASSERT_EQ(topLine(), "screen: ITAddthebankViewController \"添加银行卡\"") << h.screen();
  testing_support::answer(h.server, kService, "changeUserBankCard", nullptr, "PARAM_NOT_ALLOWED", "最多添加20张银行卡");
  h.tap("bankNameFieid");
  h.tap("coverView");
  type("cardNumberFieid", "6217000010012345678");
  type("openingBankFieid", "深圳南山支行");
  h.tap("submitButton");
  EXPECT_EQ(sent("changeUserBankCard").size(), 1u);
  EXPECT_TRUE(shows("toast: <icon_close> \"最多添加20张银行卡\"")) << h.screen();
  clearToasts();
  EXPECT_EQ(topLine(), "screen: ITAddthebankViewController \"添加银行卡\"");
  // The form stays as it was and may be sent again.
  EXPECT_EQ(fieldText("openingBankFieid"), "深圳南山支行");
  h.tap("submitButton");
  EXPECT_EQ(sent("changeUserBankCard").size(), 2u);
}

}  // namespace
