#pragma once
// The full invitation record of lists and pages. Pages that hand a record on share it through
// ITMyInviteInfoRef, so that a write-back (ITInviteVocabulary.h) is seen by every owner. `isEdit` lives only on
// the device. A plain value; any thread.

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "invitations/ITinviteApplyfor.h"
#include "invitations/ITkeepanappointmentBaseModel.h"
#include "places/ITNearbyShops.h"

struct ITMyInviteInfo : ITkeepanappointmentBaseModel {
  std::string inviteID;  // "id" on the wire
  ITNearbyShops seller;
  ITUser user;
  ITinviteApplyfor anAppointments;
  bool isEdit = false;
  std::string inviteType;
  std::string distance;
  std::string bidPrice;
  ITUser bidUser;
  std::string KAACount;
  std::vector<ITUser> appointmentUserList;
  std::vector<ITRequirements> requirements;

  static const ITModelTable& table();
};

using ITMyInviteInfoRef = std::shared_ptr<ITMyInviteInfo>;
