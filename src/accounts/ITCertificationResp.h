#pragma once
// The reply of a user's certifications.

#include "accounts/ITCertificationResult.h"
#include "net/ITResultReply.h"

using ITCertificationResp = ITResultReply<ITCertificationResult>;
