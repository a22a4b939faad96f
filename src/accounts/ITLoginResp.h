#pragma once
// The reply of the two login operations: the logged-in user. A plain value; any thread.

#include <tuple>

#include "accounts/ITUser.h"
#include "net/ITBaseResponse.h"

struct ITLoginResp : ITBaseResponse {
  ITUser result;

  static constexpr auto fields() {
    using T = ITLoginResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
