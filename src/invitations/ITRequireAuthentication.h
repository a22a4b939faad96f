#pragma once
// The text of a requirement list for one group ("SEX", "AGE", "EDUCATION", "FIXEDASSETS"): the names of the
// records of that group joined by " | ", in their order, or "不限" when the group has none. Pure; any thread.

#include <string>
#include <string_view>
#include <vector>

#include "invitations/ITRequirements.h"

class ITRequireAuthentication {
 public:
  static std::vector<ITRequirements> arrayTomodel(const std::vector<ITRequirements>& array,
                                                  std::string_view requirementType);
  static std::string requireAuthentication(const std::vector<ITRequirements>& array, std::string_view requirementType);
  static std::string sexRequireAuthenticationWithArray(const std::vector<ITRequirements>& array);
  static std::string ageRequireAuthenticationWithArray(const std::vector<ITRequirements>& array);
  static std::string educationRequireAuthenticationWithArray(const std::vector<ITRequirements>& array);
  static std::string propertyRequireAuthenticationWithArray(const std::vector<ITRequirements>& array);
};
