// The demo server's money rules, through the client's own services: a salon's leading bid holds its price out of
// the bidder's balance until another outbids him, and a withdrawal past the month's free ones pays the fee its page
// announced, with the statement showing each movement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DemoSalons.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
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

// u-1001 has 1,280.50, one withdrawal this month and the fee rate 1: from the fourth withdrawal of the month on, the
// page announces 1% of the amount to a tenth of a yuan ("本次手续费 1.5 元" for 150, 2.6 for 255.5), and that is what
// the statement shows, as its seeded withdrawal does, and what the balance pays.
TEST_F(DemoWalletTest, AWithdrawalPaysTheFeeItsPageAnnounced) {
  logIn("13800138001");
  for (int free = 0; free < 2; ++free) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", 10, "bc-1").result, "SUCCESS");
  }
  ASSERT_DOUBLE_EQ(balance("u-1001"), 1260.5);
  EXPECT_EQ(rows("u-1001", "Withdraw -10.00"), 2);
  EXPECT_EQ(rows("u-1001", "Poundage -1.00"), 1);  // the seeded withdrawal's fee, and no other
  auto terms = Wallet::getInterestWithuserId("u-1001").result;
  ASSERT_EQ(terms.withdrawCount, 3);
  ASSERT_EQ(terms.exchangeRate, "1");
  struct Case {
    double amount;
    std::string withdrawn, fee;  // the fee as the page shows it ("%0.1f"), on the statement
    double left;
  };
  const Case cases[] = {{150, "150.00", "1.50", 1109}, {255.5, "255.50", "2.60", 850.9}};
  for (const auto& c : cases) {
    ASSERT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", c.amount, "bc-1").result, "SUCCESS");
    EXPECT_EQ(rows("u-1001", "Withdraw -" + c.withdrawn), 1) << c.amount;
    EXPECT_EQ(rows("u-1001", "Poundage -" + c.fee), 1) << c.amount;
    EXPECT_NEAR(balance("u-1001"), c.left, 1e-9) << c.amount;
  }
  // The fee comes beside the amount: the whole balance cannot be taken once a fee is due.
  EXPECT_EQ(Wallet::submitWithdrawChargeApplicationWithUserId("u-1001", "", 850.9, "bc-1").code, "BALANCE_NOT_ENOUGH");
}

}  // namespace
}  // namespace wallet_test
