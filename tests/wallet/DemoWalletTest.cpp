// The demo server's money rules, through the client's own services: a salon's leading bid holds its price out of
// the bidder's balance until another outbids him, and a withdrawal past the month's free ones keeps the fee its page
// announced out of the amount, with the statement showing each movement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DemoSalons.h"
#include "DemoUsers.h"
#include "DemoWallet.h"
#include "DemoWire.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITStringUtil.h"
#include "invitations/ITInviteMessageService.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/TextValue.h"
#include "support/DemoServerTest.h"
#include "wallet/ITBalanceOperationService.h"

namespace wallet_test {
namespace {

using Salon = ITkeepanappointmentDetailsService;
using Wallet = ITBalanceOperationService;

class DemoWalletTest : public testing_support::DemoServerTest {
 protected:
  static double balance(const std::string& userId) { return Wallet::getMyBalanceWithUserId(userId).result.userBalance; }
  // How many rows of the user's statement read "type money".
  static long rows(const std::string& userId, const std::string& row) {
    const auto list = Wallet::getUserBalanceOperationListWithUserId(userId, 100, 1).result.list;
    return std::count_if(list.begin(), list.end(),
                         [&](const auto& bill) { return bill.type + " " + bill.money == row; });
  }
  // The sum of the user's statement.
  static double statementSum(const std::string& userId) {
    double sum = 0;
    for (const auto& bill : Wallet::getUserBalanceOperationListWithUserId(userId, 100, 1).result.list) {
      sum += std::stod(bill.money);
    }
    return sum;
  }
  // One wallet call as any user of the world, the world's own people included, who have no login: the call carries
  // a token the test gives him, and the reply is read as the wire has it.
  nlohmann::json walletCall(const std::string& userId, const char* method, nlohmann::json params = {}) {
    nlohmann::json user = server.world().find("users", "userId", userId);
    if (!user.contains("token")) user["token"] = "wallet-test-" + userId;
    server.world().put("users", "userId", user);
    params["userId"] = userId;
    demo::ApiRequest request;
    request.httpMethod = "GET";
    request.path = "/api.do";
    request.service = "balanceOperationService";
    request.method = method;
    request.paramsJson = std::make_shared<const nlohmann::json>(params);
    request.headers = {{"x_access_token", user["token"].get<std::string>()}};
    return nlohmann::json::parse(server.api().handle(request).body, nullptr, false);
  }
};

// A wire sum of yuan with exactly two decimals ("-9.50"), in fen; nothing for any other text.
std::optional<long long> twoDecimalFen(const std::string& yuan) {
  std::smatch parts;
  if (!std::regex_match(yuan, parts, std::regex(R"((-?)(\d+)\.(\d\d))"))) return std::nullopt;
  const long long fen = std::stoll(parts[2]) * 100 + std::stoll(parts[3]);
  return parts[1].length() ? -fen : fen;
}

// u-1004 has 3,520.00 and the card bc-3; u-1003 has 160.00 (a top-up of 100.00 and the red packet of the finished salon
// he rated); both attend the Beijing salon, whose auction is open.
TEST_F(DemoWalletTest, ALeadingBidHoldsItsPriceUntilAnotherOutbidsIt) {
  const std::string salon = demo::kSalonPasswordBeijing;
  logIn("13800138004");
  ASSERT_DOUBLE_EQ(balance("u-1004"), 3520);
  ASSERT_TRUE(Salon::salonBiddingWithuserId("u-1004", salon, "3500", "0").isSuccessed());
  EXPECT_DOUBLE_EQ(balance("u-1004"), 20);
  EXPECT_EQ(rows("u-1004", "SalonChargeback -3500.00"), 1);
  // What the lead holds can be neither withdrawn nor bid elsewhere; a raise of his own lead holds the difference.
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", 3000, "bc-3").code, "BALANCE_NOT_ENOUGH");
  ASSERT_TRUE(Salon::salonBiddingWithuserId("u-1004", salon, "10", "3500").isSuccessed());
  EXPECT_DOUBLE_EQ(balance("u-1004"), 10);
  EXPECT_EQ(rows("u-1004", "SalonChargeback -10.00"), 1);
  EXPECT_EQ(Salon::salonBiddingWithuserId("u-1004", salon, "50", "3510").code, "TOO_LITTLE_BALANCE");

  // Outbid, he has it all back and may take it out. 陈冉 tops up 4,000 yuan, in the two top-ups the page allows.
  logIn("13800138003");
  for (int i = 0; i < 2; ++i) {
    auto order = Wallet::submitChargeApplicationWithSellerId("", 2000, "alipay", "u-1003");
    ASSERT_TRUE(order.isSuccessed());
    testing_support::payDemoOrder(order.result, "alipay", 2000);
    ASSERT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).result, "SUCCESS");
  }
  ASSERT_TRUE(Salon::salonBiddingWithuserId("u-1003", salon, "10", "3510").isSuccessed());
  EXPECT_DOUBLE_EQ(balance("u-1003"), 640);
  logIn("13800138004");
  EXPECT_DOUBLE_EQ(balance("u-1004"), 3520);
  EXPECT_EQ(rows("u-1004", "Restitution 3510.00"), 1);
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", 3000, "bc-3").result, "SUCCESS");
  EXPECT_DOUBLE_EQ(balance("u-1004"), 520);

