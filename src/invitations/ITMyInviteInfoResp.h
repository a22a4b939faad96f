#pragma once
// The reply of the own invitation and appointment lists: one page of invitation records. Plain values; any thread.

#include "invitations/ITMyInviteInfo.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITMyInviteInfoResult = ITPagedResult<ITMyInviteInfo>;
using ITMyInviteInfoResp = ITResultReply<ITMyInviteInfoResult>;
