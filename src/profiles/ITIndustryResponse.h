#pragma once
// The reply of the profession list: one page of industries. Plain values; any thread.

#include <tuple>
#include <vector>

#include "net/ITBaseResponse.h"
#include "net/ITPageModel.h"
#include "profiles/ITIndustryModel.h"

struct ITIndustryResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<ITIndustryModel> list;

  static constexpr auto fields() {
    using T = ITIndustryResult;
    return std::tuple{field("pageModel", &T::pageModel), field("list", &T::list)};
  }
};

struct ITIndustryResponse : ITBaseResponse {
  ITIndustryResult result;

  static constexpr auto fields() {
    using T = ITIndustryResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