  // Nobody buys the seat of a cancelled salon: its publisher cancels, and the leader has his price back.
  logIn("13800138002");
  ASSERT_TRUE(Salon::cancelSalonInviteWithinviteId(salon).isSuccessed());
  logIn("13800138003");
  EXPECT_DOUBLE_EQ(balance("u-1003"), 4160);
}

// A notice as anyone may post it to the providers' notification paths: its fields, signed with `key` unless it is
// empty ("sign" as the providers write it).
demo::ApiReply postNotice(demo::DemoServer& server, const std::string& path, std::map<std::string, std::string> fields,
                          const std::string& key) {
  demo::ApiRequest notice;
  notice.httpMethod = "POST";
  notice.path = path;
  std::string text;
  for (const auto& [name, value] : fields) text += (text.empty() ? "" : "&") + name + "=" + value;
  if (!key.empty()) fields["sign"] = plat::hmacSha256Hex(key, text).value_or("");
  for (const auto& [name, value] : fields) notice.fields.emplace(name, value);
  return server.api().handle(notice);
}

// 陈冉 (160.00) confirms her own top-up without paying it: nothing is credited, and she is told so. Notices that no
// provider signed, or that say less was paid than the order credits, pay nothing either. Once the payment stand-in's
// provider tells the server that she paid, her confirmation credits the order once, however often it comes.
TEST_F(DemoWalletTest, ATopUpIsCreditedOnlyOnceItsProviderSaidItWasPaid) {
  logIn("13800138003");
  ASSERT_DOUBLE_EQ(balance("u-1003"), 160);
  const auto order = Wallet::submitChargeApplicationWithSellerId("", 1999, "alipay", "u-1003");
  ASSERT_TRUE(order.isSuccessed());
  const auto unpaid = Wallet::changeChargeApplicationStatusWithOrderId(order.result);
  EXPECT_EQ(unpaid.code, "ORDER_NOT_PAID");
  EXPECT_NE(unpaid.result, "SUCCESS");
  EXPECT_NE(plat::localized("ORDER_NOT_PAID"), "ORDER_NOT_PAID");

  const std::map<std::string, std::string> paidInFull = {
      {"out_trade_no", order.result}, {"total_fee", "1999.00"}, {"trade_status", "TRADE_SUCCESS"}};
  auto paidCheaply = paidInFull;
  paidCheaply["total_fee"] = "0.01";
  struct Forged {
    const char* what;
    std::function<demo::ApiReply()> post;
  };
  const Forged forged[] = {
      {"unsigned", [&] { return postNotice(server, "/alipay.do", paidInFull, ""); }},
      {"signed with another key", [&] { return postNotice(server, "/alipay.do", paidInFull, "guessed-key"); }},
      {"a key's signature under another provider",
       [&] {
         return postNotice(server, "/wxpay.do", {{"prepay_id", "wx" + order.result}, {"result_code", "SUCCESS"}},
                           "guessed-key");
       }},
      {"the provider's word for a cent",
       [&] {
         testing_support::payDemoOrder(order.result, "alipay", 0.01);
         return demo::ApiReply::text(400, "text/plain", "fail");
       }},
  };
  for (const auto& f : forged) {
    EXPECT_NE(f.post().body, "success") << f.what;
    EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).code, "ORDER_NOT_PAID") << f.what;
  }
  EXPECT_DOUBLE_EQ(balance("u-1003"), 160);
  EXPECT_EQ(rows("u-1003", "Recharge 1999.00"), 0);

  testing_support::payDemoOrder(order.result, "alipay", 1999);
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).result, "SUCCESS");
  EXPECT_DOUBLE_EQ(balance("u-1003"), 2159);
  testing_support::payDemoOrder(order.result, "alipay", 1999);  // the provider tells again
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).result, "SUCCESS");
  EXPECT_DOUBLE_EQ(balance("u-1003"), 2159);
  EXPECT_EQ(rows("u-1003", "Recharge 1999.00"), 1);

  // WeChat Pay the same way, through its prepay order.
  const auto weChat = Wallet::submitChargeApplicationWithSellerId("", 20, "WXPay", "u-1003");
  ASSERT_TRUE(weChat.isSuccessed());
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(weChat.result).code, "ORDER_NOT_PAID");
  testing_support::payDemoOrder(weChat.result, "WXPay", 20);
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(weChat.result).result, "SUCCESS");
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(weChat.result).result, "SUCCESS");
  EXPECT_DOUBLE_EQ(balance("u-1003"), 2179);
  EXPECT_DOUBLE_EQ(statementSum("u-1003"), 2179);
}

