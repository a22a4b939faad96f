#pragma once
// The reply of the people searches: one page of users. Plain values; any thread.

#include <tuple>
#include <vector>

#include "accounts/ITUser.h"
#include "net/ITBaseResponse.h"
#include "net/ITPageModel.h"

struct ITSeePeopleResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<ITUser> list;

  static constexpr auto fields() {
    using T = ITSeePeopleResult;
    return std::tuple{field("pageModel", &T::pageModel), field("list", &T::list)};
  }
};

struct ITSeePeopleResp : ITBaseResponse {
  ITSeePeopleResult result;

  static constexpr auto fields() {
    using T = ITSeePeopleResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
