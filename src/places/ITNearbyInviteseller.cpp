/*
 * Maps a merchant with products to and from the wire: every field of the base merchant plus the
 * "produces" list.
 */
#include "places/ITNearbyInviteseller.h"

#include "net/ITModelTable.h"

const ITModelTable& ITNearbyInviteseller::table() {
  using T = ITNearbyInviteseller;
  static const auto table = ITModelTable::extending<T, ITmerchantBaseModel>(field("produces", &T::produces));
  return table;
}
