#pragma once
// One row of the attendable list: a lighter invitation record. `isOK` travels as text here. A plain value; any
// thread.

#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "net/ITBaseModel.h"
#include "net/ITImage.h"
#include "places/ITNearbyInviteseller.h"

struct ITkeepanappointment : ITBaseModel {
  std::string userId;
  std::string type;
  std::string inviteTitie;
  std::string startTime;
  std::string status;
  std::string sellerId;
  std::string isOK;
  std::string inviteMessageCount;
  ITNearbyInviteseller seller;
  ITUser user;
  std::string distance;
  std::string detailsResultid;  // "id" on the wire
  std::string enabled;
  std::vector<ITImage> inviteImages;

  static const ITModelTable& table();
};
