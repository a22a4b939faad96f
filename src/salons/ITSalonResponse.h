#pragma once
// The salon replies: the list (also that of the invitation search and of the nearby invitations), one page of
// invitation records; and the details, one salon record. Plain values; any thread.

#include "invitations/ITMyInviteInfo.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITSalonResult = ITPagedResult<ITMyInviteInfo>;
using ITSalonResponse = ITResultReply<ITSalonResult>;
using ITSalonDetailResponse = ITResultReply<ITMyInviteInfo>;
