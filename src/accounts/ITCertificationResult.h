#pragma once
// A user's four certifications as one reply carries them. A kind the user never submitted comes back as an empty
// record, which every caller treats like one whose review state is empty.

#include "accounts/ITCertification.h"
#include "net/ITBaseModel.h"

struct ITCertificationResult : ITBaseModel {
  ITCertification realNameAuthentication;
  ITCertification realCarAuthentication;
  ITCertification realEstateAuthentication;
  ITCertification realEducationAuthentication;
  ITJsonList list;

  static const ITModelTable& table();
};
