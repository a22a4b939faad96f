#pragma once
// The reply of the bank-card list.

#include "net/ITResultReply.h"
#include "wallet/ITBankCardResult.h"

using ITBankCardResponse = ITResultReply<ITBankCardResult>;
