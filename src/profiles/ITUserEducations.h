#pragma once
// One education entry of a user.

#include <string>

struct ITUserEducations {
  std::string educationsId;  // "id" on the wire
  std::string grade;
  std::string schoolName;
  std::string startTime;
  std::string endTime;
  bool showDeleteBtn = false;  // client only
};
