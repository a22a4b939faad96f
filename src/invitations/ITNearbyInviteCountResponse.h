#pragma once
// A reply whose result is a count as decimal text: the nearby invitations of a position, and the unread messages of
// the message centre. A plain value; any thread.

#include <string>
#include <tuple>

#include "net/ITBaseResponse.h"

struct ITNearbyInviteCountResponse : ITBaseResponse {
  std::string result;

  static constexpr auto fields() {
    using T = ITNearbyInviteCountResponse;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
