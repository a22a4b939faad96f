#pragma once
// One industry of the server's profession list.

#include <string>

struct ITIndustryModel {
  std::string ids;  // "professionId" on the wire
  std::string name;
};
