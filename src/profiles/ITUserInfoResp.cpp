/*
 * Maps the "user" and "isPass" keys of the home page reply to ITUserInfoResult, building the table
 * once, on first use.
 */
#include "profiles/ITUserInfoResp.h"

#include "net/ITModelTable.h"

const ITModelTable& ITUserInfoResult::table() {
  using T = ITUserInfoResult;
  static const auto table = ITModelTable::of<T>(field("user", &T::user), field("isPass", &T::isPass));
  return table;
}
