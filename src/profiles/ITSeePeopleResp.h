#pragma once
// The reply of the people searches: one page of users. Plain values; any thread.

#include "accounts/ITUser.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITSeePeopleResult = ITPagedResult<ITUser>;
using ITSeePeopleResp = ITResultReply<ITSeePeopleResult>;
