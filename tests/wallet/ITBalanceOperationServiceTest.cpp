/*
 * Checks the wallet balance service wrappers against a scripted server. A table test pairs each
 * wrapper call with the service and method it must reach, the exact parameters it must send, and
 * how the server reply must map into the typed response. Two more tests fix how amounts are
 * written as strings, and check that a null optional argument drops its key from the request
 * instead of sending an empty value. Replies are registered on app.server() before the calls they
 * serve, and sent() is read right after each call to check that call's parameters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ServiceTable.h"
#include "wallet/ITBalanceOperationService.h"

using nlohmann::json;
using testing_support::serviceCase;
using Wallet = ITBalanceOperationService;

namespace {

// Fixture shared by all three tests; it adds only a login on top of the base service fixture.
class BalanceOperationServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // Runs after the base SetUp, so every test starts with the fixture prepared and logIn already
    // done.
    logIn();
  }
};

TEST_F(BalanceOperationServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  // Shared paging block that appears in both the bills reply and the card list reply, and must
  // come back unchanged in each mapped result.
  const json page = {{"pageNo", 3}, {"totalSize", 42}, {"pageSize", 20}, {"startNum", 40}};
  // Card record used both as a list entry and as the whole default-card reply; all its fields are
  // strings and pass through to the result unchanged.
  const json card = {{"id", "5"},
                     {"userId", "u-1"},
                     {"cardName", "林晓"},
                     {"bankName", "招商银行"},
                     {"bankCardNumber", "6225880112345678"},
                     {"branchName", "北京朝阳支行"}};
  // Each case gives a label, the service and method the call must reach, the exact request
  // parameters, the raw reply payload, the expected mapped result and the call itself. Numeric
  // parameters go out as strings: pageNo 3 becomes "3" and 100.5 becomes "100.50". The list call
  // takes pageSize before pageNo, so (20, 3) sends pageSize "20" and pageNo "3". Reply fields are
  // coerced to the types the response expects: bill id 18 becomes "18", the prepay timestamp
  // becomes a string, withdrawCount "2" becomes 2 and exchangeRate 1 becomes "1". A null reply
  // maps to an empty object.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITWalletResponse>("balance", "balanceOperationService", "getMyBalance", {{"userId", "u-1"}},
                                    {{"userBalance", 12.5}}, {{"result", {{"userBalance", 12.5}}}},
                                    [] { return Wallet::getMyBalanceWithUserId("u-1"); }),
      serviceCase<ITWalletListResponse>(
          "bills", "balanceOperationService", "getUserBalanceOperationList",
          {{"userId", "u-1"}, {"pageNo", "3"}, {"pageSize", "20"}},
          {{"pageModel", page},
           {"list",
            {{{"id", "17"},
              {"money", "-20.00"},
              {"type", "Withdraw"},
              {"status", "accepted"},
              {"date", "2024-05-18 16:45:00"}},
             {{"id", 18}, {"money", 100}, {"type", "alipay"}, {"sellerId", "m-1"}}}}},
          {{"result",
            {{"pageModel", page},
             {"list",
              {{{"id", "17"},
                {"money", "-20.00"},
                {"type", "Withdraw"},
                {"status", "accepted"},
                {"date", "2024-05-18 16:45:00"}},
               {{"id", "18"}, {"money", "100"}, {"type", "alipay"}, {"sellerId", "m-1"}}}}}}},
          [] { return Wallet::getUserBalanceOperationListWithUserId("u-1", 20, 3); }),
      serviceCase<ITBaseResultResp>(
          "charge order", "balanceOperationService", "submitChargeApplication",
          {{"sellerId", ""}, {"money", "100.50"}, {"type", "alipay"}, {"userId", "u-1"}}, "co-1", {{"result", "co-1"}},
          [] { return Wallet::submitChargeApplicationWithSellerId("", 100.5, "alipay", "u-1"); }),
      serviceCase<ITWeiXinBeforehandPayResponse>("WeChat prepay", "tencentPayService", "unificationPay",
                                                 {{"orderId", "co-1"}, {"price", "10050"}},
                                                 {{"sign", "C380BEC2"},
                                                  {"timestamp", 1717000000},
                                                  {"partnerid", "1900000109"},
                                                  {"noncestr", "5K8264ILTKCH16CQ"},
                                                  {"returnCode", "SUCCESS"},
                                                  {"prepayid", "wx201410272009395522657a690389285100"},
                                                  {"returnMsg", "OK"},
                                                  {"packages", "Sign=WXPay"},
                                                  {"appid", "wxd930ea5d5a258f4f"}},
                                                 {{"result",
                                                   {{"sign", "C380BEC2"},
                                                    {"timestamp", "1717000000"},
                                                    {"partnerid", "1900000109"},
                                                    {"noncestr", "5K8264ILTKCH16CQ"},
                                                    {"returnCode", "SUCCESS"},
                                                    {"prepayid", "wx201410272009395522657a690389285100"},
                                                    {"returnMsg", "OK"},
                                                    {"packages", "Sign=WXPay"},
                                                    {"appid", "wxd930ea5d5a258f4f"}}}},
                                                 [] { return Wallet::unificationPayWithOrderId("co-1", 10050); }),
      serviceCase<ITBaseResultResp>("confirm charge", "balanceOperationService", "changeChargeApplicationStatus",
                                    {{"orderId", "co-1"}}, "SUCCESS", {{"result", "SUCCESS"}},
                                    [] { return Wallet::changeChargeApplicationStatusWithOrderId("co-1"); }),
      serviceCase<ITBaseResultResp>("add card", "balanceOperationService", "changeUserBankCard",
                                    {{"bankCardId", ""},
                                     {"userId", "u-1"},
                                     {"cardName", "林晓"},
                                     {"bankName", "招商银行"},
                                     {"bankCardNumber", "6225880112345678"},
                                     {"branchName", "北京朝阳支行"},
                                     {"bankType", "CMB"}},
                                    "SUCCESS", {{"result", "SUCCESS"}},
                                    [] {
                                      // Arguments go userId, bankCardId, cardName, bankName,
                                      // bankCardNumber, branchName, bankType. The empty bankCardId
                                      // is still sent as an empty string, unlike a null argument,
                                      // which drops its key.
                                      return Wallet::changeUserBankCardWithuserId(
                                          "u-1", "", "林晓", "招商银行", "6225880112345678", "北京朝阳支行", "CMB");
                                    }),
      serviceCase<ITBankCardResponse>("cards", "balanceOperationService", "getUserBankCardList", {{"userId", "u-1"}},
                                      {{"pageModel", page}, {"list", {card}}},
                                      {{"result", {{"pageModel", page}, {"list", {card}}}}},
                                      [] { return Wallet::getUserBankCardListWithuserId("u-1"); }),
      serviceCase<ITBaseResultResp>(
          "withdraw", "balanceOperationService", "submitWithdrawChargeApplication",
          {{"sellerId", ""}, {"userId", "u-1"}, {"money", "50.00"}, {"bankCardId", "5"}}, "SUCCESS",
          {{"result", "SUCCESS"}},
          [] { return Wallet::submitWithdrawChargeApplicationWithUserId("u-1", "", 50, "5"); }),
      serviceCase<ITWithdrawDepositResponse>("default card", "balanceOperationService", "getDefaultBankCard",
                                             {{"userId", "u-1"}}, card, {{"result", card}},
                                             [] { return Wallet::getDefaultBankCardWithuserId("u-1"); }),
      serviceCase<ITExchangeResponse>("withdrawal terms", "balanceOperationService", "getInterest", {{"userId", "u-1"}},
                                      {{"withdrawCount", "2"}, {"exchangeRate", 1}},
                                      {{"result", {{"withdrawCount", 2}, {"exchangeRate", "1"}}}},
                                      [] { return Wallet::getInterestWithuserId("u-1"); }),
      serviceCase<ITBaseResponse>("delete card", "balanceOperationService", "deleteUserBankCard",
                                  {{"id", "5"}, {"userId", "u-1"}}, nullptr, json::object(),
                                  [] { return Wallet::deleteUserBankCard("5", "u-1"); }),
  };
  // All cases run through this one runTable call, so they share this test's login and scripted
  // server.
  runTable(cases);
}

TEST_F(BalanceOperationServiceTest, AmountsTravelAsYuanWithTwoDecimalsAndThePrepayPriceAsWholeFen) {
  // Yuan amounts are written with exactly two decimals. Values with more decimals are rounded, so
  // 99.999 goes out as "100.00", 0.5 as "0.50", and 1234567.8 as "1234567.80" with no digit
  // grouping.
  const std::pair<double, const char*> yuan[] = {
      {0, "0.00"}, {0.5, "0.50"}, {0.53, "0.53"}, {2000, "2000.00"}, {99.999, "100.00"}, {1234567.8, "1234567.80"},
  };
  // Each reply is registered once, before the loop, yet every iteration calls both methods again,
  // so these registrations have to serve repeated calls.
  app.server().reply("balanceOperationService", "submitChargeApplication", R"({"code":"SUCCESS"})");
  app.server().reply("balanceOperationService", "submitWithdrawChargeApplication", R"({"code":"SUCCESS"})");
  // The amount is streamed into each check's failure message so a mismatch names the input that
  // caused it. sent() is read straight after each call, before the next call replaces it.
  for (auto [money, text] : yuan) {
    Wallet::submitChargeApplicationWithSellerId("", money, "WXPay", "u-1");
    EXPECT_EQ(sent()["money"], text) << money;
    Wallet::submitWithdrawChargeApplicationWithUserId("u-1", "", money, "5");
    EXPECT_EQ(sent()["money"], text) << money;
  }
  // Prepay prices are whole fen passed as int32_t and are sent as plain decimal text with no
  // scaling and no decimals: 53 stays "53" and zero becomes "0".
  const std::pair<int32_t, const char*> fen[] = {{53, "53"}, {200000, "200000"}, {0, "0"}};
  app.server().reply("tencentPayService", "unificationPay", R"({"code":"SUCCESS"})");
  for (auto [price, text] : fen) {
    Wallet::unificationPayWithOrderId("co-1", price);
    EXPECT_EQ(sent()["price"], text) << price;
  }
}

// A null userId removes the userId key rather than sending null or an empty string, while the
// call's other parameters are still sent.
TEST_F(BalanceOperationServiceTest, ANullArgumentLeavesItsKeyOut) {
  for (const char* method : {"getMyBalance", "getUserBankCardList", "getDefaultBankCard", "getInterest",
                             "getUserBalanceOperationList", "deleteUserBankCard"}) {
    // Every method gets a reply up front, so each call below has a scripted answer before its
    // parameters are checked.
    app.server().reply("balanceOperationService", method, R"({"code":"SUCCESS"})");
  }
  Wallet::getMyBalanceWithUserId(std::nullopt);
  EXPECT_EQ(sent(), json::object());
  Wallet::getUserBankCardListWithuserId(std::nullopt);
  EXPECT_EQ(sent(), json::object());
  Wallet::getDefaultBankCardWithuserId(std::nullopt);
  EXPECT_EQ(sent(), json::object());
  Wallet::getInterestWithuserId(std::nullopt);
  EXPECT_EQ(sent(), json::object());
  // With only userId missing, the paging values are still sent as strings: pageNo "1" and pageSize
  // "20".
  Wallet::getUserBalanceOperationListWithUserId(std::nullopt, 20, 1);
  EXPECT_EQ(sent(), (json{{"pageNo", "1"}, {"pageSize", "20"}}));
  // Only the null userId is dropped; the card id "5" is still sent.
  Wallet::deleteUserBankCard("5", std::nullopt);
  EXPECT_EQ(sent(), (json{{"id", "5"}}));
}

}  // namespace
