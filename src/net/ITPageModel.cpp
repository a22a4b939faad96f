/*
 * Field table of the paging block, built once on first use; each JSON key matches its field's
 * name.
 */
#include "net/ITPageModel.h"

#include "net/ITModelTable.h"

const ITModelTable& ITPageModel::table() {
  using T = ITPageModel;
  static const auto table = ITModelTable::of<T>(field("pageNo", &T::pageNo), field("totalSize", &T::totalSize),
                                                field("pageSize", &T::pageSize), field("startNum", &T::startNum));
  return table;
}
