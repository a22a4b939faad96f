#pragma once
// The reply of the default bank card, the one a withdrawal goes to unless the user picks another.

#include "net/ITBaseResponse.h"
#include "wallet/ITBankCard.h"

struct ITWithdrawDepositResponse : ITBaseResponse {
  ITBankCard result;

  static constexpr auto fields() {
    using T = ITWithdrawDepositResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
