#pragma once
// One education entry of a user.

#include <string>

#include "net/ITBaseModel.h"

struct ITUserEducations : ITBaseModel {
  std::string educationsId;  // "id" on the wire
  std::string grade;
  std::string schoolName;
  std::string startTime;
  std::string endTime;
  bool showDeleteBtn = false;  // client only

  static const ITModelTable& table();
};
