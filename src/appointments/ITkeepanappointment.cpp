/*
 * Maps each wire field name onto its member, building the table once on first use.
 */
#include "appointments/ITkeepanappointment.h"

#include "net/ITModelTable.h"

const ITModelTable& ITkeepanappointment::table() {
  using T = ITkeepanappointment;
  // The wire's "id" lands in detailsResultid; every other field keeps its wire name.
  static const auto table = ITModelTable::of<T>(
      field("userId", &T::userId), field("type", &T::type), field("inviteTitie", &T::inviteTitie),
      field("startTime", &T::startTime), field("status", &T::status), field("sellerId", &T::sellerId),
      field("isOK", &T::isOK), field("inviteMessageCount", &T::inviteMessageCount), field("seller", &T::seller),
      field("user", &T::user), field("distance", &T::distance), field("id", &T::detailsResultid),
      field("enabled", &T::enabled), field("inviteImages", &T::inviteImages));
  return table;
}
