#pragma once
// The salon list reply, also that of the invitation search and of the nearby invitations: one page of invitation
// records. Plain values; any thread.

#include "invitations/ITMyInviteInfo.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITSalonResult = ITPagedResult<ITMyInviteInfo>;
using ITSalonResponse = ITResultReply<ITSalonResult>;
