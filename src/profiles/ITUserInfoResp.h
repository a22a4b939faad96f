#pragma once
// The reply of a user's home page: the user and whether the viewer may see the whole profile. Plain values; any
// thread.

#include <tuple>

#include "accounts/ITUser.h"
#include "net/ITBaseResponse.h"

struct ITUserInfoResult : ITBaseModel {
  ITUser user;
  bool isPass = false;

  static constexpr auto fields() {
    using T = ITUserInfoResult;
    return std::tuple{field("user", &T::user), field("isPass", &T::isPass)};
  }
};

struct ITUserInfoResp : ITBaseResponse {
  ITUserInfoResult result;

  static constexpr auto fields() {
    using T = ITUserInfoResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
