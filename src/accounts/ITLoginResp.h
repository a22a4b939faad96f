#pragma once
// The reply of the two login operations: the logged-in user. A plain value; any thread.

#include "accounts/ITUser.h"
#include "net/ITResultReply.h"

using ITLoginResp = ITResultReply<ITUser>;
