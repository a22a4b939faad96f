#pragma once
// The envelope of "versionService"/"getVersion". A plain value; any thread.

#include "net/ITResultReply.h"
#include "net/ITVersionResult.h"

using ITVersionResponse = ITResultReply<ITVersionResult>;
