#pragma once
// The envelope of "versionService"/"getVersion". A plain value; any thread.

#include <tuple>

#include "net/ITBaseResponse.h"
#include "net/ITVersionResult.h"

struct ITVersionResponse : ITBaseResponse {
  ITVersionResult result;

  static constexpr auto fields() {
    using T = ITVersionResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
