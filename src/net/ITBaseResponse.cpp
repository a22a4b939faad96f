/*
 * Decides a reply's success from its code and builds, once, the field table that maps "code" and
 * "msg".
 */
#include "net/ITBaseResponse.h"

#include "net/ITModelTable.h"
#include "net/ITNotificationManager.h"
#include "net/TextChecks.h"

bool ITBaseResponse::isSuccessed() const {
  if (net::isTokenInvalid(code)) {
    ITNotificationManager::shareInstance()->postTokenInvalidNotification();
    return false;
  }
  return code == "SUCCESS";
}

const ITModelTable& ITBaseResponse::table() {
  using T = ITBaseResponse;
  // Built on the first call; every later call returns the same table.
  static const auto table = ITModelTable::of<T>(field("code", &T::code), field("msg", &T::msg));
  return table;
}
