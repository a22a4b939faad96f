/*
 * Describes the venue's wire fields: those of the nearby-shop model plus the conferenceTimes list.
 */
#include "salons/ITPlaceWithTimeValid.h"

#include "net/ITModelTable.h"

const ITModelTable& ITPlaceWithTimeValid::table() {
  using T = ITPlaceWithTimeValid;
  static const auto table = ITModelTable::extending<T, ITNearbyShops>(field("conferenceTimes", &T::conferenceTimes));
  return table;
}
