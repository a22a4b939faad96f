#pragma once
// The question a user sets on the profile; a visitor who answers it exactly is let in.

#include <string>

#include "net/ITBaseModel.h"

struct ITUserProblem : ITBaseModel {
  std::string problemId;
  std::string userId;
  std::string type;
  std::string question;
  std::string answer;
  std::string createdTime;
  std::string updatedTime;
  std::string createdBy;
  std::string updatedBy;
  std::string enabled;

  static const ITModelTable& table();
};
