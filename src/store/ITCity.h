#pragma once
// One city (or region) of the bundled city database. A plain value; any thread.

#include <cstdint>
#include <string>

#include "net/ITBaseModel.h"

struct ITCity : ITBaseModel {
  int64_t rowid = 0;
  std::string cityName;
  std::string nameSort;  // the initial used for sorting and section titles
  int64_t code = 0;
  int64_t parentCode = 0;
  int64_t level = 0;  // 0 for rows of T_city

  static ITCity cityWithrowid(int64_t rowid, const std::string& cityName, int64_t code, int64_t parentCode,
                              const std::string& nameSort);
  std::string description() const;
};
