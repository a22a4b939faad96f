#pragma once
// The reply of the merchant list: one page of merchants. Plain values; any thread.

#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"
#include "places/ITNearbyShops.h"

using ITNearbyShopsResult = ITPagedResult<ITNearbyShops>;
using ITNearbyShopsResp = ITResultReply<ITNearbyShopsResult>;
