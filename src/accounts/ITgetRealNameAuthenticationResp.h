#pragma once
// The reply of the real-name record.

#include "accounts/ITRealNameInfoResult.h"
#include "net/ITResultReply.h"

using ITgetRealNameAuthenticationResp = ITResultReply<ITRealNameInfoResult>;
