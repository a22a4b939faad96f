#pragma once
// The reply of the viewer's completed sign-ins of an invitation, without paging. Plain values; any thread.

#include "invitations/ITSignInfo.h"
#include "net/ITListResult.h"
#include "net/ITResultReply.h"

using ITSignInfoResult = ITListResult<ITSignInfo>;
using ITSignInfoResp = ITResultReply<ITSignInfoResult>;
