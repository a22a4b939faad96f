#pragma once
// The reply of the bank-card list.

#include "net/ITBaseResponse.h"
#include "wallet/ITBankCardResult.h"

struct ITBankCardResponse : ITBaseResponse {
  ITBankCardResult result;

  static constexpr auto fields() {
    using T = ITBankCardResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
