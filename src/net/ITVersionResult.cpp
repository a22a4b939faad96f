/*
 * Field table of the newest client version record, built once on first use; every key matches its
 * field's name except "id", which fills versionId.
 */
#include "net/ITVersionResult.h"

#include "net/ITModelTable.h"

const ITModelTable& ITVersionResult::table() {
  using T = ITVersionResult;
  static const auto table = ITModelTable::of<T>(field("appName", &T::appName), field("appType", &T::appType),
                                                field("updateType", &T::updateType), field("version", &T::version),
                                                field("remark", &T::remark), field("id", &T::versionId));
  return table;
}
