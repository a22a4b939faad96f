#include "invitations/ITkeepanappointmentDetailsResult.h"

#include "net/ITModelTable.h"

const ITModelTable& ITkeepanappointmentDetailsResult::table() {
  using T = ITkeepanappointmentDetailsResult;
  static const auto table = ITModelTable::extending<T, ITMyInviteInfo>(field("id", &T::detailsResultid));
  return table;
}
