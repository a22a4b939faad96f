#pragma once
// The user's bank cards.

#include "net/ITPagedResult.h"
#include "wallet/ITBankCard.h"

using ITBankCardResult = ITPagedResult<ITBankCard>;
