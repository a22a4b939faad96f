#include "wallet/ITBalanceOperationService.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "core/ITServiceCall.h"
#include "net/ITBaseModel.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::put;

using Json = nlohmann::json;
using Text = ITBalanceOperationService::Text;

constexpr const char* kBalanceService = "balanceOperationService";

std::string yuan(double money) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", money);
  return text;
}

}  // namespace

ITWalletResponse ITBalanceOperationService::getMyBalanceWithUserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITWalletResponse>(kBalanceService, "getMyBalance", p);
}

ITWalletListResponse ITBalanceOperationService::getUserBalanceOperationListWithUserId(const Text& userId,
                                                                                      int32_t pageSize,
                                                                                      int32_t pageNo) {
  Json p = Json::object();
  put(p, "userId", userId);
  p["pageNo"] = std::to_string(pageNo);
  p["pageSize"] = std::to_string(pageSize);
  return call<ITWalletListResponse>(kBalanceService, "getUserBalanceOperationList", p);
}

ITBaseResultResp ITBalanceOperationService::submitChargeApplicationWithSellerId(const Text& sellerId, double money,
                                                                                const Text& type, const Text& userId) {
  Json p = Json::object();
  put(p, "sellerId", sellerId);
  p["money"] = yuan(money);
  put(p, "type", type);
  put(p, "userId", userId);
  return call<ITBaseResultResp>(kBalanceService, "submitChargeApplication", p);
}

ITWeiXinBeforehandPayResponse ITBalanceOperationService::unificationPayWithOrderId(const Text& orderId, int32_t price) {
  Json p = Json::object();
  put(p, "orderId", orderId);
  p["price"] = std::to_string(price);
  return call<ITWeiXinBeforehandPayResponse>("tencentPayService", "unificationPay", p);
}

ITBaseResultResp ITBalanceOperationService::changeChargeApplicationStatusWithOrderId(const Text& orderId) {
  Json p = Json::object();
  put(p, "orderId", orderId);
  return call<ITBaseResultResp>(kBalanceService, "changeChargeApplicationStatus", p);
}

ITBaseResultResp ITBalanceOperationService::changeUserBankCardWithuserId(const Text& userId, const Text& bankCardId,
                                                                         const Text& cardName, const Text& bankName,
                                                                         const Text& bankCardNumber,
                                                                         const Text& branchName, const Text& bankType) {
  Json p = Json::object();
  put(p, "bankCardId", bankCardId);
  put(p, "userId", userId);
  put(p, "cardName", cardName);
  put(p, "bankName", bankName);
  put(p, "bankCardNumber", bankCardNumber);
  put(p, "branchName", branchName);
  put(p, "bankType", bankType);
  return call<ITBaseResultResp>(kBalanceService, "changeUserBankCard", p);
}

ITBankCardResponse ITBalanceOperationService::getUserBankCardListWithuserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITBankCardResponse>(kBalanceService, "getUserBankCardList", p);
}

ITBaseResultResp ITBalanceOperationService::submitWithdrawChargeApplicationWithUserId(const Text& userId,
                                                                                      const Text& sellerId,
                                                                                      double money,
                                                                                      const Text& bankCardId) {
  Json p = Json::object();
  put(p, "sellerId", sellerId);
  put(p, "userId", userId);
  p["money"] = yuan(money);
  put(p, "bankCardId", bankCardId);
  return call<ITBaseResultResp>(kBalanceService, "submitWithdrawChargeApplication", p);
}

ITWithdrawDepositResponse ITBalanceOperationService::getDefaultBankCardWithuserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITWithdrawDepositResponse>(kBalanceService, "getDefaultBankCard", p);
}

ITExchangeResponse ITBalanceOperationService::getInterestWithuserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITExchangeResponse>(kBalanceService, "getInterest", p);
}

ITBaseResponse ITBalanceOperationService::deleteUserBankCard(const Text& cardId, const Text& userId) {
  Json p = Json::object();
  put(p, "id", cardId);
  put(p, "userId", userId);
  return call<ITBaseResponse>(kBalanceService, "deleteUserBankCard", p);
}
