#pragma once
// One completed part of the on-site sign-in: at the meeting place ("SELLER") or with the partner ("USER").

#include <string>

#include "net/ITBaseModel.h"

struct ITSignInfo : ITBaseModel {
  std::string signId;  // "id" on the wire
  std::string inviteId;
  std::string type;

  static const ITModelTable& table();
};
