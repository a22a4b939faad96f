#pragma once
// The reply of a follow list: every user of the list at once, in the server's order, with no paging. Plain values;
// any thread.

#include <vector>

#include "accounts/ITUser.h"
#include "net/ITResultReply.h"

using ITInvitePowderResp = ITResultReply<std::vector<ITUser>>;
