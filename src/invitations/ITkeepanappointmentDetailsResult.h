#pragma once
// An invitation as the detail operations return it: the wire "id" fills both `detailsResultid` and `inviteID`.

#include <string>

#include "invitations/ITMyInviteInfo.h"

struct ITkeepanappointmentDetailsResult : ITMyInviteInfo {
  std::string detailsResultid;

  static const ITModelTable& table();
};
