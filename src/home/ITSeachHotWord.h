#pragma once
// The hot words of the people search, and the reply that pages them. Plain values; any thread.

#include <cstdint>
#include <string>

#include "net/ITBaseModel.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

struct ITSeachHotWord : ITBaseModel {
  std::string hotWordId;  // "id" on the wire
  std::string name;       // the word shown and searched
  std::string num;
  int32_t tagNum = 0;

  static const ITModelTable& table();
};

using ITSeachHotWordResult = ITPagedResult<ITSeachHotWord>;
using ITSeachHotWordResp = ITResultReply<ITSeachHotWordResult>;
