#pragma once
// A reply whose result is a count as decimal text: the nearby invitations of a position, and the unread messages of
// the message centre. A plain value; any thread.

#include <string>

#include "net/ITResultReply.h"

using ITNearbyInviteCountResponse = ITResultReply<std::string>;
