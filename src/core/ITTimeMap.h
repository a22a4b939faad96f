#pragma once
// One bookable time slot of a venue's conference room, as the server sends it; shown as a slot button by the salon
// pages. A value made on any thread.

#include <string>

#include "net/ITBaseModel.h"

struct ITTimeMap : ITBaseModel {
  std::string roomId;
  std::string startTime;
  std::string endTime;
  bool isCanBeUsed = false;
  std::string timeStr;
  std::string timeId;  // reply key "id"
  bool enabled = false;

  static constexpr auto fields() {
    using T = ITTimeMap;
    return std::tuple{field("roomId", &T::roomId),       field("startTime", &T::startTime),
                      field("endTime", &T::endTime),     field("isCanBeUsed", &T::isCanBeUsed),
                      field("timeStr", &T::timeStr),     field("id", &T::timeId),
                      field("enabled", &T::enabled)};
  }
};
