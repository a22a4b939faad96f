#pragma once
// The envelope of a paged list reply, for any row model: {"code", "msg", "result": {"pageModel", "list"}}.

#include <vector>

#include "net/ITBaseResponse.h"
#include "net/ITModelTable.h"
#include "net/ITPageModel.h"

namespace bench {

template <class Row>
struct ListResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<Row> list;
  static const ITModelTable& table() {
    static const auto table =
        ITModelTable::of<ListResult>(field("pageModel", &ListResult::pageModel), field("list", &ListResult::list));
    return table;
  }
};

template <class Row>
struct ListResponse : ITBaseResponse {
  ListResult<Row> result;
  static const ITModelTable& table() {
    static const auto table =
        ITModelTable::extending<ListResponse, ITBaseResponse>(field("result", &ListResponse::result));
    return table;
  }
};

}  // namespace bench
