#pragma once
// What a row of one's own invitations tells its list. Main thread only.

#include <string>

class ITOwnInviteCell;

// Told by a row's action button: "evaluate" or "accepted".
class ITOwnInviteCellDelegate {
 public:
  virtual ~ITOwnInviteCellDelegate() = default;
  virtual void ownInviteCellAction(ITOwnInviteCell& cell, const std::string& status) = 0;
};
