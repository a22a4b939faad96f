/*
 * Maps a star publisher's JSON keys onto its fields, on top of the inherited user mapping.
 */
#include "invitations/ITVarudazStar.h"

#include "net/ITModelTable.h"

const ITModelTable& ITVarudazStar::table() {
  using T = ITVarudazStar;
  // The table is built once, on first use, as ITUser's table plus these nine keys; each key names
  // the field of the same name.
  static const auto table = ITModelTable::extending<T, ITUser>(
      field("isActive", &T::isActive), field("validateCellphone", &T::validateCellphone),
      field("validateEmail", &T::validateEmail), field("orderBy", &T::orderBy), field("latitude", &T::latitude),
      field("longitude", &T::longitude), field("enabled", &T::enabled), field("createdTime", &T::createdTime),
      field("updatedTime", &T::updatedTime));
  return table;
}
