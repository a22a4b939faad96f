#pragma once
// The result of a list operation: one page of records of one class and the paging block. A plain value; any thread.

#include <vector>

#include "net/ITModelTable.h"
#include "net/ITPageModel.h"

template <class Record>
struct ITPagedResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<Record> list;

  static const ITModelTable& table() {
    using T = ITPagedResult;
    static const auto table = ITModelTable::of<T>(field("pageModel", &T::pageModel), field("list", &T::list));
    return table;
  }
};
