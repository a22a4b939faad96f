#pragma once
// One picture record as the server lists it inside other records. A plain value; any thread.

#include <string>

#include "net/ITBaseModel.h"

struct ITImage : ITBaseModel {
  std::string ids;
  std::string parentId;
  std::string imageId;
  std::string imageName;  // the file name used in addresses
  std::string type;

  static const ITModelTable& table();
};
