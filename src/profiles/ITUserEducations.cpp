/*
 * Maps wire keys to the fields of ITUserEducations; the entry's own id arrives as "id", and
 * showDeleteBtn has no key.
 */
#include "profiles/ITUserEducations.h"

#include "net/ITModelTable.h"

const ITModelTable& ITUserEducations::table() {
  using T = ITUserEducations;
  static const auto table =
      ITModelTable::of<T>(field("id", &T::educationsId), field("grade", &T::grade), field("schoolName", &T::schoolName),
                          field("startTime", &T::startTime), field("endTime", &T::endTime));
  return table;
}
