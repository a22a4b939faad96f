#pragma once
// A page of bills.

#include "net/ITPagedResult.h"
#include "wallet/ITWalletModel.h"

using ITWalletListResult = ITPagedResult<ITWalletModel>;
