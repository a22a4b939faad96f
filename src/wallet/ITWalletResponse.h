#pragma once
// The reply of the balance: a user record whose `userBalance` holds the balance in yuan.

#include "accounts/ITUser.h"
#include "net/ITResultReply.h"

using ITWalletResponse = ITResultReply<ITUser>;
