#pragma once
// One industry of the server's profession list.

#include <string>

#include "net/ITBaseModel.h"

struct ITIndustryModel : ITBaseModel {
  std::string ids;  // "professionId" on the wire
  std::string name;

  static const ITModelTable& table();
};
