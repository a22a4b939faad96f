/*
 * Extends the wire table of a merchant with products by five record fields, so all the inherited
 * merchant and product fields map as well.
 */
#include "places/ITNearbyShops.h"

#include "net/ITModelTable.h"

const ITModelTable& ITNearbyShops::table() {
  using T = ITNearbyShops;
  static const auto table = ITModelTable::extending<T, ITNearbyInviteseller>(
      field("enabled", &T::enabled), field("createdTime", &T::createdTime), field("updatedTime", &T::updatedTime),
      field("createdBy", &T::createdBy), field("updatedBy", &T::updatedBy));
  return table;
}
