#pragma once
// The reply of the message list: one page of messages with its paging block. Plain values; any thread.

#include "messages/ITMessageInfo.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITMessageInfoResult = ITPagedResult<ITMessageInfo>;
using ITMessageInfoResponse = ITResultReply<ITMessageInfoResult>;
