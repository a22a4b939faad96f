#pragma once
// A merchant with its products, as the details operations and the attendable list rows carry it. A plain value; any
// thread.

#include <vector>

#include "places/ITProduces.h"
#include "places/ITmerchantBaseModel.h"

struct ITNearbyInviteseller : ITmerchantBaseModel {
  std::vector<ITProduces> produces;

  static const ITModelTable& table();
};
