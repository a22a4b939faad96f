#pragma once
// The reply of the version query: the newest published client. A plain value; any thread.

#include <cstdint>
#include <string>

#include "net/ITBaseModel.h"

struct ITVersionResult : ITBaseModel {
  std::string appName;
  std::string appType;
  bool updateType = false;
  int32_t version = 0;
  std::string remark;
  std::string versionId;

  static const ITModelTable& table();
};
