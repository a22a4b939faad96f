#pragma once
// The reply of the withdrawal terms.

#include "net/ITBaseResponse.h"
#include "wallet/ITExchangeResult.h"

struct ITExchangeResponse : ITBaseResponse {
  ITExchangeResult result;

  static constexpr auto fields() {
    using T = ITExchangeResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
