// The demo server's money rules, through the client's own services: a salon's leading bid holds its price out of
// the bidder's balance until another outbids him, and a withdrawal past the month's free ones keeps the fee its page
// announced out of the amount, with the statement showing each movement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DemoSalons.h"
#include "DemoWire.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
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
};

// u-1004 has 3,520.00 and the card bc-3; u-1003 has nothing; both attend the Beijing salon, whose auction is open.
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

  // Outbid, he has it all back and may take it out.
  logIn("13800138003");
  auto order = Wallet::submitChargeApplicationWithSellerId("", 4000, "alipay", "u-1003");
  ASSERT_TRUE(order.isSuccessed());
  ASSERT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(order.result).result, "SUCCESS");
  ASSERT_TRUE(Salon::salonBiddingWithuserId("u-1003", salon, "10", "3510").isSuccessed());
  EXPECT_DOUBLE_EQ(balance("u-1003"), 480);
  logIn("13800138004");
  EXPECT_DOUBLE_EQ(balance("u-1004"), 3520);
  EXPECT_EQ(rows("u-1004", "Restitution 3510.00"), 1);
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1004", "", 3000, "bc-3").result, "SUCCESS");
  EXPECT_DOUBLE_EQ(balance("u-1004"), 520);

  // Nobody buys the seat of a cancelled salon: its publisher cancels, and the leader has his price back.
  logIn("13800138002");
  ASSERT_TRUE(Salon::cancelSalonInviteWithinviteId(salon).isSuccessed());
  logIn("13800138003");
  EXPECT_DOUBLE_EQ(balance("u-1003"), 4000);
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

}  // namespace
}  // namespace wallet_test
