#include "DemoWallet.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DemoPart.h"
#include "DemoRandom.h"
#include "DemoRules.h"

namespace demo {

using Json = nlohmann::json;

namespace {

constexpr const char* kWalletSeed = R"({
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

// A seeded bill: its amount in fen, and when it was made: a wire time, or (date "") so many minutes before the seed,
// as the message that tells of it. Withdrawals lie in earlier months, so that none is of the month the demo starts in,
// and every top-up and withdrawal has settled long before it.
struct SeededBill {
  const char* id;
  const char* userId;
  Fen money;
  const char* type;
  const char* status;
  const char* sellerId;
  const char* date;
  long long minutesAgo = 0;
};
constexpr long long kMinutesADay = 24 * 60;
// The seeded users' statements. A lead of the salons' seed adds its 竞拍冻结 bill and holds its price out of these.
constexpr SeededBill kSeededBills[] = {
    // 林晓: 1,280.50.
    {"b-1", "u-1001", 107800, "Recharge", "achieve", "", "2024-05-02 09:12:00"},
    {"b-2", "u-1001", 20000, "alipay", "achieve", "", "", 80},  // "你的账户充值 200.00 元已到账"
    {"b-3", "u-1001", -5000, "SalonChargeback", "", "m-2001", "2024-05-10 14:00:00"},
    {"b-4", "u-1001", 5000, "Restitution", "", "m-2001", "2024-05-11 10:00:00"},
    {"b-5", "u-1001", -10000, "Withdraw", "achieve", "", "2024-05-18 16:45:00"},
    {"b-6", "u-1001", -100, "Poundage", "", "", "2024-05-18 16:45:00"},
    {"b-7", "u-1001", 8800, "WXPay", "achieve", "", "2024-05-20 12:00:00"},
    {"b-8", "u-1001", 2000, "Audience", "", "", "2024-05-21 21:10:00"},
    {"b-9", "u-1001", 500, "leaveEarly", "", "", "2024-05-22 22:00:00"},
    {"b-10", "u-1001", -950, "DeductionSystem", "", "", "2024-05-23 09:00:00"},
    // 周毅: 996.00, of which his five leads hold 940.00 and leave 56.00. A withdrawal the bank sent back: its debit
    // is the withdrawal made, its refund the failure.
    {"b-11", "u-1002", 5600, "Recharge", "achieve", "", "2024-05-12 08:00:00"},
    {"b-12", "u-1002", -3000, "Withdraw", "achieve", "", "2024-05-14 08:00:00"},
    {"b-13", "u-1002", 3000, "Withdraw", "failure", "", "2024-05-15 08:00:00"},
    {"b-14", "u-1002", 99000, "alipay", "achieve", "", "", 47 * kMinutesADay},
    {"b-15", "u-1002", -5000, "Withdraw", "achieve", "", "", 46 * kMinutesADay},  // "你的账户提现 50.00 元已到账"
    // 陈冉: 100.00, before the red packet the salons' seed pays him for rating the finished salon's speaker.
    {"b-16", "u-1003", 10000, "Recharge", "achieve", "", "", 30 * 60},  // "你的账户充值 100.00 元已到账"
    // 王嘉: 3,520.00.
    {"b-17", "u-1004", 200000, "Recharge", "achieve", "", "2024-04-28 10:00:00"},
    {"b-18", "u-1004", 102000, "WXPay", "achieve", "", "2024-05-08 19:30:00"},
    {"b-19", "u-1004", 50000, "alipay", "achieve", "", "", 2 * kMinutesADay},  // "你的账户充值 500.00 元已到账"
    // The world's audience, each with two leads on the city's salons.
    {"b-20", "u-1005", 52000, "Recharge", "achieve", "", "2024-06-03 20:00:00"},
    {"b-21", "u-1006", 48000, "Recharge", "achieve", "", "2024-06-04 12:30:00"},
    {"b-22", "u-1007", 98000, "Recharge", "achieve", "", "2024-06-05 09:15:00"},
    {"b-23", "u-1008", 71000, "Recharge", "achieve", "", "2024-06-06 18:40:00"},
    {"b-24", "u-1009", 70000, "Recharge", "achieve", "", "2024-06-07 21:05:00"},
    // The rival bidder: enough to answer every raise a walk can make.
    {"b-25", "u-1010", 10000000, "Recharge", "achieve", "", "2024-03-01 10:00:00"},
};

// A sum that is no amount reads as none, which every call refuses.
Fen sumOf(const Json& params, const char* key) { return money(params, key).value_or(0); }

// The user's balance, which the wire carries as a number of yuan and the wallet keeps in whole fen.
Fen balanceOf(const Json& user) { return fenOf(user.value("userBalance", 0.0)); }
void setBalance(Json& user, Fen amount) { user["userBalance"] = yuanNumber(amount); }

// The withdrawals of a month that cost no fee, and the fee rate (whole percent) of a user without terms of his own.
constexpr int kFreeWithdrawals = 3;
constexpr const char* kDefaultRate = "1";
constexpr const char* kBidHolds = "bidHolds";

// A bill keeps the time its movement was made.
void addBill(WorldStore& world, const std::string& userId, Fen money, const std::string& type,
             const std::string& status, const std::string& id, const std::string& date,
             const std::string& sellerId = "") {
  world.put("bills", "id",
            {{"id", id},
             {"userId", userId},
             {"money", yuanText(money)},
             {"type", type},
             {"status", status},
             {"sellerId", sellerId},
             {"date", date}});
}

// Moves `money` into (positive) or out of (negative) the user's balance, with its bill dated `date`.
void moveMoney(WorldStore& world, const std::string& userId, Fen money, const char* type, const std::string& date) {
  Json u = world.find("users", "userId", userId);
  if (!u.is_object()) return;
  setBalance(u, balanceOf(u) + money);
  world.put("users", "userId", u);
  addBill(world, userId, money, type, "", world.newId("b"), date);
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
// read as the page reads it (its leading whole number of percent), of the amount, to a tenth of a yuan. The page
// works it out in double precision from the amount it sends (two decimals) and shows it with "%0.1f"; the same sum
// rounds a fee that falls on half a tenth as the page did (5.00 yuan at 1 % costs 0.1, 15.00 costs 0.1 too), so
// that the fee kept is the one announced, in whole fen. A rate below 0 costs nothing: a fee never pays the user.
Fen withdrawalFee(int withdrawCount, const std::string& rate, Fen amount) {
  if (withdrawCount < kFreeWithdrawals) return 0;
  char shown[64];
  std::snprintf(shown, sizeof shown, "%0.1f", (yuanNumber(amount) / 100) * leadingWholeNumber(rate));
  return std::max<Fen>(0, fenOf(std::strtod(shown, nullptr)));
}

// Whether a provider's notice carries the signature of its fields with the key (DemoWallet.h). A field named twice
// reads two ways, so it signs nothing.
bool signedWith(const ApiRequest& notice, const std::string& key) {
  std::string text, sign;
  const std::string* last = nullptr;
  for (const auto& [name, value] : notice.fields) {
    if (last && *last == name) return false;
    last = &name;
    if (name == "sign") {
      sign = value;
    } else if (name != "sign_type") {
      if (!text.empty()) text += "&";
      text += name + "=" + value;
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (key.empty() || !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
                           reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &size)) {
    return false;
  }
  const std::string expected = lowerHex(std::string_view(reinterpret_cast<const char*>(digest), size));
  return sign.size() == expected.size() && CRYPTO_memcmp(sign.data(), expected.data(), expected.size()) == 0;
}

// What a provider is answered: it sends a notice again until it hears that the notice was taken.
ApiReply noticeTaken(bool taken) { return ApiReply::text(taken ? 200 : 400, "text/plain", taken ? "success" : "fail"); }

class Wallet : public DemoPart {
 public:
  Wallet(WorldStore& world, const std::string& noticeKey) : DemoPart(world), noticeKey_(noticeKey) {}

  void seed() override {
    seedRecords(kWalletSeed, {{"bankCards", "id"}, {"withdrawTerms", "userId"}});
    for (const SeededBill& b : kSeededBills) {
      const std::string date = *b.date ? b.date : nowPlus(-b.minutesAgo * 60);
      demo::addBill(world_, b.userId, b.money, b.type, b.status, b.id, date, b.sellerId);
    }
    // Each seeded user has what his statement adds up to.
    for (Json u : world_.records("users")) {
      Fen sum = 0;
      for (const SeededBill& b : kSeededBills) sum += u.value("userId", "") == b.userId ? b.money : 0;
      setBalance(u, sum);
      world_.put("users", "userId", u);
    }
  }
  void addRoutes(ApiServer& api) override;

 private:
  Json user(const std::string& userId) { return world_.find("users", "userId", userId); }
  void addBill(const std::string& userId, Fen money, const std::string& type, const std::string& status,
               const std::string& id) {
    demo::addBill(world_, userId, money, type, status, id, now());
  }

  ApiReply getMyBalance(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    return ApiReply::success({{"userId", u["userId"]}, {"userBalance", yuanNumber(balanceOf(u))}});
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
    const Fen money = sumOf(p, "money");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (money <= 0 || (type != "alipay" && type != "WXPay")) return refuse("PARAM_ERROR", "参数错误");
    std::string orderId = newId("co");
    // No bill yet: an order the user cancelled in the payment app would stay a pending top-up for ever. The bill
    // comes with the credit, once the provider said it was paid and the client confirmed it.
    world_.put("chargeOrders", "orderId",
               {{"orderId", orderId}, {"userId", userId}, {"fen", money}, {"type", type}, {"status", "accepted"}});
    return ApiReply::success(orderId);
  }
  // The caller's own charge order; null for an unknown one and for another's, which he is told of as unknown.
  Json ownOrder(const Json& p, const ApiRequest& request) {
    Json order = world_.find("chargeOrders", "orderId", text(p, "orderId"));
    return order.is_object() && order.value("userId", "") == callerId(request) ? order : Json();
  }
  ApiReply unificationPay(const Json& p, const ApiRequest& request) {
    Json order = ownOrder(p, request);
    if (!order.is_object()) return refuse("ORDER_NOT_EXIST", "订单不存在");
    if (number(p, "price", -1) != order.value("fen", Fen{0})) return refuse("PRICE_ERROR", "金额不符");
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // WeChat's notice names the order by its prepay order.
    const std::string prepayId = "wx" + order["orderId"].get<std::string>();
    order["prepayId"] = prepayId;
    world_.put("chargeOrders", "orderId", order);
    return ApiReply::success({{"returnCode", "SUCCESS"},
                              {"returnMsg", "OK"},
                              {"appid", "wxdemo0000000000"},
                              {"partnerid", "1900000109"},
                              {"prepayid", prepayId},
                              {"noncestr", newId("demo")},
                              {"timestamp", std::to_string(seconds.count())},
                              {"packages", "Sign=WXPay"},
                              {"sign", "DEMOSIGN"}});
  }
  // A provider's word that the order was paid, once its notice is signed and names it rightly: the paid order waits
  // for the client's confirmation. An order already paid or credited stays as it is.
  ApiReply takePayment(const ApiRequest& notice, const Json& order, const char* type) {
    if (!signedWith(notice, noticeKey_) || !order.is_object() || order.value("type", "") != type) {
      return noticeTaken(false);
    }
    if (order.value("status", "") == "accepted") {
      Json paid = order;
      paid["status"] = "paid";
      world_.put("chargeOrders", "orderId", paid);
    }
    return noticeTaken(true);
  }
  ApiReply alipayNotice(const ApiRequest& notice) {
    const std::string status = notice.field("trade_status");
    Json order = world_.find("chargeOrders", "orderId", notice.field("out_trade_no"));
    // The client wrote the amount into the order text it signed: what was paid must be what the order credits.
    const auto paid = yuanToFen(notice.field("total_fee"));
    if (status != "TRADE_SUCCESS" || !order.is_object() || !paid || *paid != order.value("fen", Fen{0})) {
      return noticeTaken(false);
    }
    return takePayment(notice, order, "alipay");
  }
  ApiReply weChatNotice(const ApiRequest& notice) {
    const std::string prepayId = notice.field("prepay_id");
    if (notice.field("result_code") != "SUCCESS" || prepayId.empty()) return noticeTaken(false);
    return takePayment(notice, world_.find("chargeOrders", "prepayId", prepayId), "WXPay");
  }
  ApiReply changeChargeApplicationStatus(const Json& p, const ApiRequest& request) {
    Json order = ownOrder(p, request);
    if (!order.is_object()) return refuse("ORDER_NOT_EXIST", "订单不存在");
    const std::string status = order.value("status", "");
    // Only the provider's signed notice says the money came: a client back from the payment app before it paid
    // confirms an order that may never be paid.
    const bool credits = status == "paid" || (status == "accepted" && !rules::on(rules::Rule::CreditAfterNotice));
    if (status != "achieve" && !credits) return refuse("ORDER_NOT_PAID", "订单尚未支付");
    if (credits) {
      order["status"] = "achieve";
      world_.put("chargeOrders", "orderId", order);
      Json u = user(order["userId"].get<std::string>());
      setBalance(u, balanceOf(u) + order.value("fen", Fen{0}));
      world_.put("users", "userId", u);
      addBill(order["userId"].get<std::string>(), order.value("fen", Fen{0}), "Recharge", "achieve",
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
    const Fen money = sumOf(p, "money");
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json card = world_.find("bankCards", "id", text(p, "bankCardId"));
    if (!card.is_object() || card["userId"] != u["userId"]) return refuse("BANKCARD_NOT_EXIST", "银行卡不存在");
    if (money <= 0) return refuse("PARAM_ERROR", "参数错误");
    const std::string userId = u["userId"].get<std::string>();
    // The amount leaves the balance (what leading bids hold is not in it); the fee the page announced is taken out
    // of it, and the rest is paid to the card, so that the whole balance can be withdrawn.
    if (money > balanceOf(u)) return refuse("BALANCE_NOT_ENOUGH", "余额不足");
    const Fen fee = withdrawalFee(withdrawalsThisMonth(world_, userId), rateOf(userId), money);
    if (fee >= money) return refuse("WITHDRAW_LESS_THAN_FEE", "提现金额不够支付手续费");
    setBalance(u, balanceOf(u) - money);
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

  const std::string noticeKey_;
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
  // The providers' notices: anyone may post one, and only the providers' signature makes it count.
  auto self = std::static_pointer_cast<Wallet>(shared_from_this());
  api.onPath("/alipay.do", kAnyone, [self](const ApiRequest& notice) {
    std::lock_guard lock(self->world_.callMutex());
    return self->alipayNotice(notice);
  });
  api.onPath("/wxpay.do", kAnyone, [self](const ApiRequest& notice) {
    std::lock_guard lock(self->world_.callMutex());
    return self->weChatNotice(notice);
  });
}

}  // namespace

void addWalletService(ApiServer& api, WorldStore& world, const std::string& noticeKey) {
  addPart<Wallet>(api, world, noticeKey);
}

bool canHoldBid(const WorldStore& world, const std::string& inviteId, const std::string& userId, Fen price) {
  const Json bidder = world.find("users", "userId", userId);
  if (!bidder.is_object()) return false;
  const Json hold = world.find(kBidHolds, "inviteId", inviteId);
  const Fen ownHold = hold.is_object() && hold.value("userId", "") == userId ? hold.value("fen", Fen{0}) : 0;
  return balanceOf(bidder) + ownHold >= price;
}

void holdBid(WorldStore& world, const std::string& inviteId, const std::string& userId, Fen price,
             const std::string& date) {
  const Json hold = world.find(kBidHolds, "inviteId", inviteId);
  Fen held = 0;
  if (hold.is_object() && hold.value("userId", "") == userId) {
    held = hold.value("fen", Fen{0});
  } else {
    releaseBid(world, inviteId);
  }
  if (price != held) moveMoney(world, userId, held - price, "SalonChargeback", date);
  world.put(kBidHolds, "inviteId", {{"inviteId", inviteId}, {"userId", userId}, {"fen", price}});
}

void releaseBid(WorldStore& world, const std::string& inviteId) {
  const Json hold = world.find(kBidHolds, "inviteId", inviteId);
  if (!hold.is_object()) return;
  world.remove(kBidHolds, "inviteId", inviteId);
  moveMoney(world, hold.value("userId", ""), hold.value("fen", Fen{0}), "Restitution", now());
}

Fen payAudienceShare(WorldStore& world, const std::string& inviteId, const std::string& userId, Fen share,
                     const std::string& date) {
  Json hold = world.find(kBidHolds, "inviteId", inviteId);
  if (!hold.is_object()) return 0;
  const Fen paid = std::min(share, hold.value("fen", Fen{0}));
  if (paid <= 0) return 0;
  hold["fen"] = hold.value("fen", Fen{0}) - paid;
  world.put(kBidHolds, "inviteId", hold);
  moveMoney(world, userId, paid, "Audience", date);
  return paid;
}

}  // namespace demo
