#pragma once
// The reply of the attendable list: one page of list rows. Plain values; any thread.

#include "appointments/ITkeepanappointment.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITkeepanappointmentResult = ITPagedResult<ITkeepanappointment>;
using ITkeepanappointmentListResp = ITResultReply<ITkeepanappointmentResult>;
