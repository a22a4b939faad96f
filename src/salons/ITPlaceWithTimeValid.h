#pragma once
// A venue of the salon publishing list: the merchant with the time slots of its conference room on the day asked.
// A plain value; any thread.

#include <vector>

#include "net/ITTimeMap.h"
#include "places/ITNearbyShops.h"

struct ITPlaceWithTimeValid : ITNearbyShops {
  std::vector<ITTimeMap> conferenceTimes;

  static const ITModelTable& table();
};
