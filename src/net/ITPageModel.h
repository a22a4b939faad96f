#pragma once
// The paging block of a list reply. A plain value; any thread.

#include <cstdint>
#include <tuple>

#include "net/ITBaseModel.h"

struct ITPageModel : ITBaseModel {
  int32_t pageNo = 0;
  int32_t totalSize = 0;
  int32_t pageSize = 0;
  int32_t startNum = 0;

  static constexpr auto fields() {
    using T = ITPageModel;
    return std::tuple{field("pageNo", &T::pageNo), field("totalSize", &T::totalSize), field("pageSize", &T::pageSize),
                      field("startNum", &T::startNum)};
  }
};
