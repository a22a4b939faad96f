#pragma once
// The paging of a list page, written once: the list's pull-down asks for the first page and replaces the rows, its
// pull-up appends the next page, a search asks for a first page of its own; the placeholder (or, for a list without
// one, a footer) shows nothing, the empty look or the error with its retry; a failed later page says so in a toast
// (the reply's code or its message, as the page wants). The page gives the request of one page, made on the main
// thread with the values it needs, and may shape the records into rows and follow each reply. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ITBaseMJTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "net/ITAsynTaskExcutor.h"

namespace core {

// What a failed later page tells the user: nothing, the text of the reply's code, or the reply's message (each
// falling back as every refusal toast does).
enum class PageToast { None, Code, Message };

// Which request a reply answers: the list's first page, its next page, or a search's first page.
enum class PageLoad { First, Next, Search };

// The empty placeholder's picture, the key of its text and the tag its tap hands back.
struct EmptyLook {
  std::string image, key;
  int tag = 0;
};

template <class Reply>
using RecordOf = typename decltype(std::declval<Reply>().result.list)::value_type;

// Two records to a row, the last row alone when the count is odd.
template <class T>
std::vector<std::vector<T>> inPairs(std::vector<T> records) {
  std::vector<std::vector<T>> rows;
  for (size_t k = 0; k < records.size(); k += 2) {
    std::vector<T> pair{std::move(records[k])};
    if (k + 1 < records.size()) pair.push_back(std::move(records[k + 1]));
    rows.push_back(std::move(pair));
  }
  return rows;
}
// The rows a total of records makes, two to a row.
inline int pairCount(int total) { return (total + 1) / 2; }

namespace detail {

// What does not depend on the reply's type.
class PagerBase : public ITTableViewMJDelegate,
                  public ITEmptyAndErrorViewDelegate,
                  public std::enable_shared_from_this<PagerBase> {
 public:
  // The tags of the error placeholder: the list's own failure, or a search's (whose retry searches again).
  static constexpr int kListTag = 0;
  static constexpr int kSearchTag = 1;

  bool hasPullDown() const override { return true; }
  bool hasPullUp() const override { return true; }
  bool hasRetryWithTag() const override { return true; }
  void retryWithTag(int tag) override;
  void emtpyRetryWithTag(int tag) override;

  // Begins the list's pull-down, as the gesture would (its request follows after the list's refresh delay).
  void reload();

  PageToast toast = PageToast::Message;
  // The empty look per request; none, or no answer: the placeholder's own.
  std::function<std::optional<EmptyLook>(PageLoad)> emptyLook;
  // For a list without placeholder: the text of the footer under an empty first page.
  std::string emptyFooter;
  // A tap on the empty placeholder, with its tag.
  std::function<void(int tag)> onEmptyTap;
  // The retry of a failed search (the page checks its keyword again); unset: the list reloads.
  std::function<void()> onSearchRetry;
  // The error placeholder goes at once on a retry, not only with the reply.
  bool hideOnRetry = false;

 protected:
  PagerBase(const std::shared_ptr<ITBaseViewController>& owner, std::shared_ptr<ITBaseMJTableView> list,
            std::shared_ptr<ITEmptyAndErrorView> placeholder);
  // The placeholder and the indicators for a reply: rows shows the rows, otherwise the empty or failed state.
  void showOutcome(PageLoad load, bool ok, bool rows, const std::string& code, const std::string& msg);
  void finish(PageLoad load, ITBaseViewController& owner);

  std::weak_ptr<ITBaseViewController> owner_;
  std::shared_ptr<ITBaseMJTableView> list_;
  std::shared_ptr<ITEmptyAndErrorView> placeholder_;
};

}  // namespace detail

template <class Reply, class Row = RecordOf<Reply>>
class ListPager final : public detail::PagerBase {
 public:
  using Record = RecordOf<Reply>;
  using Task = std::function<Reply()>;

  // Becomes the list's paging delegate; the page keeps the pager.
  static std::shared_ptr<ListPager> make(const std::shared_ptr<ITBaseViewController>& owner,
                                         std::shared_ptr<ITBaseMJTableView> list,
                                         std::shared_ptr<ITEmptyAndErrorView> placeholder = nullptr) {
    auto pager = std::shared_ptr<ListPager>(new ListPager(owner, std::move(list), std::move(placeholder)));
    pager->list_->baseTableViewMJDelegate = plat::WeakRef<ITTableViewMJDelegate>(pager);
    return pager;
  }

  // Called on the main thread for each page: the blocking request to run in the background, holding copies of
  // whatever it needs (never the page).
  std::function<Task(int page)> request;
  // Rows other than the records themselves (pairs, shared records) and the total in rows.
  std::function<std::vector<Row>(std::vector<Record>)> shape;
  std::function<int(int total)> rowTotal;
  // After each reply was shown: pins, counts and whatever follows the rows.
  std::function<void(const Reply& reply, PageLoad load)> onPage;

  void pullDown(int page) override { load(page, PageLoad::First); }
  void pullUp(int page) override { load(page, PageLoad::Next); }
  // A search's first page, with the loading indicator when asked.
  void search(int page, bool loading) {
    if (auto owner = owner_.lock(); owner && loading) owner->showLoading();
    load(page, PageLoad::Search);
  }

 private:
  using PagerBase::PagerBase;

  void load(int page, PageLoad kind) {
    auto owner = owner_.lock();
    if (!owner || !request) return;
    auto self = std::static_pointer_cast<ListPager>(shared_from_this());
    // A reply that comes after the page was left changes nothing on it.
    ITAsynTaskExcutor::executeAsynTask(request(page),
                                       plat::whileInWindow(owner, [self, kind](const auto& shown, const Reply& reply) {
                                         self->take(reply, kind, *shown);
                                       }));
  }

  void take(const Reply& reply, PageLoad kind, ITBaseViewController& owner) {
    const bool ok = reply.isSuccessed();
    const auto& records = reply.result.list;
    const bool rows = ok && !records.empty();
    if (kind == PageLoad::First || (kind == PageLoad::Search && ok)) list_->clear();
    showOutcome(kind, ok, rows, reply.code, reply.msg);
    if (rows) {
      const int total = reply.result.pageModel.totalSize;
      list_->mjAddAll(rowsOf(records), rowTotal ? rowTotal(total) : total, reply.result.pageModel.pageNo);
    }
    finish(kind, owner);
    if (onPage) onPage(reply, kind);
  }

  std::vector<Row> rowsOf(const std::vector<Record>& records) {
    if (shape) return shape(records);
    if constexpr (std::is_same_v<Row, Record>) {
      return records;
    } else {
      return {};
    }
  }
};

}  // namespace core
