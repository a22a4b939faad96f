#pragma once
// What one page of a paged list reply does to its list: the first page replaces the rows and leaves the placeholder
// showing nothing over them, the empty view, or the error view with its retry; a later page is appended. Main
// thread only.

#include <vector>

#include "core/ITBaseMJTableView.h"
#include "core/ITEmptyAndErrorView.h"

namespace core {

template <class T>
ITBaseTableView::Items itemsOf(const std::vector<T>& list) {
  return ITBaseTableView::Items(list.begin(), list.end());
}

template <class Reply>
void showFirstPage(ITBaseMJTableView& list, ITEmptyAndErrorView& placeholder, const Reply& reply,
                   plat::WeakRef<ITEmptyAndErrorViewDelegate> retry) {
  list.clear();
  if (reply.isSuccessed() && !reply.result.list.empty()) {
    placeholder.hiddenAllView();
    list.mjAddAll(itemsOf(reply.result.list), reply.result.pageModel.totalSize, reply.result.pageModel.pageNo);
  } else if (reply.isSuccessed()) {
    placeholder.showEmptyView();
  } else {
    placeholder.showErrorView(std::move(retry));
  }
  list.endRefreshingHeader();
}

// False when the reply failed: the caller says why.
template <class Reply>
bool appendNextPage(ITBaseMJTableView& list, const Reply& reply) {
  if (reply.isSuccessed() && !reply.result.list.empty()) {
    list.mjAddAll(itemsOf(reply.result.list), reply.result.pageModel.totalSize, reply.result.pageModel.pageNo);
  }
  list.endRefreshingFooter();
  return reply.isSuccessed();
}

}  // namespace core
