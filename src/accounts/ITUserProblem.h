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

  static constexpr auto fields() {
    using T = ITUserProblem;
    return std::tuple{field("id", &T::problemId),
                      field("userId", &T::userId),
                      field("type", &T::type),
                      field("question", &T::question),
                      field("answer", &T::answer),
                      field("createdTime", &T::createdTime),
                      field("updatedTime", &T::updatedTime),
                      field("createdBy", &T::createdBy),
                      field("updatedBy", &T::updatedBy),
                      field("enabled", &T::enabled)};
  }
};
