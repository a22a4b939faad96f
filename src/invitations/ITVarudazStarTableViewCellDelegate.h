#pragma once
// What a row of the star publishers tells its list. Main thread only.

#include "invitations/ITVarudazStar.h"

class ITVarudazStarTableViewCellDelegate {
 public:
  virtual ~ITVarudazStarTableViewCellDelegate() = default;
  virtual void itvarudazStarTableViewCellItemCount(const ITVarudazStar& star) = 0;
};
