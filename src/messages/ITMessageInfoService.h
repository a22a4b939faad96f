#pragma once
// The message centre's server operations. Class operations; each makes one blocking call, so it runs inside an
// executor task, never on the main thread.

#include <string>

#include "invitations/ITNearbyInviteCountResponse.h"

class ITMessageInfoService {
 public:
  // The number of the user's unread messages, as text in the reply's result.
  static ITNearbyInviteCountResponse getMessageInfoNotReadCountWithUser(const std::string& userId);
};