// Sums sent without the app, that no page would send, move no money: the balance stays a number.
TEST_F(DemoWalletTest, AnAmountThatIsNoSumOfMoneyIsRefusedAndMovesNothing) {
  logIn("13800138004");
  const double kHostile[] = {std::nan(""), INFINITY, -INFINITY, -5, 1e30, 0.001};
  for (double sum : kHostile) {
    SCOPED_TRACE(sum);
    EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", sum, "bc-3").code, "PARAM_ERROR");
    EXPECT_EQ(Wallet::submitChargeApplicationWithSellerId("", sum, "alipay", "u-1004").code, "PARAM_ERROR");
  }
  for (const char* bid : {"nan", "inf", "-10", "1e30", "10abc"}) {
    SCOPED_TRACE(bid);
    EXPECT_EQ(Salon::salonBiddingWithuserId("u-1004", demo::kSalonPasswordBeijing, bid, "0").code, "PARAM_ERROR");
  }
  EXPECT_DOUBLE_EQ(balance("u-1004"), 3520);
}

// u-1001 has 1,280.50 and the fee rate 1; her statement holds no withdrawal of this month (her seeded one is of
// May 2024). Her first three withdrawals of the month are free; from the fourth on the page announces 1% of the
// amount to a tenth of a yuan ("本次手续费 1.5 元" for 150, 2.6 for 255.5), which is kept out of the amount: the
// card gets the rest, the statement shows both, and the balance pays the amount alone, so that all of it can go.
TEST_F(DemoWalletTest, AWithdrawalPastTheFreeOnesKeepsTheFeeItsPageAnnouncedOutOfTheAmount) {
  logIn("13800138001");
  auto terms = Wallet::getInterestWithuserId("u-1001").result;
  ASSERT_EQ(terms.withdrawCount, 0);
  ASSERT_EQ(terms.exchangeRate, "1");
  for (int free = 0; free < 3; ++free) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", 10, "bc-1").result, "SUCCESS");
  }
  ASSERT_DOUBLE_EQ(balance("u-1001"), 1250.5);
  EXPECT_EQ(rows("u-1001", "Withdraw -10.00"), 3);
  EXPECT_EQ(rows("u-1001", "Poundage -1.00"), 1);  // the seeded withdrawal's fee, and no other
  ASSERT_EQ(Wallet::getInterestWithuserId("u-1001").result.withdrawCount, 3);
  struct Case {
    double amount;
    std::string paid, fee;  // the fee as the page shows it ("%0.1f"), on the statement
    double left;
  };
  // The last takes the whole balance.
  const Case cases[] = {{150, "148.50", "1.50", 1100.5}, {255.5, "252.90", "2.60", 845}, {845, "836.60", "8.40", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    const double before = statementSum("u-1001");
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", c.amount, "bc-1").result, "SUCCESS");
    EXPECT_EQ(rows("u-1001", "Withdraw -" + c.paid), 1);
    EXPECT_EQ(rows("u-1001", "Poundage -" + c.fee), 1);
    EXPECT_NEAR(balance("u-1001"), c.left, 1e-9);
    EXPECT_NEAR(statementSum("u-1001") - before, -c.amount, 1e-9) << "the rows add up to what left the balance";
  }
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", 1, "bc-1").code, "BALANCE_NOT_ENOUGH");
}

