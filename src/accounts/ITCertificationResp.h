#pragma once
// The reply of a user's certifications.

#include "accounts/ITCertificationResult.h"
#include "net/ITBaseResponse.h"

struct ITCertificationResp : ITBaseResponse {
  ITCertificationResult result;

  static constexpr auto fields() {
    using T = ITCertificationResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
