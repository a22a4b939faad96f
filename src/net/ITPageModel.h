#pragma once
// The paging block of a list reply. A plain value; any thread.

#include <cstdint>

#include "net/ITBaseModel.h"

struct ITPageModel : ITBaseModel {
  int32_t pageNo = 0;
  int32_t totalSize = 0;
  int32_t pageSize = 0;
  int32_t startNum = 0;

  static const ITModelTable& table();
};