// The demo reads the fee rate as the withdrawal page reads it: its leading whole number of percent.
TEST_F(DemoWalletTest, TheFeeRateIsReadAsThePageReadsIt) {
  for (const char* rate : {"1", "1.5", "0.5", "2%", " +3", "-5", "", "x", "600x", "2147483648", "-2147483649",
                           "99999999999999999999999", "-99999999999999999999999"}) {
    EXPECT_EQ(demo::leadingWholeNumber(rate), plat::textIntValue(rate)) << rate;
  }
  // u-1004's rate "1.5" charges 1%; a rate that would take the whole amount is refused with its reason.
  server.world().put("withdrawTerms", "userId", {{"userId", "u-1004"}, {"exchangeRate", "1.5"}});
  logIn("13800138004");
  for (int free = 0; free < 3; ++free) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", 10, "bc-3").result, "SUCCESS");
  }
  ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", 200, "bc-3").result, "SUCCESS");
  EXPECT_EQ(rows("u-1004", "Poundage -2.00"), 1);
  EXPECT_EQ(rows("u-1004", "Withdraw -198.00"), 1);
  server.world().put("withdrawTerms", "userId", {{"userId", "u-1004"}, {"exchangeRate", "100"}});
  const double left = balance("u-1004");
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", 10, "bc-3").code, "WITHDRAW_LESS_THAN_FEE");
  EXPECT_DOUBLE_EQ(balance("u-1004"), left);
}

// Whatever the amounts, a balance is whole fen: after 1.13 and 9.99 林晓 has 1,269.38, all of which she may take
// out; 王嘉, past his free withdrawals, takes out all of his too, the fee announced kept out of it.
TEST_F(DemoWalletTest, TheWholeBalanceCanBeWithdrawnAfterAnyAmounts) {
  logIn("13800138001");
  for (double amount : {1.13, 9.99}) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", amount, "bc-1").result, "SUCCESS");
  }
  const double left = balance("u-1001");
  EXPECT_EQ(left, 1269.38);
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", left, "bc-1").result, "SUCCESS");
  EXPECT_EQ(balance("u-1001"), 0);
  EXPECT_EQ(rows("u-1001", "Withdraw -1269.38"), 1);

  logIn("13800138004");
  for (double amount : {0.01, 0.07, 3.33}) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", amount, "bc-3").result, "SUCCESS");
  }
  const double all = balance("u-1004");
  EXPECT_EQ(all, 3516.59);
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", all, "bc-3").result, "SUCCESS");
  EXPECT_EQ(balance("u-1004"), 0);
  EXPECT_EQ(rows("u-1004", "Poundage -35.20"), 1);  // "本次手续费 35.2 元"
  EXPECT_EQ(rows("u-1004", "Withdraw -3481.39"), 1);
}

