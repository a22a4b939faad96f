#pragma once
// One publisher of the star list: a user with a few more server fields that the client carries but does not use.

#include <string>

#include "accounts/ITUser.h"

struct ITVarudazStar : ITUser {
  bool isActive = false;
  bool validateCellphone = false;
  bool validateEmail = false;
  std::string orderBy;
  std::string latitude;
  std::string longitude;
  bool enabled = false;
  std::string createdTime;
  std::string updatedTime;

  static const ITModelTable& table();
};
