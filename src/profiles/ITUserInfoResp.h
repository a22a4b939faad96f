#pragma once
// The reply of a user's home page: the user and whether the viewer may see the whole profile. Plain values; any
// thread.

#include "accounts/ITUser.h"
#include "net/ITResultReply.h"

struct ITUserInfoResult : ITBaseModel {
  ITUser user;
  bool isPass = false;

  static const ITModelTable& table();
};

using ITUserInfoResp = ITResultReply<ITUserInfoResult>;