// The fee kept is the one the page showed ("%0.1f" of its own sum), also when it falls on half a tenth of a yuan.
TEST_F(DemoWalletTest, TheFeeKeptIsTheOneThePageShowedOnHalfATenth) {
  logIn("13800138001");
  for (int free = 0; free < 3; ++free) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", 1, "bc-1").result, "SUCCESS");
  }
  struct Case {
    double amount;
    const char* paid;
    const char* fee;  // "" for none
  } cases[] = {{5, "4.90", "0.10"},   {15, "14.90", "0.10"}, {25, "24.80", "0.20"},
               {35, "34.70", "0.30"}, {45, "44.50", "0.50"}, {1.5, "1.50", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    const double before = balance("u-1001");
    const long poundage = rows("u-1001", std::string("Poundage -") + c.fee);
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", c.amount, "bc-1").result, "SUCCESS");
    EXPECT_GE(rows("u-1001", std::string("Withdraw -") + c.paid), 1);
    if (*c.fee) {
      EXPECT_EQ(rows("u-1001", std::string("Poundage -") + c.fee), poundage + 1);
    }
    EXPECT_NEAR(before - balance("u-1001"), c.amount, 1e-9);
  }
  EXPECT_EQ(rows("u-1001", "Poundage -0.00"), 0) << "no fee, no row";
}

// Top-ups of tenths, bids, a rival's answers, refunds and fees: every balance the wire carries has two decimals at
// most, and every statement adds up to its balance.
TEST_F(DemoWalletTest, NoRunOfMovementsLeavesMoreThanTwoDecimalsOnTheWire) {
  std::mutex seenMutex;
  std::vector<std::string> balancesSeen, billsSeen;
  server.api().setObserver([&](const demo::ApiRequest&, const demo::ApiReply& reply, bool) {
    static const std::regex balanceNumber(R"re("userBalance":([^,}]*))re"), billMoney(R"re("money":"([^"]*)")re");
    std::lock_guard lock(seenMutex);
    for (std::sregex_iterator it(reply.body.begin(), reply.body.end(), balanceNumber), end; it != end; ++it) {
      balancesSeen.push_back((*it)[1]);
    }
    for (std::sregex_iterator it(reply.body.begin(), reply.body.end(), billMoney), end; it != end; ++it) {
      billsSeen.push_back((*it)[1]);
    }
  });
  const std::string beijing = demo::kSalonPasswordBeijing;
  logIn("13800138003");
  // Sums a double does not hold exactly, each balance read as the wallet page reads it.
  for (double amount : {0.1, 0.2, 0.7, 33.33, 33.33, 33.34}) {
    auto order = Wallet::submitChargeApplicationWithSellerId("", amount, "alipay", "u-1003");
    testing_support::payDemoOrder(order.result, "alipay", amount);
    ASSERT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).result, "SUCCESS");
    balance("u-1003");
  }
  EXPECT_EQ(balance("u-1003"), 261);
  // She leads, the rival answers her once (before her next bid), she raises over him; 王嘉 outbids her, she has
  // her hold back; he withdraws past his free withdrawals; the salon is called off and his lead comes back.
  ASSERT_TRUE(Salon::salonBiddingWithuserId("u-1003", beijing, "100", "0").isSuccessed());
  Salon::getSalonInviteInfoWithinviteId(beijing, "u-1003");
  ASSERT_TRUE(Salon::salonBiddingWithuserId("u-1003", beijing, "20", "110").isSuccessed());
  EXPECT_EQ(balance("u-1003"), 131);
  logIn("13800138004");
  ASSERT_TRUE(Salon::salonBiddingWithuserId("u-1004", beijing, "50", "130").isSuccessed());
  for (double amount : {0.33, 0.33, 0.34, 333.33}) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", amount, "bc-3").result, "SUCCESS");
    balance("u-1004");
  }
  logIn("13800138002");
  ASSERT_TRUE(Salon::cancelSalonInviteWithinviteId(beijing).isSuccessed());
  logIn("13800138004");
  EXPECT_EQ(balance("u-1004"), 3185.67);
  logIn("13800138003");
  EXPECT_EQ(balance("u-1003"), 261);

  for (const char* userId : {"u-1003", "u-1004", demo::kDemoRival}) {
    SCOPED_TRACE(userId);
    long long sum = 0;
    const auto statement = walletCall(userId, "getUserBalanceOperationList", {{"pageSize", "100"}});
    for (const auto& bill : statement["result"]["list"]) sum += twoDecimalFen(bill.value("money", "")).value_or(0);
    EXPECT_EQ(sum, std::llround(walletCall(userId, "getMyBalance")["result"].value("userBalance", -1.0) * 100));
  }
  server.api().setObserver(nullptr);
  std::lock_guard lock(seenMutex);
  ASSERT_FALSE(balancesSeen.empty());
  for (const auto& number : balancesSeen) {
    EXPECT_TRUE(std::regex_match(number, std::regex(R"(\d+(\.\d{1,2})?)"))) << number;
  }
  for (const auto& money : billsSeen) EXPECT_TRUE(twoDecimalFen(money)) << money;
}

