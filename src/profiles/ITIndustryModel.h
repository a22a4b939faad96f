#pragma once
// One industry of the server's profession list.

#include <string>
#include <tuple>

#include "net/ITBaseModel.h"

struct ITIndustryModel : ITBaseModel {
  std::string ids;  // "professionId" on the wire
  std::string name;

  static constexpr auto fields() {
    using T = ITIndustryModel;
    return std::tuple{field("professionId", &T::ids), field("name", &T::name)};
  }
};
