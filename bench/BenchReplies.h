#pragma once
// The envelope of a paged list reply, for any row model: {"code", "msg", "result": {"pageModel", "list"}}, as types
// to map into and as the text a server sends.

#include <nlohmann/json.hpp>
#include <string>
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

// The text of a successful reply holding `list` as the first page of 57 rows, 20 a page.
inline std::string listReplyText(nlohmann::json list) {
  nlohmann::json reply = {{"code", "SUCCESS"},
                          {"msg", ""},
                          {"result",
                           {{"pageModel", {{"pageNo", 1}, {"totalSize", 57}, {"pageSize", 20}, {"startNum", 0}}},
                            {"list", std::move(list)}}}};
  return reply.dump();
}

}  // namespace bench
