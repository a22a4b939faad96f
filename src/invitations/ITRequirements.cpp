/*
 * Maps each wire key of a requirement record to its field; the table is built once, on the first
 * call, and then shared.
 */
#include "invitations/ITRequirements.h"

#include "net/ITModelTable.h"

const ITModelTable& ITRequirements::table() {
  using T = ITRequirements;
  static const auto table =
      ITModelTable::of<T>(field("id", &T::selectid), field("requirementId", &T::requirementId),
                          field("requirementName", &T::requirementName), field("requirementType", &T::requirementType),
                          field("enabled", &T::enabled));
  return table;
}
