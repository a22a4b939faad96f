/*
 * Field table of a room time slot, built once on first use; every key matches its field's name
 * except "id", which fills timeId.
 */
#include "net/ITTimeMap.h"

#include "net/ITModelTable.h"

const ITModelTable& ITTimeMap::table() {
  using T = ITTimeMap;
  static const auto table =
      ITModelTable::of<T>(field("roomId", &T::roomId), field("startTime", &T::startTime), field("endTime", &T::endTime),
                          field("isCanBeUsed", &T::isCanBeUsed), field("timeStr", &T::timeStr), field("id", &T::timeId),
                          field("enabled", &T::enabled));
  return table;
}
