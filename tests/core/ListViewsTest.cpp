/*
 * Exercises the list views and their placeholders on a pushed ListPage. ITBaseMJTableView keeps a
 * total and a current page number: mjAddAll adds items to that count or rejects them, and the
 * footer hides once the rows reach the total. Pulls reach the page's delegate methods after a
 * delay. ITBaseTableView reads rows as the type they hold and addresses them by section and row,
 * and the empty and error placeholders pass retries to whichever delegate method the delegate says
 * it answers. ListFixture gives each case a fresh logged-in app with the page on screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "core/ITBaseMJTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITDetailsEmptyView.h"
#include "core/ITEmptyAndErrorView.h"
#include "core/ITNavigationController.h"
#include "core/ITWindowUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Refresh.h"
#include "platform/ui/Window.h"
#include "support/AppHarness.h"

using namespace std::chrono_literals;
using testing_support::AppHarness;

namespace {

// Turns the nullable row lookup into text, with the empty string standing for "no such row".
std::string itemText(const std::string* item) { return item ? *item : std::string(); }

// With prefix "old" and count 3 this yields old0, old1, old2, so a test can tell held rows from
// newly added ones.
std::vector<std::string> makeItems(int count, const std::string& prefix = "item") {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.emplace_back(prefix + std::to_string(i));
  return items;
}

// A row with a badge that a page hides for some rows; a reused cell shows its badge again.
class BadgeCell : public plat::TableViewCell {
 public:
  // The badge starts visible with the text "new", so only cellForRowAtIndexPath hides it, and only
  // for rows whose text contains "plain".
  BadgeCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, "BadgeCell") {
    setFrame(plat::Rect(0, 0, 375, 50));
    badge = plat::makeView<plat::Label>("badgeLabel", plat::Rect(300, 10, 40, 30));
    badge->setText("new");
    contentView().addSubview(badge);
  }
  // Without this reset, a cell that once showed a plain row would keep its badge hidden when it is
  // reused for a badged row.
  void prepareForReuse() override {
    plat::TableViewCell::prepareForReuse();
    badge->setHidden(false);
  }
  std::shared_ptr<plat::Label> badge;
};

// The page is its own data source and pull delegate, and it records each pull request as "down N"
// or "up N" so tests can check which page was asked for.
class ListPage : public ITBaseViewController, public ITBaseTableViewDelegate, public ITTableViewMJDelegate {
 public:
  std::shared_ptr<ITBaseMJTableView> listView;
  std::vector<std::string> requests;

  // listView must exist here, before viewDidLoad runs, because viewDidLoad registers the page as
  // the list's delegate.
  void loadView() override {
    auto root = std::make_shared<plat::View>(plat::Rect(0, 0, 375, 667));
    listView = plat::makeView<ITBaseMJTableView>("listView", root->bounds());
    root->addSubview(listView);
    setView(root);
  }
  ListPage() { setTitle("列表"); }
  void viewDidLoad() override {
    ITBaseViewController::viewDidLoad();
    // Weak references keep the list from owning the page that owns it.
    listView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(self<ListPage>());
    listView->baseTableViewMJDelegate = plat::WeakRef<ITTableViewMJDelegate>(self<ListPage>());
  }

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override {
    // A dequeued cell that is not a BadgeCell is dropped and a new one is built, so every row has
    // a badge to show or hide.
    auto cell = std::dynamic_pointer_cast<BadgeCell>(table.dequeueReusableCell("BadgeCell"));
    if (!cell) cell = std::make_shared<BadgeCell>();
    std::string text = itemText(table.index<std::string>(path));
    cell->textLabel().setText(text);
    if (text.find("plain") != std::string::npos) cell->badge->setHidden(true);
    return cell;
  }
  void pullDown(int page) override { requests.push_back("down " + std::to_string(page)); }
  bool hasPullDown() const override { return true; }
  void pullUp(int page) override { requests.push_back("up " + std::to_string(page)); }
  bool hasPullUp() const override { return true; }
};

// Each fixture logs in, launches, and pushes the page onto the key window's navigation controller
// without animation, then runs until idle so the list is loaded and laid out.
struct ListFixture {
  AppHarness app;
  std::shared_ptr<ListPage> page = std::make_shared<ListPage>();
  ListFixture() {
    app.logIn("u-1001", "tok-1");
    app.launch();
    dynamic_cast<ITNavigationController*>(ITWindowUtil::getKeyWindow()->rootViewController().get())
        ->pushViewController(page, false);
    app.driver.runUntilIdle();
  }
  ITBaseMJTableView& list() { return *page->listView; }
  // Layout runs first so the footer's hidden state reflects the latest mjAddAll.
  bool footerHidden() {
    list().layoutIfNeeded();
    return list().refreshFooter()->isHidden();
  }
};

}  // namespace

// Each accepted page moves currentPageNo to pageNo + 1. In the rejected case, 20 held rows plus 10
// new ones make 30, more than the total of 25, so the page is dropped, the count stays 20, the
// page number stays 2 and an error line is logged.
TEST(ListViews, PagingKeepsTheCounterAndRefusesAnInconsistentPage) {
  struct Case {
    const char* name;
    int held, heldTotal;  // items appended first as page 1 of heldTotal
    int pageItems, total, pageNo;
    int expectHeld, expectPageNo;
    bool expectFooterHidden, expectLog;
  };
  // Fields in order: name, held, heldTotal, pageItems, total, pageNo, expected rows, expected page
  // number, expected footer hidden, and whether the error line is logged.
  const Case cases[] = {
      {"empty first page", 0, 0, 0, 0, 1, 0, 2, true, false},
      {"first page of more", 0, 0, 20, 45, 1, 20, 2, false, false},
      {"last page reaches the total", 20, 30, 10, 30, 2, 30, 3, true, false},
      {"more than the total is dropped", 20, 25, 10, 25, 2, 20, 2, false, true},
      {"empty page at the total", 20, 20, 0, 20, 2, 20, 3, true, false},
  };
  for (const auto& c : cases) {
    ListFixture f;
    if (c.held > 0) f.list().mjAddAll(makeItems(c.held, "old"), c.heldTotal, 1);
    f.list().mjAddAll(makeItems(c.pageItems, "new"), c.total, c.pageNo);
    EXPECT_EQ(static_cast<int>(f.list().rowCount()), c.expectHeld) << c.name;
    EXPECT_EQ(f.list().totleSize(), c.total) << c.name;
    EXPECT_EQ(f.list().currentPageNo(), c.expectPageNo) << c.name;
    EXPECT_EQ(f.footerHidden(), c.expectFooterHidden) << c.name;
    std::string logLine = "服务器返回数据有误_totleSize:" + std::to_string(c.total) +
                          "  不能小于_totlePageSize:" + std::to_string(c.pageNo);
    EXPECT_EQ(f.app.test.logText().find(logLine) != std::string::npos, c.expectLog) << c.name;
  }
}

// With no total ever set, the footer is hidden and the page number stays 0.
TEST(ListViews, AListWhoseTotalWasNeverSetHidesTheFooter) {
  ListFixture f;
  EXPECT_TRUE(f.footerHidden());
  EXPECT_EQ(f.list().currentPageNo(), 0);
}

// No request arrives at 400 ms; it comes only after 500 ms. A pull down asks for page 1 and resets
// the page number to 1.
TEST(ListViews, PullingAsksTheDelegateHalfASecondLaterForTheRightPage) {
  ListFixture f;
  ASSERT_TRUE(f.app.driver.pullDown("listView"));
  f.app.driver.advance(400ms);
  EXPECT_TRUE(f.page->requests.empty());
  f.app.driver.advance(100ms);
  EXPECT_EQ(f.page->requests, (std::vector<std::string>{"down 1"}));
  EXPECT_EQ(f.list().currentPageNo(), 1);

  f.list().clear();
  f.list().endRefreshingHeader();
  // 20 of 45 rows at page 1 leave the footer showing, so a pull up then asks for page 2.
  f.list().mjAddAll(makeItems(20), 45, 1);
  f.app.driver.runUntilIdle();
  ASSERT_TRUE(f.app.driver.pullUp("listView")) << f.app.driver.lastError();
  f.app.driver.advance(500ms);
  EXPECT_EQ(f.page->requests.back(), "up 2");
  EXPECT_TRUE(f.list().refreshFooter()->automaticallyChangeAlpha());
  EXPECT_EQ(f.list().refreshFooter()->stateText(), "正在加载更多的数据...");
}

// Rows 0 to 9 are plain and rows 10 to 39 are badged, so scrolling 900 points forces cells that
// showed plain rows to be reused for badged ones.
TEST(ListViews, AReusedRowShowsItsHiddenPartsAgain) {
  ListFixture f;
  std::vector<std::string> items;
  for (int i = 0; i < 40; ++i) items.emplace_back(std::string(i < 10 ? "plain" : "badged") + std::to_string(i));
  f.list().addAll(items);
  f.app.driver.runUntilIdle();
  auto badgeMatchesRow = [&] {
    for (auto* cell : f.list().visibleCells()) {
      auto* row = static_cast<BadgeCell*>(cell);
      bool plain = row->textLabel().text().find("plain") != std::string::npos;
      EXPECT_EQ(row->badge->isHidden(), plain) << row->textLabel().text();
    }
  };
  badgeMatchesRow();
  std::set<const plat::TableViewCell*> plainCells;
  for (auto* cell : f.list().visibleCells()) {
    if (static_cast<BadgeCell*>(cell)->badge->isHidden()) plainCells.insert(cell);
  }

  ASSERT_TRUE(f.app.driver.scroll("listView", 0, 900));
  badgeMatchesRow();
  // Cells that showed plain rows now show badged rows, with their badge.
  bool reusedPlainCell = false;
  // At least one cell from the plain set must reappear, or the test would not exercise reuse at
  // all.
  for (auto* cell : f.list().visibleCells()) reusedPlainCell |= plainCells.count(cell) > 0;
  EXPECT_TRUE(reusedPlainCell);
}

// Inserting three rows at index 2 gives item0, item1, x0, x1, x2, item2. After replacing index 0
// and removing index 1 the order is first, x0, x1, x2, item2, so row 1 is x0 and row 5 is past the
// end.
TEST(ListViews, EditsOfTheItemsAndGroupedLookup) {
  ITBaseTableView plain;
  plain.addAll(makeItems(3));
  plain.addAll(2, makeItems(3, "x"));
  ASSERT_EQ(plain.rowCount(), 6u);
  const auto& rows = *plain.rows<std::string>();
  EXPECT_EQ(rows[2], "x0");
  EXPECT_EQ(rows[4], "x2");
  EXPECT_EQ(rows[5], "item2");
  plain.replace(0, std::string("first"));
  plain.remove(1);
  EXPECT_EQ(itemText(plain.index<std::string>({0, 0})), "first");
  EXPECT_EQ(itemText(plain.index<std::string>({3, 1})), "x0");  // plain lists ignore the section
  EXPECT_EQ(plain.index<int>({0, 0}), nullptr) << "rows are read as the type they hold";
  EXPECT_EQ(plain.index<std::string>({0, 5}), nullptr);
  plain.clear();
  EXPECT_EQ(plain.rowCount(), 0u);

  // In a grouped table each add appends one section, so an empty vector still takes section index
  // 1 and shifts the next section to index 2.
  ITBaseTableView grouped(plat::Rect(0, 0, 375, 600), plat::TableViewStyle::Grouped);
  grouped.add(makeItems(2, "a"));
  grouped.add(std::vector<std::string>());
  grouped.add(makeItems(2, "c"));
  EXPECT_EQ(itemText(grouped.index<std::string>({0, 1})), "a1");
  EXPECT_EQ(itemText(grouped.index<std::string>({2, 0})), "c0");
  EXPECT_EQ(grouped.index<std::string>({1, 0}), nullptr);  // an empty section has no row
  EXPECT_EQ(grouped.numberOfRows(grouped, 1), 0);
  EXPECT_EQ(grouped.numberOfRows(grouped, 2), 2);
}

namespace {

// Records each retry callback, and its two flags control which of the two retry methods the
// placeholders see as answered.
struct RetryRecorder : ITEmptyAndErrorViewDelegate, ITDetailsEmptyViewDelegate {
  bool answersRetry = false, answersRetryWithTag = false;
  std::vector<std::string> calls;
  void retry() override { calls.push_back("retry"); }
  bool hasRetry() const override { return answersRetry; }
  void retryWithTag(int tag) override { calls.push_back("retryWithTag " + std::to_string(tag)); }
  bool hasRetryWithTag() const override { return answersRetryWithTag; }
  void emtpyRetryWithTag(int tag) override { calls.push_back("empty " + std::to_string(tag)); }
};

}  // namespace

// When both methods are answered, plain retry wins. Tag 7 reaches only retryWithTag, and with
// neither answered a tap does nothing; both kinds of placeholder behave the same.
TEST(ListViews, PlaceholdersCallTheRetryTheirDelegateAnswers) {
  struct Case {
    bool retry, retryWithTag;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, false, {"retry"}}, {false, true, {"retryWithTag 7"}}, {true, true, {"retry"}}, {false, false, {}}};
  for (const auto& c : cases) {
    testing_support::TestApp t;
    auto recorder = std::make_shared<RetryRecorder>();
    recorder->answersRetry = c.retry;
    recorder->answersRetryWithTag = c.retryWithTag;
    auto list = std::make_shared<ITEmptyAndErrorView>();
    list->showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate>(recorder), 7);
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(list->errorView->isHidden());
    EXPECT_TRUE(list->emptyImageView->isHidden());
    list->retryBtn->sendActionsForControlEvents(plat::kControlEventTouchUpInside);
    EXPECT_EQ(recorder->calls, c.expected);

    recorder->calls.clear();
    auto details = std::make_shared<ITDetailsEmptyView>();
    details->showErrorView(plat::WeakRef<ITDetailsEmptyViewDelegate>(recorder), 7);
    details->retrySender();
    EXPECT_EQ(recorder->calls, c.expected);
  }
}

// A placeholder made with initWithEmptyImage starts hidden. Tapping its label calls the
// empty-retry method with tag 3, not plain retry, even though the recorder answers retry.
TEST(ListViews, ATapOnTheEmptyPartGoesToItsOwnRetry) {
  AppHarness app;
  app.launch();
  auto recorder = std::make_shared<RetryRecorder>();
  recorder->answersRetry = true;
  auto placeholder = ITEmptyAndErrorView::initWithEmptyImage(nullptr, "tips_no_data");
  EXPECT_TRUE(placeholder->isHidden());
  auto root = ITWindowUtil::getKeyWindow()->rootViewController();
  root->view()->addSubview(placeholder);
  placeholder->showEmptyViewWithImage(nullptr, "tips_no_data", 3, plat::WeakRef<ITEmptyAndErrorViewDelegate>(recorder));
  EXPECT_TRUE(placeholder->errorView->isHidden());
  EXPECT_EQ(placeholder->emptyLabel->text(), "tips_no_data");
  ASSERT_TRUE(app.driver.tap("emptyLabel"));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"empty 3"}));
  placeholder->hiddenAllView();
  EXPECT_TRUE(placeholder->isHidden());
}
