#pragma once
// The reply of the hot words of the people search: one page of words. Plain values; any thread.

#include "home/ITSeachHotWord.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITSeachHotWordResult = ITPagedResult<ITSeachHotWord>;
using ITSeachHotWordResp = ITResultReply<ITSeachHotWordResult>;
