#pragma once
// One publisher of the star list: a user with a few more server fields that the client carries but does not use.

#include <string>
#include <tuple>

#include "accounts/ITUser.h"

struct ITVarudazStar : ITUser {
  bool isActive = false;
  bool validateCellphone = false;
  bool validateEmail = false;
  std::string orderBy;
  std::string latitude;
  std::string longitude;
  bool enabled = false;
  std::string createdTime;
  std::string updatedTime;

  static constexpr auto fields() {
    using T = ITVarudazStar;
    return std::tuple_cat(
        ITUser::fields(),
        std::tuple{field("isActive", &T::isActive), field("validateCellphone", &T::validateCellphone),
                   field("validateEmail", &T::validateEmail), field("orderBy", &T::orderBy),
                   field("latitude", &T::latitude), field("longitude", &T::longitude), field("enabled", &T::enabled),
                   field("createdTime", &T::createdTime), field("updatedTime", &T::updatedTime)});
  }
};
