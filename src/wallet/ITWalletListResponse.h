#pragma once
// The reply of the bill list.

#include "net/ITBaseResponse.h"
#include "wallet/ITWalletListResult.h"

struct ITWalletListResponse : ITBaseResponse {
  ITWalletListResult result;

  static constexpr auto fields() {
    using T = ITWalletListResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
