#pragma once
// A server list that pages: pull down reloads page 1, pull up loads the next page (each 0.5 s after the gesture),
// and a page of a list reply is appended with its total and page number, which keep the page counter. The
// load-more footer hides once the items held reach the total. Main thread only.

#include <functional>

#include "core/ITBaseTableView.h"

class ITTableViewMJDelegate {
 public:
  virtual ~ITTableViewMJDelegate() = default;
  virtual void pullDown(int /*page*/) {}
  virtual bool hasPullDown() const { return false; }
  virtual void pullUp(int /*page*/) {}
  virtual bool hasPullUp() const { return false; }
};

class ITBaseMJTableView : public ITBaseTableView {
 public:
  explicit ITBaseMJTableView(const plat::Rect& frame = plat::Rect(),
                             plat::TableViewStyle style = plat::TableViewStyle::Plain);

  void beginRefreshingHeader();
  void beginRefreshingFooter();
  void endRefreshingHeader();
  void endRefreshingFooter();
  void hideheaderEndRefreshing() { endRefreshingHeader(); }

  // Appends the page when the items held and the page together stay within the total; otherwise drops it, keeps
  // the page counter (so the next pull-up asks for the same page) and logs the inconsistency.
  template <class T>
  void mjAddAll(std::vector<T> list, int totleSize, int totlePageSize) {
    if (acceptPage(list.size(), totleSize, totlePageSize)) addAll(std::move(list));
  }
  template <class T>
  void mjAdd(T item, int /*totleSize*/, int totlePageSize) {
    // Only the page number is kept; the total stays as the last page set it.
    totlePageSize_ = totlePageSize;
    if (!isNeedPlusData(1)) return;
    add(std::move(item));
    currentPageNo_ = totlePageSize + 1;
  }
  bool isNeedPlusData(int count) const;
  // The count of items held, for any section.
  int numberOfRowsInSection(int section) const;
  int currentPageNo() const { return currentPageNo_; }
  void setCurrentPageNo(int page) { currentPageNo_ = page; }

  void headerRereshing();
  void footerRereshing();

  plat::WeakRef<ITTableViewMJDelegate> baseTableViewMJDelegate;

  static constexpr auto kRefreshDelay = std::chrono::milliseconds(500);

 private:
  // Takes the page's total and number; true when the page fits the total (the page counter then moves on).
  bool acceptPage(size_t count, int totleSize, int totlePageSize);
  void _initRefreshView();
  // Runs `step` after the refresh delay, while the list and its delegate are both still there.
  void afterRefreshDelay(std::function<void(ITBaseMJTableView&, ITTableViewMJDelegate&)> step);
  int currentPageNo_ = 0;
  int totlePageSize_ = 0;
};
