#pragma once
// The result of a list operation that is not paged: the records of one class. A plain value; any thread.

#include <vector>

#include "net/ITModelTable.h"

template <class Record>
struct ITListResult : ITBaseModel {
  std::vector<Record> list;

  static const ITModelTable& table() {
    using T = ITListResult;
    static const auto table = ITModelTable::of<T>(field("list", &T::list));
    return table;
  }
};
