#pragma once
// A merchant as a row of the merchant list and as the meeting place of an invitation. `selectBools` lives only on
// the device: the pickers mark the chosen row with "1"; it is never read from or written to the wire.

#include <memory>
#include <string>
#include <vector>

#include "places/ITNearbyInviteseller.h"

struct ITNearbyShops : ITNearbyInviteseller {
  std::string enabled;
  std::string createdTime;
  std::string updatedTime;
  std::string createdBy;
  std::string updatedBy;
  std::string selectBools;

  bool isSelected() const { return selectBools == "1"; }

  static const ITModelTable& table();
};

// A list of merchants shared by reference between the wizard, its place page and the meeting-place picker, so that
// a choice made in one is seen by the others.
using ITNearbyShopsList = std::shared_ptr<std::vector<ITNearbyShops>>;
