#pragma once
// One entry of the unlock store: this user unlocked this password salon on this phone. A plain value; any thread.

#include <string>

#include "net/ITBaseModel.h"

struct ITSelectSalonModel : ITBaseModel {
  std::string inviteId;
  std::string userId;

  static const ITModelTable& table();
};
