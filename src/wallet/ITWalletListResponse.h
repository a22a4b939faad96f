#pragma once
// The reply of the bill list.

#include "net/ITResultReply.h"
#include "wallet/ITWalletListResult.h"

using ITWalletListResponse = ITResultReply<ITWalletListResult>;
