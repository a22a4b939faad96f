/*
 * Maps the wire names of the two flags onto their fields, building the table once.
 */
#include "appointments/ITjudgeIsEvaluateResult.h"

#include "net/ITModelTable.h"

const ITModelTable& ITjudgeIsEvaluateResult::table() {
  using T = ITjudgeIsEvaluateResult;
  static const auto table =
      ITModelTable::of<T>(field("isEvaluateUser", &T::isEvaluateUser), field("isEvaluateSeller", &T::isEvaluateSeller));
  return table;
}
