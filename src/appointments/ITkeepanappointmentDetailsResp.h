#pragma once
// The reply of an invitation's details. A plain value; any thread.

#include "invitations/ITkeepanappointmentDetailsResult.h"
#include "net/ITResultReply.h"

using ITkeepanappointmentDetailsResp = ITResultReply<ITkeepanappointmentDetailsResult>;
