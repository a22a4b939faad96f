#pragma once
// The reply of the open-evaluations question. A plain value; any thread.

#include "appointments/ITjudgeIsEvaluateResult.h"
#include "net/ITResultReply.h"

using ITjudgeIsEvaluateResponse = ITResultReply<ITjudgeIsEvaluateResult>;
