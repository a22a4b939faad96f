/*
 * Maps the certification's JSON keys to its fields for the model mapper. The table is built once,
 * on the first call. isEdit has no entry, so parsing never sets it.
 */
#include "accounts/ITCertification.h"

#include "net/ITModelTable.h"

const ITModelTable& ITCertification::table() {
  using T = ITCertification;
  static const auto table = ITModelTable::of<T>(
      field("id", &T::certificationId), field("userName", &T::userName), field("userId", &T::userId),
      field("idCard", &T::idCard), field("referee", &T::referee), field("photoFront", &T::photoFront),
      field("photoNegative", &T::photoNegative), field("holdIdcard", &T::holdIdcard), field("birthday", &T::birthday),
      field("sex", &T::sex), field("estateId", &T::estateId), field("drivingLicense", &T::drivingLicense),
      field("drivingImage", &T::drivingImage), field("vehicleLicense", &T::vehicleLicense),
      field("vehicleImage", &T::vehicleImage), field("highestEducation", &T::highestEducation),
      field("educationNumber", &T::educationNumber), field("images", &T::images), field("imagesIds", &T::imagesIds),
      field("isAuditing", &T::isAuditing));
  return table;
}
