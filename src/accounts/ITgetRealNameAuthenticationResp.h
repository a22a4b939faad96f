#pragma once
// The reply of the real-name record.

#include "accounts/ITRealNameInfoResult.h"
#include "net/ITBaseResponse.h"

struct ITgetRealNameAuthenticationResp : ITBaseResponse {
  ITRealNameInfoResult result;

  static constexpr auto fields() {
    using T = ITgetRealNameAuthenticationResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
