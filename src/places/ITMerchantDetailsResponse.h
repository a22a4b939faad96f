#pragma once
// The reply of a merchant's details and of a salon venue: one merchant with its products. A plain value; any thread.

#include "net/ITResultReply.h"
#include "places/ITNearbyInviteseller.h"

using ITMerchantDetailsResponse = ITResultReply<ITNearbyInviteseller>;
