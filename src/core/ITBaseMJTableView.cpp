/*
 * Wires the pull-down header and pull-up footer to page requests through ITTableViewMJDelegate,
 * made kRefreshDelay later on the main loop. Each server page's totals become the page counter
 * that the next pull-up sends: a pull-down resets currentPageNo_ to 1, and an accepted page sets
 * it to the reply's page number plus one.
 */
#include "core/ITBaseMJTableView.h"

#include <cstdio>

#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Refresh.h"

ITBaseMJTableView::ITBaseMJTableView(const plat::Rect& frame, plat::TableViewStyle style)
    : ITBaseTableView(frame, style) {
  _initRefreshView();
}

void ITBaseMJTableView::_initRefreshView() {
  // The controls belong to the list, so their actions may refer to it directly.
  setRefreshHeader(std::make_shared<plat::RefreshHeader>([this] { headerRereshing(); }));
  setRefreshFooter(std::make_shared<plat::RefreshFooter>([this] { footerRereshing(); }));
}

void ITBaseMJTableView::headerRereshing() {
  afterRefreshDelay([](ITBaseMJTableView& list, ITTableViewMJDelegate& delegate) {
    if (!delegate.hasPullDown()) return;
    list.currentPageNo_ = 1;
    delegate.pullDown(1);
  });
}

void ITBaseMJTableView::footerRereshing() {
  afterRefreshDelay([](ITBaseMJTableView& list, ITTableViewMJDelegate& delegate) {
    if (!delegate.hasPullUp()) return;
    delegate.pullUp(list.currentPageNo_);
    if (plat::RefreshFooter* footer = list.refreshFooter()) footer->setAutomaticallyChangeAlpha(true);
  });
}

void ITBaseMJTableView::afterRefreshDelay(std::function<void(ITBaseMJTableView&, ITTableViewMJDelegate&)> step) {
  // The posted task holds only a weak reference, so a list destroyed during the delay runs
  // nothing; the cast is back to this same list.
  std::weak_ptr<plat::View> weak = weak_from_this();
  plat::Application::current().mainLoop().postAfter(kRefreshDelay, [weak, step = std::move(step)] {
    auto view = weak.lock();
    if (!view) return;
    auto* list = static_cast<ITBaseMJTableView*>(view.get());
    auto delegate = list->baseTableViewMJDelegate.lock();
    if (!delegate) return;
    step(*list, *delegate);
  });
}

void ITBaseMJTableView::beginRefreshingHeader() {
  if (plat::RefreshHeader* header = refreshHeader()) header->beginRefreshing();
}

void ITBaseMJTableView::beginRefreshingFooter() {
  if (plat::RefreshFooter* footer = refreshFooter()) footer->beginRefreshing();
}

void ITBaseMJTableView::endRefreshingHeader() {
  if (plat::RefreshHeader* header = refreshHeader()) header->endRefreshing();
}

void ITBaseMJTableView::endRefreshingFooter() {
  if (plat::RefreshFooter* footer = refreshFooter()) footer->endRefreshing();
}

bool ITBaseMJTableView::acceptPage(size_t count, int totleSize, int totlePageSize) {
  setTotleSize(totleSize);
  totlePageSize_ = totlePageSize;
  // The total and page number are stored before the check, so a rejected page still updates them.
  // With 20 rows held and a total of 25, a page of 10 is rejected and the counter stays; with a
  // total of 30 the page is kept and the counter becomes the reply's page plus one.
  if (static_cast<int>(rowCount() + count) <= totleSize) {
    currentPageNo_ = totlePageSize + 1;
    return true;
  }
  char message[160];
  std::snprintf(message, sizeof message, "服务器返回数据有误_totleSize:%d  不能小于_totlePageSize:%d", totleSize,
                totlePageSize);
  IT_LOG(message);
  return false;
}

// With 25 rows held and a total of 25, one more row does not fit.
bool ITBaseMJTableView::isNeedPlusData(int count) const { return static_cast<int>(rowCount()) + count <= totleSize(); }

int ITBaseMJTableView::numberOfRowsInSection(int) const { return static_cast<int>(rowCount()); }
