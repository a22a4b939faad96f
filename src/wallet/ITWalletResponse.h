#pragma once
// The reply of the balance: a user record whose `userBalance` holds the balance in yuan.

#include "accounts/ITUser.h"
#include "net/ITBaseResponse.h"

struct ITWalletResponse : ITBaseResponse {
  ITUser result;

  static constexpr auto fields() {
    using T = ITWalletResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
