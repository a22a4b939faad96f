#include "DemoWallet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DemoPart.h"

namespace demo {

using Json = nlohmann::json;

namespace {

constexpr const char* kWalletSeed = R"({
  "bills": [
    {"id": "b-1", "userId": "u-1001", "money": "1000.00", "type": "Recharge", "status": "achieve", "sellerId": "",
     "date": "2024-05-02 09:12:00"},
    {"id": "b-2", "userId": "u-1001", "money": "200.00", "type": "alipay", "status": "achieve", "sellerId": "",
     "date": "2024-05-06 20:31:00"},
    {"id": "b-3", "userId": "u-1001", "money": "-50.00", "type": "SalonChargeback", "status": "", "sellerId": "m-2001",
     "date": "2024-05-10 14:00:00"},
    {"id": "b-4", "userId": "u-1001", "money": "50.00", "type": "Restitution", "status": "", "sellerId": "m-2001",
     "date": "2024-05-11 10:00:00"},
    {"id": "b-5", "userId": "u-1001", "money": "-100.00", "type": "Withdraw", "status": "accepted", "sellerId": "",
     "date": "2024-05-18 16:45:00"},
    {"id": "b-6", "userId": "u-1001", "money": "-1.00", "type": "Poundage", "status": "", "sellerId": "",
     "date": "2024-05-18 16:45:00"},
    {"id": "b-7", "userId": "u-1001", "money": "88.00", "type": "WXPay", "status": "achieve", "sellerId": "",
     "date": "2024-05-20 12:00:00"},
    {"id": "b-8", "userId": "u-1001", "money": "20.00", "type": "Audience", "status": "", "sellerId": "",
     "date": "2024-05-21 21:10:00"},
    {"id": "b-9", "userId": "u-1001", "money": "5.00", "type": "leaveEarly", "status": "", "sellerId": "",
     "date": "2024-05-22 22:00:00"},
    {"id": "b-10", "userId": "u-1001", "money": "-9.50", "type": "DeductionSystem", "status": "", "sellerId": "",
     "date": "2024-05-23 09:00:00"},
    {"id": "b-11", "userId": "u-1002", "money": "56.00", "type": "Recharge", "status": "achieve", "sellerId": "",
     "date": "2024-05-12 08:00:00"},
    {"id": "b-12", "userId": "u-1002", "money": "30.00", "type": "Withdraw", "status": "failure", "sellerId": "",
     "date": "2024-05-15 08:00:00"}
  ],
  "bankCards": [
    {"id": "bc-1", "userId": "u-1001", "cardName": "林晓", "bankName": "招商银行", "bankCardNumber": "6225880112345678",
     "branchName": "北京朝阳支行", "bankType": "CMB", "isDefault": true},
    {"id": "bc-2", "userId": "u-1001", "cardName": "林晓", "bankName": "中国工商银行",
     "bankCardNumber": "6222020200112233445", "branchName": "北京建国门支行", "bankType": "ICBC", "isDefault": false},
    {"id": "bc-3", "userId": "u-1004", "cardName": "王嘉", "bankName": "中国建设银行",
     "bankCardNumber": "6217000010012345678", "branchName": "深圳南山支行", "bankType": "CCB", "isDefault": true}
  ],
  "withdrawTerms": [
    {"userId": "u-1001", "exchangeRate": "1"},
    {"userId": "u-1004", "exchangeRate": "1"}
  ]
})";

// A sum that is no amount reads as none, which every call refuses.
double amount(const Json& params, const char* key) { return money(params, key).value_or(0); }

std::string yuan(double money) {
  char out[64];
  std::snprintf(out, sizeof out, "%.2f", money);
  return out;
}

// The withdrawals of a month that cost no fee, and the fee rate (whole percent) of a user without terms of his own.
constexpr int kFreeWithdrawals = 3;
constexpr const char* kDefaultRate = "1";
constexpr const char* kBidHolds = "bidHolds";

// Each call's bill keeps the time it was made.
void addBill(WorldStore& world, const std::string& userId, double money, const std::string& type,
             const std::string& status, const std::string& id) {
  world.put("bills", "id",
            {{"id", id},
             {"userId", userId},
             {"money", yuan(money)},
             {"type", type},
             {"status", status},
             {"sellerId", ""},
             {"date", now()}});
}

