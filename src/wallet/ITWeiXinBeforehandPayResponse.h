#pragma once
// The reply of the WeChat prepay call.

#include "net/ITResultReply.h"
#include "wallet/ITWeiXinBeforehandPay.h"

using ITWeiXinBeforehandPayResponse = ITResultReply<ITWeiXinBeforehandPay>;
