#pragma once
// One work entry of a user.

#include <string>

#include "net/ITBaseModel.h"

struct ITUserWordExperiences : ITBaseModel {
  std::string wordExperiencesId;  // "id" on the wire
  std::string companyName;
  std::string occupationName;
  std::string workingHours;
  bool showDeleteBtn = false;  // client only

  static const ITModelTable& table();
};