// Moves `money` into (positive) or out of (negative) the user's balance, with its bill.
void moveMoney(WorldStore& world, const std::string& userId, double money, const char* type) {
  Json u = world.find("users", "userId", userId);
  if (!u.is_object()) return;
  u["userBalance"] = u.value("userBalance", 0.0) + money;
  world.put("users", "userId", u);
  addBill(world, userId, money, type, "", world.newId("b"));
}

// The user's withdrawals of this month (China time), as his statement shows them: every one the service did not
// turn down. A month's count starts afresh with the month, whatever the statement holds from earlier ones.
int withdrawalsThisMonth(const WorldStore& world, const std::string& userId) {
  const std::string month = now().substr(0, 8);  // "yyyy-MM-"
  int count = 0;
  for (const auto& bill : world.records("bills")) {
    if (bill.value("userId", "") == userId && bill.value("type", "") == "Withdraw" &&
        bill.value("status", "") != "failure" && bill.value("date", "").rfind(month, 0) == 0) {
      ++count;
    }
  }
  return count;
}

// The fee of a withdrawal once the month's free ones are used, as the withdrawal page shows it: the rate's text
// read as the page reads it (its leading whole number of percent), of the amount, to a tenth of a yuan. A rate
// below 0 costs nothing: a fee never pays the user.
double withdrawalFee(int withdrawCount, const std::string& rate, double money) {
  if (withdrawCount < kFreeWithdrawals) return 0;
  char shown[64];
  std::snprintf(shown, sizeof shown, "%0.1f", (money / 100) * leadingWholeNumber(rate));
  return std::max(0.0, std::atof(shown));
}

