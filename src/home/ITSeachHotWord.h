#pragma once
// One of the words people search for most often. A plain value; any thread.

#include <cstdint>
#include <string>

#include "net/ITBaseModel.h"

struct ITSeachHotWord : ITBaseModel {
  std::string hotWordId;  // "id" on the wire
  std::string name;       // the word shown and searched
  std::string num;
  int64_t tagNum = 0;

  static const ITModelTable& table();
};
