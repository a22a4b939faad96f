/*
 * Builds the field table that maps wire keys to the record's members once, on first use, extending
 * the base model's table; the wire key "id" fills inviteID.
 */
#include "invitations/ITMyInviteInfo.h"

#include "net/ITModelTable.h"

const ITModelTable& ITMyInviteInfo::table() {
  using T = ITMyInviteInfo;
  static const auto table = ITModelTable::extending<T, ITkeepanappointmentBaseModel>(
      field("id", &T::inviteID), field("seller", &T::seller), field("user", &T::user),
      field("anAppointments", &T::anAppointments), field("inviteType", &T::inviteType), field("distance", &T::distance),
      field("bidPrice", &T::bidPrice), field("bidUser", &T::bidUser), field("KAACount", &T::KAACount),
      field("appointmentUserList", &T::appointmentUserList), field("requirements", &T::requirements));
  return table;
}
