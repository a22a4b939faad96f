#pragma once
// The reply of most operations: the envelope ("code", "msg") and a "result" of one class, a text, or a model that
// may be absent (std::optional). The reply classes without members of their own are aliases of it. A plain value;
// any thread.

#include "net/ITBaseResponse.h"
#include "net/ITModelTable.h"

template <class Result>
struct ITResultReply : ITBaseResponse {
  Result result{};

  static const ITModelTable& table() {
    static const auto table =
        ITModelTable::extending<ITResultReply, ITBaseResponse>(field("result", &ITResultReply::result));
    return table;
  }
};
