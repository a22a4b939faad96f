#pragma once
// The reply of a user's standing requirements: the requirement records, without paging. Plain values; any thread.

#include "invitations/ITRequirements.h"
#include "net/ITListResult.h"
#include "net/ITResultReply.h"

using ITRequirementsResult = ITListResult<ITRequirements>;
using ITRequirementsResp = ITResultReply<ITRequirementsResult>;
