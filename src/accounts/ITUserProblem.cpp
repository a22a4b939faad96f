/*
 * Maps each ITUserProblem member to its column name once, in a function-local static; problemId is
 * read and written under the name "id".
 */
#include "accounts/ITUserProblem.h"

#include "net/ITModelTable.h"

const ITModelTable& ITUserProblem::table() {
  using T = ITUserProblem;
  static const auto table = ITModelTable::of<T>(
      field("id", &T::problemId), field("userId", &T::userId), field("type", &T::type), field("question", &T::question),
      field("answer", &T::answer), field("createdTime", &T::createdTime), field("updatedTime", &T::updatedTime),
      field("createdBy", &T::createdBy), field("updatedBy", &T::updatedBy), field("enabled", &T::enabled));
  return table;
}
