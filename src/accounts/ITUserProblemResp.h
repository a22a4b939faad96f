#pragma once
// The reply of a user's profile question; no result when the user has set none.

#include <optional>

#include "accounts/ITUserProblem.h"
#include "net/ITResultReply.h"

using ITUserProblemResp = ITResultReply<std::optional<ITUserProblem>>;
