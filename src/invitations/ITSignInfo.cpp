/*
 * Declares the wire key maps of a sign-in record and of the reply body that holds its list and its
 * waiting partners. Each table is built once, on the first call.
 */
#include "invitations/ITSignInfo.h"

#include "invitations/ITSignInfoResp.h"
#include "net/ITModelTable.h"

const ITModelTable& ITSignInfo::table() {
  using T = ITSignInfo;
  static const auto table =
      ITModelTable::of<T>(field("id", &T::signId), field("inviteId", &T::inviteId), field("type", &T::type));
  return table;
}

const ITModelTable& ITSignInfoResult::table() {
  using T = ITSignInfoResult;
  static const auto table = ITModelTable::of<T>(field("list", &T::list), field("waiting", &T::waiting));
  return table;
}
