#pragma once
// The reply of a user's album: one page of photos. Plain values; any thread.

#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"
#include "profiles/ITUserPhotos.h"

using ITUserPhotosResult = ITPagedResult<ITUserPhotos>;
using ITUserPhotosResp = ITResultReply<ITUserPhotosResult>;
