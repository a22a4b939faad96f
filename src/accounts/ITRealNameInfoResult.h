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

  static constexpr auto fields() {
    using T = ITRealNameInfoResult;
    return std::tuple{field("userId", &T::userId),
                      field("userName", &T::userName),
                      field("idCard", &T::idCard),
                      field("photoFrontId", &T::photoFrontId),
                      field("photoFront", &T::photoFront),
                      field("photoNegativeId", &T::photoNegativeId),
                      field("photoNegative", &T::photoNegative),
                      field("referee", &T::referee),
                      field("isAuditing", &T::isAuditing),
                      field("holdIdcardId", &T::holdIdcardId),
                      field("holdIdcard", &T::holdIdcard),
                      field("birthday", &T::birthday),
                      field("sex", &T::sex),
                      field("id", &T::ids)};
  }
};
