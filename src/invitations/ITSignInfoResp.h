#pragma once
// The reply of the viewer's completed sign-ins of an invitation, without paging, with the partners he has yet to scan
// (`waiting`: the publisher of a meeting for several waits for each applicant he has not met yet). Plain values; any
// thread.

#include <vector>

#include "accounts/ITUser.h"
#include "invitations/ITSignInfo.h"
#include "net/ITModelTable.h"
#include "net/ITResultReply.h"

struct ITSignInfoResult : ITBaseModel {
  std::vector<ITSignInfo> list;
  std::vector<ITUser> waiting;

  static const ITModelTable& table();
};
using ITSignInfoResp = ITResultReply<ITSignInfoResult>;
