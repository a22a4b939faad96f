#pragma once
// The reply of the star-publisher search: one page of star publishers. Plain values; any thread.

#include <tuple>
#include <vector>

#include "invitations/ITVarudazStar.h"
#include "net/ITBaseResponse.h"
#include "net/ITPageModel.h"

struct ITVarudazStarResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<ITVarudazStar> list;

  static constexpr auto fields() {
    using T = ITVarudazStarResult;
    return std::tuple{field("pageModel", &T::pageModel), field("list", &T::list)};
  }
};

struct ITVarudazStarResp : ITBaseResponse {
  ITVarudazStarResult result;

  static constexpr auto fields() {
    using T = ITVarudazStarResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
