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

  static const ITModelTable& table();
};
