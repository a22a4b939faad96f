/*
 * Maps each wire key of the real-name record to the member that holds it, so the model layer can
 * fill an ITRealNameInfoResult from a service reply key by key.
 */
#include "accounts/ITRealNameInfoResult.h"

#include "net/ITModelTable.h"

const ITModelTable& ITRealNameInfoResult::table() {
  using T = ITRealNameInfoResult;
  // Built once on the first call as a function-local static and shared by every later call; note
  // that the wire key "id" lands in the member ids.
  static const auto table =
      ITModelTable::of<T>(field("userId", &T::userId), field("userName", &T::userName), field("idCard", &T::idCard),
                          field("photoFrontId", &T::photoFrontId), field("photoFront", &T::photoFront),
                          field("photoNegativeId", &T::photoNegativeId), field("photoNegative", &T::photoNegative),
                          field("referee", &T::referee), field("isAuditing", &T::isAuditing),
                          field("holdIdcardId", &T::holdIdcardId), field("holdIdcard", &T::holdIdcard),
                          field("birthday", &T::birthday), field("sex", &T::sex), field("id", &T::ids));
  return table;
}
