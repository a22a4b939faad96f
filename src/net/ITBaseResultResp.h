#pragma once
// A reply whose result is a plain string (an order id, a count, a flag such as "0"). A plain value; any thread.

#include <string>
#include <tuple>

#include "net/ITBaseResponse.h"

struct ITBaseResultResp : ITBaseResponse {
  std::string result;

  static constexpr auto fields() {
    using T = ITBaseResultResp;
    return std::tuple_cat(ITBaseResponse::fields(), std::tuple{field("result", &T::result)});
  }
};