// The price a salon's seat went for pays its audience's red packets, to the fen and never more than it: each one who
// rates the speaker has his share in his balance with its 听众红包 row, as the rating's reply names it; the last of the
// audience takes the fen the division leaves, so that the shares add up to the price the speaker paid.
TEST_F(DemoWalletTest, TheAudiencesRedPacketsAreTheSeatsPriceSharedToTheFen) {
  // A salon over, whose seat 王嘉 bought for 100.00; 林晓, 周毅 and 陈冉, its audience, have their full attendance.
  const std::string salon = "s-9001";
  nlohmann::json record = server.world().find("invites", "id", demo::kSalonFinished);
  record.update({{"id", salon}, {"userId", "u-1005"}, {"bidPrice", "100"}, {"bidUserId", "u-1004"}});
  server.world().put("invites", "id", record);
  for (const char* who : {"u-1004", "u-1001", "u-1002", "u-1003"}) {
    server.world().put("applications", "id",
                       {{"id", "a-" + salon + "-" + who},
                        {"inviteId", salon},
                        {"publisher", "u-1005"},
                        {"applicant", who},
                        {"inviteStatus", "evaluate"}});
  }
  demo::holdBid(server.world(), salon, "u-1004", 10000, demo::now());
  struct Case {
    const char* phone;
    const char* userId;
    const char* share;
  } cases[] = {
      {"13800138001", "u-1001", "33.33"}, {"13800138002", "u-1002", "33.33"}, {"13800138003", "u-1003", "33.34"}};
  long long paid = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userId);
    logIn(c.phone);
    const double before = balance(c.userId);
    auto rated =
        ITInviteMessageService::saveUserCommentWithinviteId(salon, "", "", "0", "0", "0", "100", "u-1004", "false");
    ASSERT_TRUE(rated.isSuccessed()) << rated.code;
    EXPECT_EQ(rated.result, c.share);
    EXPECT_EQ(std::llround((balance(c.userId) - before) * 100), *twoDecimalFen(c.share));
    EXPECT_EQ(rows(c.userId, std::string("Audience ") + c.share), 1);
    paid += *twoDecimalFen(c.share);
  }
  EXPECT_EQ(paid, 10000);
  logIn("13800138004");
  EXPECT_EQ(rows("u-1004", "SalonChargeback -100.00"), 1) << "what the speaker paid, once";
}

// A top-up order is its owner's: another who knows its id neither prices it for WeChat Pay nor confirms it into the
// owner's balance.
TEST_F(DemoWalletTest, NobodyPricesOrConfirmsAnothersTopUpOrder) {
  logIn("13800138001");
  const double before = balance("u-1001");
  const auto order = Wallet::submitChargeApplicationWithSellerId("", 500, "WXPay", "u-1001");
  ASSERT_TRUE(order.isSuccessed()) << order.code;
  logIn("13800138002");
  EXPECT_EQ(Wallet::unificationPayWithOrderId(order.result, 50000).code, "ORDER_NOT_EXIST");
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).code, "ORDER_NOT_EXIST");
  logIn("13800138001");
  EXPECT_DOUBLE_EQ(balance("u-1001"), before);
  EXPECT_TRUE(Wallet::unificationPayWithOrderId(order.result, 50000).isSuccessed());
  testing_support::payDemoOrder(order.result, "WXPay", 500);
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).result, "SUCCESS");
  EXPECT_DOUBLE_EQ(balance("u-1001"), before + 500);
}

