#pragma once
// One education entry of a user.

#include <string>
#include <tuple>

#include "net/ITBaseModel.h"

struct ITUserEducations : ITBaseModel {
  std::string educationsId;  // "id" on the wire
  std::string grade;
  std::string schoolName;
  std::string startTime;
  std::string endTime;
  bool showDeleteBtn = false;  // client only

  static constexpr auto fields() {
    using T = ITUserEducations;
    return std::tuple{field("id", &T::educationsId), field("grade", &T::grade), field("schoolName", &T::schoolName),
                      field("startTime", &T::startTime), field("endTime", &T::endTime)};
  }
};
