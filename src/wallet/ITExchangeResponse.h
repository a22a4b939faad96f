#pragma once
// The reply of the withdrawal terms.

#include "net/ITResultReply.h"
#include "wallet/ITExchangeResult.h"

using ITExchangeResponse = ITResultReply<ITExchangeResult>;
