#pragma once
// One requirement option of sex, age, education or fixed assets, as an invitation demands it or a user holds it.

#include <string>

#include "net/ITBaseModel.h"

struct ITRequirements : ITBaseModel {
  std::string selectid;  // the record's own id, "id" on the wire
  std::string requirementId;
  std::string requirementName;
  std::string requirementType;  // "SEX", "AGE", "EDUCATION" or "FIXEDASSETS"
  std::string enabled;

  static const ITModelTable& table();
};