class Wallet : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void seed() override {
    seedRecords(kWalletSeed, {{"bills", "id"}, {"bankCards", "id"}, {"withdrawTerms", "userId"}});
  }
  void addRoutes(ApiServer& api) override;

 private:
  Json user(const std::string& userId) { return world_.find("users", "userId", userId); }
  void addBill(const std::string& userId, double money, const std::string& type, const std::string& status,
               const std::string& id) {
    demo::addBill(world_, userId, money, type, status, id);
  }

  ApiReply getMyBalance(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    return ApiReply::success({{"userId", u["userId"]}, {"userBalance", u.value("userBalance", 0.0)}});
  }
  ApiReply getUserBalanceOperationList(const Json& p, const ApiRequest&) {
    std::vector<Json> bills;
    for (const auto& bill : world_.records("bills")) {
      if (bill.value("userId", "") == text(p, "userId")) bills.push_back(bill);
    }
    std::stable_sort(bills.begin(), bills.end(),
                     [](const Json& a, const Json& b) { return a.value("date", "") > b.value("date", ""); });
    return ApiReply::success(page(bills, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply submitChargeApplication(const Json& p, const ApiRequest&) {
    std::string userId = text(p, "userId"), type = text(p, "type");
    double money = amount(p, "money");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (money <= 0 || (type != "alipay" && type != "WXPay")) return refuse("PARAM_ERROR", "参数错误");
    std::string orderId = newId("co");
    // No bill yet: the demo hears of no payment but the client's confirmation, so an order the user cancelled in
    // the payment app would stay a pending top-up for ever. The bill comes with the confirmed credit.
    world_.put("chargeOrders", "orderId",
               {{"orderId", orderId}, {"userId", userId}, {"money", money}, {"type", type}, {"status", "accepted"}});
    return ApiReply::success(orderId);
  }
  ApiReply unificationPay(const Json& p, const ApiRequest&) {
    Json order = world_.find("chargeOrders", "orderId", text(p, "orderId"));
    if (!order.is_object()) return refuse("ORDER_NOT_EXIST", "订单不存在");
    long fen = std::lround(order.value("money", 0.0) * 100);
    if (number(p, "price", -1) != fen) return refuse("PRICE_ERROR", "金额不符");
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return ApiReply::success({{"returnCode", "SUCCESS"},
                              {"returnMsg", "OK"},
                              {"appid", "wxdemo0000000000"},
                              {"partnerid", "1900000109"},
                              {"prepayid", "wx" + order["orderId"].get<std::string>()},
                              {"noncestr", newId("demo")},
                              {"timestamp", std::to_string(seconds.count())},
                              {"packages", "Sign=WXPay"},
                              {"sign", "DEMOSIGN"}});
  }
  ApiReply changeChargeApplicationStatus(const Json& p, const ApiRequest&) {
    Json order = world_.find("chargeOrders", "orderId", text(p, "orderId"));
    if (!order.is_object()) return refuse("ORDER_NOT_EXIST", "订单不存在");
    if (order.value("status", "") != "achieve") {
      order["status"] = "achieve";
      world_.put("chargeOrders", "orderId", order);
      Json u = user(order["userId"].get<std::string>());
      u["userBalance"] = u.value("userBalance", 0.0) + order.value("money", 0.0);
      world_.put("users", "userId", u);
      addBill(order["userId"].get<std::string>(), order.value("money", 0.0), "Recharge", "achieve",
              order["orderId"].get<std::string>());
    }
    return ApiReply::success("SUCCESS");
  }
  ApiReply changeUserBankCard(const Json& p, const ApiRequest&) {
    std::string userId = text(p, "userId");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (text(p, "bankCardNumber").empty() || text(p, "cardName").empty()) return refuse("PARAM_ERROR", "参数错误");
    if (!text(p, "bankCardId").empty()) {
      Json card = world_.find("bankCards", "id", text(p, "bankCardId"));
      if (!card.is_object() || card.value("userId", "") != userId) return refuse("BANKCARD_NOT_EXIST", "银行卡不存在");
    }
    std::string id = text(p, "bankCardId").empty() ? newId("bc") : text(p, "bankCardId");
    bool first = true;
    for (const auto& card : world_.records("bankCards")) first = first && card.value("userId", "") != userId;
    world_.put("bankCards", "id",
               {{"id", id},
                {"userId", userId},
                {"cardName", text(p, "cardName")},
                {"bankName", text(p, "bankName")},
                {"bankCardNumber", text(p, "bankCardNumber")},
                {"branchName", text(p, "branchName")},
                {"bankType", text(p, "bankType")},
                {"isDefault", first}});
    return ApiReply::success("SUCCESS");
  }
  std::vector<Json> cardsOf(const std::string& userId) {
    std::vector<Json> cards;
    for (const auto& card : world_.records("bankCards")) {
      if (card.value("userId", "") == userId) cards.push_back(card);
    }
    return cards;
  }
  ApiReply getUserBankCardList(const Json& p, const ApiRequest&) {
    auto cards = cardsOf(text(p, "userId"));
    return ApiReply::success(page(cards, std::max<int>(20, static_cast<int>(cards.size())), 1));
  }
  // The user's fee rate as its text (a whole percent).
  std::string rateOf(const std::string& userId) {
    const Json terms = world_.find("withdrawTerms", "userId", userId);
    return terms.is_object() ? text(terms, "exchangeRate") : kDefaultRate;
  }
  ApiReply submitWithdrawChargeApplication(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    double money = amount(p, "money");
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json card = world_.find("bankCards", "id", text(p, "bankCardId"));
    if (!card.is_object() || card["userId"] != u["userId"]) return refuse("BANKCARD_NOT_EXIST", "银行卡不存在");
    if (money <= 0) return refuse("PARAM_ERROR", "参数错误");
    const std::string userId = u["userId"].get<std::string>();
    // The amount leaves the balance (what leading bids hold is not in it); the fee the page announced is taken out
    // of it, and the rest is paid to the card, so that the whole balance can be withdrawn.
    if (money > u.value("userBalance", 0.0)) return refuse("BALANCE_NOT_ENOUGH", "余额不足");
    const double fee = withdrawalFee(withdrawalsThisMonth(world_, userId), rateOf(userId), money);
    if (fee >= money) return refuse("WITHDRAW_LESS_THAN_FEE", "提现金额不够支付手续费");
    u["userBalance"] = u.value("userBalance", 0.0) - money;
    world_.put("users", "userId", u);
    addBill(userId, -(money - fee), "Withdraw", "accepted", newId("b"));
    if (fee > 0) addBill(userId, -fee, "Poundage", "", newId("b"));
    return ApiReply::success("SUCCESS");
  }
  ApiReply getDefaultBankCard(const Json& p, const ApiRequest&) {
    auto cards = cardsOf(text(p, "userId"));
    if (cards.empty()) return ok();
    auto it = std::find_if(cards.begin(), cards.end(), [](const Json& c) { return c.value("isDefault", false); });
    return ApiReply::success(it != cards.end() ? *it : cards.front());
  }
  ApiReply getInterest(const Json& p, const ApiRequest&) {
    const std::string userId = text(p, "userId");
    return ApiReply::success(
        {{"withdrawCount", withdrawalsThisMonth(world_, userId)}, {"exchangeRate", rateOf(userId)}});
  }
  ApiReply deleteUserBankCard(const Json& p, const ApiRequest&) {
    Json card = world_.find("bankCards", "id", text(p, "id"));
    if (!card.is_object() || card.value("userId", "") != text(p, "userId")) {
      return refuse("BANKCARD_NOT_EXIST", "银行卡不存在");
    }
    world_.remove("bankCards", "id", text(p, "id"));
    return ok();
  }
};

void Wallet::addRoutes(ApiServer& api) {
  const char* balance = "balanceOperationService";
  route(api, balance, "getMyBalance", &Wallet::getMyBalance, actsAs("userId"));
  route(api, balance, "getUserBalanceOperationList", &Wallet::getUserBalanceOperationList, actsAs("userId"));
  route(api, balance, "submitChargeApplication", &Wallet::submitChargeApplication, actsAs("userId"));
  route(api, "tencentPayService", "unificationPay", &Wallet::unificationPay, kLoggedIn);
  route(api, balance, "changeChargeApplicationStatus", &Wallet::changeChargeApplicationStatus, kLoggedIn);
  route(api, balance, "changeUserBankCard", &Wallet::changeUserBankCard, actsAs("userId"));
  route(api, balance, "getUserBankCardList", &Wallet::getUserBankCardList, actsAs("userId"));
  route(api, balance, "submitWithdrawChargeApplication", &Wallet::submitWithdrawChargeApplication, actsAs("userId"));
  route(api, balance, "getDefaultBankCard", &Wallet::getDefaultBankCard, actsAs("userId"));
  route(api, balance, "getInterest", &Wallet::getInterest, actsAs("userId"));
  route(api, balance, "deleteUserBankCard", &Wallet::deleteUserBankCard, actsAs("userId"));
}

}  // namespace

void addWalletService(ApiServer& api, WorldStore& world) { addPart<Wallet>(api, world); }

bool canHoldBid(const WorldStore& world, const std::string& inviteId, const std::string& userId, double price) {
  const Json bidder = world.find("users", "userId", userId);
  if (!bidder.is_object()) return false;
  const Json hold = world.find(kBidHolds, "inviteId", inviteId);
  const double ownHold = hold.is_object() && hold.value("userId", "") == userId ? hold.value("money", 0.0) : 0;
  return bidder.value("userBalance", 0.0) + ownHold >= price;
}

void holdBid(WorldStore& world, const std::string& inviteId, const std::string& userId, double price) {
  const Json hold = world.find(kBidHolds, "inviteId", inviteId);
  double held = 0;
  if (hold.is_object() && hold.value("userId", "") == userId) {
    held = hold.value("money", 0.0);
  } else {
    releaseBid(world, inviteId);
  }
  if (price != held) moveMoney(world, userId, held - price, "SalonChargeback");
  seedBidHold(world, inviteId, userId, price);
}

void releaseBid(WorldStore& world, const std::string& inviteId) {
  const Json hold = world.find(kBidHolds, "inviteId", inviteId);
  if (!hold.is_object()) return;
  world.remove(kBidHolds, "inviteId", inviteId);
  moveMoney(world, hold.value("userId", ""), hold.value("money", 0.0), "Restitution");
}

void seedBidHold(WorldStore& world, const std::string& inviteId, const std::string& userId, double price) {
  world.put(kBidHolds, "inviteId", {{"inviteId", inviteId}, {"userId", userId}, {"money", price}});
}

}  // namespace demo
