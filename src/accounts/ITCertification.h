#pragma once
// One certification of one user (real name, car, house or education); each kind fills its own subset of the fields.
// A plain record, made by the mapper on a service thread and then owned by the page that asked.

#include <string>
#include <vector>

#include "net/ITBaseModel.h"
#include "net/ITImage.h"

struct ITCertification : ITBaseModel {
  std::string certificationId;
  std::string userName;
  std::string userId;
  std::string idCard;
  std::string referee;
  std::string photoFront;
  std::string photoNegative;
  std::string holdIdcard;
  std::string birthday;
  std::string sex;
  std::string estateId;
  std::string drivingLicense;
  std::string drivingImage;
  std::string vehicleLicense;
  std::string vehicleImage;
  std::string highestEducation;
  std::string educationNumber;
  std::vector<ITImage> images;
  std::string imagesIds;
  std::string isAuditing;
  // Saved on this device since the last load; the server never sends it.
  bool isEdit = false;

  static const ITModelTable& table();
};
