#pragma once
// The reply of the application and participant lists: one page of applications. Plain values; any thread.

#include "invitations/ITinviteApplyfor.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITinviteApplyforResult = ITPagedResult<ITinviteApplyfor>;
using ITinviteApplyforResponse = ITResultReply<ITinviteApplyforResult>;
