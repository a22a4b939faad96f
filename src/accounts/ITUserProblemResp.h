#pragma once
// The reply of a user's profile question; no result when the user has set none.

#include <optional>

#include "accounts/ITUserProblem.h"
#include "net/ITBaseResponse.h"

struct ITUserProblemResp : ITBaseResponse {
  std::optional<ITUserProblem> result;

  static constexpr auto fields() {
    using T = ITUserProblemResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
