#pragma once
// The reply of the WeChat prepay call.

#include "net/ITBaseResponse.h"
#include "wallet/ITWeiXinBeforehandPay.h"

struct ITWeiXinBeforehandPayResponse : ITBaseResponse {
  ITWeiXinBeforehandPay result;

  static constexpr auto fields() {
    using T = ITWeiXinBeforehandPayResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
