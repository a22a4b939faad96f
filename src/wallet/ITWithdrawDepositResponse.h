#pragma once
// The reply of the default bank card, the one a withdrawal goes to unless the user picks another.

#include "net/ITResultReply.h"
#include "wallet/ITBankCard.h"

using ITWithdrawDepositResponse = ITResultReply<ITBankCard>;
