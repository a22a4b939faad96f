#pragma once
// The real-name record as the invitation service reports it: image ids beside image names, and the review state.

#include <string>

#include "net/ITBaseModel.h"

struct ITRealNameInfoResult : ITBaseModel {
  std::string userId;
  std::string userName;
  std::string idCard;
  std::string photoFrontId;
  std::string photoFront;
  std::string photoNegativeId;
  std::string photoNegative;
  std::string referee;
  std::string isAuditing;
  std::string holdIdcardId;
  std::string holdIdcard;
  std::string birthday;
  std::string sex;
  std::string ids;

  static const ITModelTable& table();
};
