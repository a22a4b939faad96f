/*
 * Maps each ITLocation field to its key name.
 */
#include "store/ITLocation.h"

#include "net/ITModelTable.h"

const ITModelTable& ITLocation::table() {
  using T = ITLocation;
  // Built once on the first call and shared after that.
  static const auto table =
      ITModelTable::of<T>(field("level", &T::level), field("code", &T::code), field("cityName", &T::cityName),
                          field("longitude", &T::longitude), field("latitude", &T::latitude),
                          field("currentCityName", &T::currentCityName), field("address", &T::address));
  return table;
}
