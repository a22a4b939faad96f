#pragma once
// The reply of every comment list: one page of comments. Plain values; any thread.

#include "invitations/ITCommentModel.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"

using ITCommentResult = ITPagedResult<ITCommentModel>;
using ITCommentResp = ITResultReply<ITCommentResult>;
