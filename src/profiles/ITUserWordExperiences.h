#pragma once
// One work entry of a user.

#include <string>
#include <tuple>

#include "net/ITBaseModel.h"

struct ITUserWordExperiences : ITBaseModel {
  std::string wordExperiencesId;  // "id" on the wire
  std::string companyName;
  std::string occupationName;
  std::string workingHours;
  bool showDeleteBtn = false;  // client only

  static constexpr auto fields() {
    using T = ITUserWordExperiences;
    return std::tuple{field("id", &T::wordExperiencesId), field("companyName", &T::companyName),
                      field("occupationName", &T::occupationName), field("workingHours", &T::workingHours)};
  }
};
