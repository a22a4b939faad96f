#pragma once
// The wallet's server calls: balance, bills, charge orders and their confirmation, the WeChat prepay order,
// withdrawals and their terms, bank cards. Stateless; each operation blocks for one exchange, so it runs only inside
// an executor task. A text argument that is nothing leaves its key out of the request. Amounts travel as yuan with
// two decimals, except the prepay price, which is whole fen.

#include <cstdint>

#include "core/ITText.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"
#include "wallet/ITBankCardResponse.h"
#include "wallet/ITExchangeResponse.h"
#include "wallet/ITWalletListResponse.h"
#include "wallet/ITWalletResponse.h"
#include "wallet/ITWeiXinBeforehandPayResponse.h"
#include "wallet/ITWithdrawDepositResponse.h"

class ITBalanceOperationService {
 public:
  static ITWalletResponse getMyBalanceWithUserId(const Text& userId);
  static ITWalletListResponse getUserBalanceOperationListWithUserId(const Text& userId, int32_t pageSize,
                                                                    int32_t pageNo);
  // money in yuan; type "alipay" or "WXPay". The reply's result is the new order id.
  static ITBaseResultResp submitChargeApplicationWithSellerId(const Text& sellerId, double money, const Text& type,
                                                              const Text& userId);
  // price in whole fen.
  static ITWeiXinBeforehandPayResponse unificationPayWithOrderId(const Text& orderId, int32_t price);
  static ITBaseResultResp changeChargeApplicationStatusWithOrderId(const Text& orderId);
  static ITBaseResultResp changeUserBankCardWithuserId(const Text& userId, const Text& bankCardId, const Text& cardName,
                                                       const Text& bankName, const Text& bankCardNumber,
                                                       const Text& branchName, const Text& bankType);
  static ITBankCardResponse getUserBankCardListWithuserId(const Text& userId);
  // money in yuan.
  static ITBaseResultResp submitWithdrawChargeApplicationWithUserId(const Text& userId, const Text& sellerId,
                                                                    double money, const Text& bankCardId);
  static ITWithdrawDepositResponse getDefaultBankCardWithuserId(const Text& userId);
  static ITExchangeResponse getInterestWithuserId(const Text& userId);
  static ITBaseResponse deleteUserBankCard(const Text& cardId, const Text& userId);
};
