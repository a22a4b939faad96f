/*
 * Maps an application's JSON keys onto its fields, including the nested place and applicant user.
 */
#include "invitations/ITinviteApplyfor.h"

#include "net/ITModelTable.h"

const ITModelTable& ITinviteApplyfor::table() {
  using T = ITinviteApplyfor;
  // Built once on first use; the wire key "id" fills applyforId, and "KAASite" and "applicantUser"
  // decode as nested models.
  static const auto table = ITModelTable::of<T>(
      field("inviteId", &T::inviteId), field("publisher", &T::publisher), field("applicant", &T::applicant),
      field("startTime", &T::startTime), field("endTime", &T::endTime), field("comment", &T::comment),
      field("inviteStatus", &T::inviteStatus), field("site", &T::site), field("KAASite", &T::KAASite),
      field("applicantUser", &T::applicantUser), field("id", &T::applyforId), field("isEvaluate", &T::isEvaluate));
  return table;
}
