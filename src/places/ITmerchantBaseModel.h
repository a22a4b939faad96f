#pragma once
// A partner merchant as a meeting place: the fields every shape of a merchant shares (the place inside an
// invitation, a row of the merchant list, the details with products). A plain value; any thread.

#include <string>
#include <vector>

#include "net/ITBaseModel.h"
#include "net/ITImage.h"

struct ITmerchantBaseModel : ITBaseModel {
  std::string sellerId;
  std::string sellerName;
  std::string province;
  std::string city;
  std::string district;
  std::string street;
  std::string sellerAddress;
  std::string sellerScore;  // 0 to 100
  std::string score;        // the mean of the venue evaluations, 0 to 100
  std::string commentCount;
  std::string longitude;
  std::string latitude;
  std::string minConsume;
  std::vector<ITImage> logoImages;
  std::vector<ITImage> majorImages;
  std::string landlineNumber;
  std::string cellphone;
  std::string freeService;
  std::string businessHours;
  std::string distance;  // whole metres from the searching position

  static const ITModelTable& table();
};
