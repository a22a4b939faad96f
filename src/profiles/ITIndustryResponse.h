#pragma once
// The reply of the profession list: one page of industries. Plain values; any thread.

#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"
#include "profiles/ITIndustryModel.h"

using ITIndustryResult = ITPagedResult<ITIndustryModel>;
using ITIndustryResponse = ITResultReply<ITIndustryResult>;
