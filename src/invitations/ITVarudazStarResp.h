#pragma once
// The reply of the star-publisher search: one page of star publishers. Plain values; any thread.

#include "invitations/ITVarudazStar.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITVarudazStarResult = ITPagedResult<ITVarudazStar>;
using ITVarudazStarResp = ITResultReply<ITVarudazStarResult>;
