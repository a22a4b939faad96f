/*
 * Builds, once on first call, the field table that maps inviteId and userId to their keys.
 */
#include "salons/ITSelectSalonModel.h"

#include "net/ITModelTable.h"

const ITModelTable& ITSelectSalonModel::table() {
  using T = ITSelectSalonModel;
  static const auto table = ITModelTable::of<T>(field("inviteId", &T::inviteId), field("userId", &T::userId));
  return table;
}
