#pragma once
// One requirement option of sex, age, education or fixed assets, as an invitation demands it or a user holds it.

#include <string>
#include <tuple>

#include "net/ITBaseModel.h"

struct ITRequirements : ITBaseModel {
  std::string selectid;  // the record's own id, "id" on the wire
  std::string requirementId;
  std::string requirementName;
  std::string requirementType;  // "SEX", "AGE", "EDUCATION" or "FIXEDASSETS"
  std::string enabled;

  static constexpr auto fields() {
    using T = ITRequirements;
    return std::tuple{field("id", &T::selectid), field("requirementId", &T::requirementId),
                      field("requirementName", &T::requirementName), field("requirementType", &T::requirementType),
                      field("enabled", &T::enabled)};
  }
};