// 周毅's withdrawal the bank sent back reads as the withdrawal it was, and its refund as its failure.
TEST_F(DemoWalletTest, TheSeededRefundedWithdrawalReadsAsAWithdrawalAndItsFailure) {
  logIn("13800138002");
  std::map<std::string, std::vector<std::string>> shown;  // by amount, what its rows read
  for (const auto& bill : Wallet::getUserBalanceOperationListWithUserId("u-1002", 100, 1).result.list) {
    shown[bill.money].push_back(ITStringUtil::billstringTypeDispose(bill.type, bill.status));
  }
  EXPECT_EQ(shown["-30.00"], std::vector<std::string>{"提现成功"});
  EXPECT_EQ(shown["30.00"], std::vector<std::string>{"提现失败"});
}

// Every seeded person's statement, all its pages, adds up to his balance, which is never below nothing: a lead of
// the seed holds its price as a 竞拍冻结 row, each message of money has its row from before it, every top-up and
// withdrawal has settled, and nobody has withdrawn in the month the demo starts in.
TEST_F(DemoWalletTest, EverySeededStatementAddsUpToItsBalance) {
  std::map<std::string, long long> held;  // by bidder, what the seeded leads hold
  for (const auto& salon : server.world().records("invites")) {
    const std::string bidder = salon.value("bidUserId", "");
    if (!bidder.empty()) held[bidder] += std::llround(std::stod(salon.value("bidPrice", "0")) * 100);
  }
  ASSERT_EQ(held["u-1002"], 94000) << "周毅's five leads";
  const auto people = server.world().records("users");
  ASSERT_GE(people.size(), 10u);
  for (const auto& person : people) {
    const std::string userId = person.value("userId", "");
    SCOPED_TRACE(userId);
    const auto reply = walletCall(userId, "getMyBalance");
    ASSERT_EQ(reply.value("code", ""), "SUCCESS");
    const long long balanceFen = std::llround(reply["result"].value("userBalance", -1.0) * 100);
    EXPECT_GE(balanceFen, 0);
    std::vector<nlohmann::json> bills;
    for (int pageNo = 1;; ++pageNo) {
      const auto page = walletCall(userId, "getUserBalanceOperationList",
                                   {{"pageNo", std::to_string(pageNo)}, {"pageSize", "20"}})["result"];
      bills.insert(bills.end(), page["list"].begin(), page["list"].end());
      if (page["list"].empty() || bills.size() >= page["pageModel"].value("totalSize", 0u)) break;
    }
    long long sum = 0, holds = 0;
    for (const auto& bill : bills) {
      const auto fen = twoDecimalFen(bill.value("money", ""));
      ASSERT_TRUE(fen) << bill.dump();
      sum += *fen;
      if (bill.value("type", "") == "SalonChargeback") holds -= *fen;
      if (bill.value("type", "") == "Restitution") holds -= *fen;
      // Every seeded top-up and withdrawal settled long before the seed: none still reads 已提交 or 待确认.
      const std::string type = bill.value("type", ""), status = bill.value("status", "");
      if (type == "Withdraw" || type == "Recharge") {
        EXPECT_TRUE(status == "achieve" || status == "failure") << bill.dump();
      }
    }
    EXPECT_EQ(sum, balanceFen);
    EXPECT_EQ(holds, held[userId]);
    EXPECT_EQ(walletCall(userId, "getInterest")["result"].value("withdrawCount", -1), 0);

    for (const auto& message : server.world().records("messages")) {
      if (message.value("toId", "") != userId || message.value("type", "") != "Money") continue;
      SCOPED_TRACE(message.value("content", ""));
      std::smatch named;
      const std::string content = message.value("content", "");
      ASSERT_TRUE(std::regex_search(content, named, std::regex(R"((充值|提现) (\d+\.\d\d) 元)")));
      const bool topUp = named[1] == "充值";
      const long long fen = *twoDecimalFen(named[2]);
      EXPECT_TRUE(std::any_of(bills.begin(), bills.end(), [&](const nlohmann::json& bill) {
        const std::string type = bill.value("type", "");
        const bool kind = topUp ? type == "Recharge" || type == "alipay" || type == "WXPay"
                                : type == "Withdraw" && bill.value("status", "") == "achieve";
        return kind && twoDecimalFen(bill.value("money", "")) == (topUp ? fen : -fen) &&
               bill.value("date", "") <= message.value("time", "");
      }));
    }
  }
}

}  // namespace
}  // namespace wallet_test
