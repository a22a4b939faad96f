/*
 * Each wallet operation becomes one call of the shared service-call helper, which is given a
 * service name, an operation name and key–value pairs built from the operation's arguments. Every
 * operation except the prepay one goes to the balance service. The prepay one names the payment
 * service directly. Numbers join the pairs only after passing through decimal or yuan, so the key
 * names and value forms are set here, while sending and reading the reply stay in the helper.
 */
#include "wallet/ITBalanceOperationService.h"

#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::decimal;
using ITServiceCall::yuan;

// All operations except unificationPayWithOrderId use this name, so changing it moves them all at
// once.
constexpr const char* kBalanceService = "balanceOperationService";

}  // namespace

ITWalletResponse ITBalanceOperationService::getMyBalanceWithUserId(const Text& userId) {
  return call<ITWalletResponse>(kBalanceService, "getMyBalance", {{"userId", userId}});
}

// The parameters come as pageSize then pageNo, while the request lists pageNo first; each value is
// bound by its key, so only the callers' argument order matters.
ITWalletListResponse ITBalanceOperationService::getUserBalanceOperationListWithUserId(const Text& userId,
                                                                                      int32_t pageSize,
                                                                                      int32_t pageNo) {
  return call<ITWalletListResponse>(kBalanceService, "getUserBalanceOperationList",
                                    {{"userId", userId}, {"pageNo", decimal(pageNo)}, {"pageSize", decimal(pageSize)}});
}

// money goes through yuan, unlike the prepay price below, which goes through decimal; the order id
// this call returns is the kind of id the two order calls below take.
ITBaseResultResp ITBalanceOperationService::submitChargeApplicationWithSellerId(const Text& sellerId, double money,
                                                                                const Text& type, const Text& userId) {
  return call<ITBaseResultResp>(kBalanceService, "submitChargeApplication",
                                {{"sellerId", sellerId}, {"money", yuan(money)}, {"type", type}, {"userId", userId}});
}

// This is the one call outside the balance service; a caller holding yuan must convert first, so
// 12.5 yuan is passed as 1250.
ITWeiXinBeforehandPayResponse ITBalanceOperationService::unificationPayWithOrderId(const Text& orderId, int32_t price) {
  return call<ITWeiXinBeforehandPayResponse>("tencentPayService", "unificationPay",
                                             {{"orderId", orderId}, {"price", decimal(price)}});
}

ITBaseResultResp ITBalanceOperationService::changeChargeApplicationStatusWithOrderId(const Text& orderId) {
  return call<ITBaseResultResp>(kBalanceService, "changeChargeApplicationStatus", {{"orderId", orderId}});
}

// Card fields go under the keys ITBankCard's table reads back, with two exceptions: the card's id
// is sent as bankCardId although the table reads it from id, and bankType has no field there.
ITBaseResultResp ITBalanceOperationService::changeUserBankCardWithuserId(const Text& userId, const Text& bankCardId,
                                                                         const Text& cardName, const Text& bankName,
                                                                         const Text& bankCardNumber,
                                                                         const Text& branchName, const Text& bankType) {
  return call<ITBaseResultResp>(kBalanceService, "changeUserBankCard",
                                {{"bankCardId", bankCardId},
                                 {"userId", userId},
                                 {"cardName", cardName},
                                 {"bankName", bankName},
                                 {"bankCardNumber", bankCardNumber},
                                 {"branchName", branchName},
                                 {"bankType", bankType}});
}

ITBankCardResponse ITBalanceOperationService::getUserBankCardListWithuserId(const Text& userId) {
  return call<ITBankCardResponse>(kBalanceService, "getUserBankCardList", {{"userId", userId}});
}

// userId and sellerId come in the opposite order from submitChargeApplicationWithSellerId, and
// money again goes through yuan.
ITBaseResultResp ITBalanceOperationService::submitWithdrawChargeApplicationWithUserId(const Text& userId,
                                                                                      const Text& sellerId,
                                                                                      double money,
                                                                                      const Text& bankCardId) {
  return call<ITBaseResultResp>(
      kBalanceService, "submitWithdrawChargeApplication",
      {{"sellerId", sellerId}, {"userId", userId}, {"money", yuan(money)}, {"bankCardId", bankCardId}});
}

ITWithdrawDepositResponse ITBalanceOperationService::getDefaultBankCardWithuserId(const Text& userId) {
  return call<ITWithdrawDepositResponse>(kBalanceService, "getDefaultBankCard", {{"userId", userId}});
}

ITExchangeResponse ITBalanceOperationService::getInterestWithuserId(const Text& userId) {
  return call<ITExchangeResponse>(kBalanceService, "getInterest", {{"userId", userId}});
}

// The card id is sent under id, the key ITBankCard's table maps to cardId.
ITBaseResponse ITBalanceOperationService::deleteUserBankCard(const Text& cardId, const Text& userId) {
  return call<ITBaseResponse>(kBalanceService, "deleteUserBankCard", {{"id", cardId}, {"userId", userId}});
}
