#pragma once
// The reply of the venue list of salon publishing: one page of venues with their time slots. Plain values; any
// thread.

#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"
#include "salons/ITPlaceWithTimeValid.h"

using ITPlaceWithTimeValidResult = ITPagedResult<ITPlaceWithTimeValid>;
using ITPlaceWithTimeValidResp = ITResultReply<ITPlaceWithTimeValidResult>;
