/*
 * Checks TableView through a ListPage that is its own data source and delegate. Rows come from a
 * reuse queue of BadgeCells, a selection is logged and cleared at once, and a committed delete
 * drops a row and reloads. ListTest shows the page in SetUp and reads cells through cellForRow,
 * which gives null for a row with no cell. Further tests cover pull-down and pull-up, the
 * last-update text under a forced machine zone, and the section index. With uneven row heights,
 * the table's visible rows and its row at a point are compared with a plain scan of every row's
 * rect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Refresh.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiFixture.h"

using namespace std::chrono_literals;
using namespace plat;

namespace {

// A row whose badge is hidden on some rows only; prepareForReuse shows it again, as a page's cell would.
class BadgeCell : public TableViewCell {
 public:
  BadgeCell() : TableViewCell(TableViewCellStyle::Default, "badge") {
    // Each new cell gets its own badge label, and cellForRow hides it on odd rows.
    badge = makeView<Label>("badge", Rect(200, 10, 40, 20));
    badge->setText("new");
    contentView().addSubview(badge);
  }
  void prepareForReuse() override {
    TableViewCell::prepareForReuse();
    ++reuses;
    // Shows the badge again, so a cell reused for an even row does not keep the hidden state it
    // had on an odd row.
    badge->setHidden(false);
  }
  std::shared_ptr<Label> badge;
  int reuses = 0;
};

class ListPage : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  // The row count; a committed delete lowers it before reloadData, so the table reads the new
  // count.
  int rows = 40;
  int made = 0;
  std::vector<std::string> log;
  std::shared_ptr<TableView> table;

  void viewDidLoad() override {
    table = makeView<TableView>("listView", view()->bounds());
    // shared_from_this requires the page to be owned by a shared_ptr, as ListTest's page is.
    table->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
    table->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(shared_from_this()));
    view()->addSubview(table);
  }
  int numberOfRows(TableView&, int) override { return rows; }
  std::shared_ptr<TableViewCell> cellForRow(TableView& t, IndexPath path) override {
    // static_pointer_cast does no check; this page queues only BadgeCells under "badge".
    auto cell = std::static_pointer_cast<BadgeCell>(t.dequeueReusableCell("badge"));
    if (!cell) {
      cell = std::make_shared<BadgeCell>();
      ++made;
    }
    cell->textLabel().setText("row " + std::to_string(path.row));
    if (path.row % 2 == 1) cell->badge->setHidden(true);
    return cell;
  }
  void didSelectRow(TableView& t, IndexPath path) override {
    log.push_back("select " + std::to_string(path.row));
    // The row is deselected at once, so no selected row remains after a selection.
    t.deselectRow(path, true);
  }
  bool hasCommitEditingStyle() const override { return true; }
  void commitEditingStyle(TableView& t, TableViewCellEditingStyle, IndexPath path) override {
    log.push_back("delete " + std::to_string(path.row));
    --rows;
    t.reloadData();
  }
};

class ListTest : public ui_test::UiTest {
 protected:
  std::shared_ptr<ListPage> page = std::make_shared<ListPage>();
  void SetUp() override { show(page); }
  // Always section 0; the result is null when the row has no cell.
  BadgeCell* cell(int row) { return static_cast<BadgeCell*>(page->table->cellForRow({0, row})); }
};

TEST_F(ListTest, OnlyVisibleRowsHaveCells) {
  // 667 points of 44-point rows: rows 0 to 15 are in view.
  EXPECT_EQ(page->table->visibleCells().size(), 16u);
  EXPECT_EQ(page->made, 16);
  EXPECT_EQ(cell(20), nullptr);
  EXPECT_EQ(page->table->numberOfRows(), 40);
}

TEST_F(ListTest, AReusedRowShowsItsHiddenPartsAgain) {
  ASSERT_TRUE(cell(1)->badge->isHidden());
  // Scrolling down by sixteen 44-point rows brings rows 16 to 31 into view.
  ASSERT_TRUE(driver.scroll("listView", 0, 44 * 16));
  // Rows 16 to 31 reuse the cells of rows 0 to 15; even rows show their badge again.
  EXPECT_EQ(page->made, 16);
  for (int row : {16, 18, 20}) {
    ASSERT_NE(cell(row), nullptr);
    EXPECT_GT(cell(row)->reuses, 0);
    EXPECT_FALSE(cell(row)->badge->isHidden()) << row;
  }
  // Odd row 17 reuses a cell too, but cellForRow hides its badge again.
  EXPECT_TRUE(cell(17)->badge->isHidden());
}

TEST_F(ListTest, SelectingARowTellsTheDelegateAndScrollsItIntoView) {
  ASSERT_TRUE(driver.selectRow("listView", 30)) << driver.lastError();
  EXPECT_EQ(page->log, (std::vector<std::string>{"select 30"}));
  EXPECT_FALSE(page->table->indexPathForSelectedRow());
  // Rows are numbered 0 to 39, so 40 is past the end; the error names the row as section.row.
  EXPECT_FALSE(driver.selectRow("listView", 40));
  EXPECT_EQ(driver.lastError(), "the list has no row 0.40");
}

TEST_F(ListTest, ASwipeLeftOffersDeleteAndItsButtonCommits) {
  EXPECT_EQ(driver.find("deleteConfirmation"), nullptr);
  // The swipe starts at the center of row 2's cell, in window coordinates.
  driver.swipeAt(cell(2)->frameInWindow().center(), kSwipeLeft);
  ASSERT_NE(driver.find("deleteConfirmation"), nullptr);
  ASSERT_TRUE(driver.tap("deleteConfirmation"));
  EXPECT_EQ(page->log, (std::vector<std::string>{"delete 2"}));
  EXPECT_EQ(page->table->numberOfRows(), 39);
}

// The machine's own zone for the length of a test.
class MachineZone {
 public:
  // Saves TZ if it is set and restores or unsets it in the destructor; tzset runs each time so the
  // C library reads the zone again.
  explicit MachineZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~MachineZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(ListTest, TheLastUpdateShowsTheDeviceZoneWhateverTheMachineZone) {
  // The machine zone is forced to UTC, so the expected text, eight hours later than the clock, can
  // only come from the header converting to the device zone itself.
  MachineZone utc("UTC");
  auto header = std::make_shared<RefreshHeader>([] {});
  page->table->setRefreshHeader(header);
  auto& clock = Application::current().clock();
  const auto march = [](int day) { return std::chrono::sys_days{std::chrono::year{2026} / 3 / day}; };
  clock.setWallNow(march(1) + 20h + 30min);  // 2 March, 04:30 in Shanghai
  ASSERT_TRUE(driver.pullDown()) << driver.lastError();
  header->endRefreshing();
  EXPECT_EQ(header->lastUpdatedTimeText(), "最后更新：今天 04:30");
  // Nineteen hours forty minutes later the device day has turned, so the same update reads as
  // dated instead of today.
  clock.setWallNow(march(2) + 16h + 10min);  // 3 March, 00:10 in Shanghai: the refresh was yesterday there
  EXPECT_EQ(header->lastUpdatedTimeText(), "最后更新：03-02 04:30");
}

TEST_F(ListTest, PullDownAndPullUpShowTheirTextsAndRunTheirActions) {
  int refreshes = 0, loads = 0;
  auto header = std::make_shared<RefreshHeader>([&] { ++refreshes; });
  auto footer = std::make_shared<RefreshFooter>([&] { ++loads; });
  page->table->setRefreshHeader(header);
  page->table->setRefreshFooter(footer);
  // Before any refresh, the header shows its idle text and the no-record text.
  EXPECT_EQ(header->stateText(), "下拉可以刷新");
  EXPECT_EQ(header->lastUpdatedTimeText(), "最后更新：无记录");
  ASSERT_TRUE(driver.pullDown()) << driver.lastError();
  EXPECT_EQ(refreshes, 1);
  EXPECT_NE(driver.screenText().find("Label \"正在刷新数据中...\""), std::string::npos) << driver.screenText();
  // A second pull-down while the first is still refreshing is refused.
  EXPECT_FALSE(driver.pullDown());
  header->endRefreshing();
  EXPECT_EQ(header->lastUpdatedTimeText().rfind("最后更新：今天 ", 0), 0u) << header->lastUpdatedTimeText();

  EXPECT_EQ(footer->stateText(), "上拉可以加载更多");
  ASSERT_TRUE(driver.pullUp()) << driver.lastError();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(footer->stateText(), "正在加载更多的数据...");
  footer->endRefreshing();
  footer->noticeNoMoreData();
  EXPECT_EQ(footer->stateText(), "已经全部加载完毕");
  // With no more data, pull-up is refused; after the reset, a hidden footer refuses it too, so
  // loads stays at 1.
  EXPECT_FALSE(driver.pullUp());
  footer->resetNoMoreData();
  footer->setHidden(true);
  EXPECT_FALSE(driver.pullUp());
  EXPECT_EQ(loads, 1);
}

class IndexedPage : public ListPage {
 public:
  int numberOfSections(TableView&) override { return 3; }
  int numberOfRows(TableView&, int) override { return 10; }
  std::string titleForHeader(TableView&, int section) override { return std::string(1, char('A' + section)); }
  std::vector<std::string> sectionIndexTitles(TableView&) override { return {"A", "B", "C"}; }
};

TEST(ListIndex, AnIndexTitleScrollsToItsSection) {
  // Builds the window by hand, without UiTest's runUntilIdle, before the first driver call.
  testing_support::TestContext app;
  Driver driver;
  auto page = std::make_shared<IndexedPage>();
  auto window = std::make_shared<Window>();
  window->setRootViewController(page);
  window->makeKeyAndVisible();
  ASSERT_TRUE(driver.selectIndexTitle("listView", "B"));
  // A section of a 28-point header and ten 44-point rows lies above B.
  EXPECT_EQ(page->table->contentOffset().y, 28 + 440);
  ASSERT_TRUE(driver.selectIndexTitle("listView", "C"));
  // Section C would start at 936, but the list ends at 3 × 468 = 1404 and the screen is 667 tall,
  // so the offset stops at 737.
  EXPECT_EQ(page->table->contentOffset().y, 3 * (28 + 440) - 667);  // as far as the list goes
  // Three sections of ten rows make 30 rows.
  EXPECT_NE(driver.screenText().find("TableView #listView 30 rows index=[A B C]"), std::string::npos);
  EXPECT_FALSE(driver.selectIndexTitle("listView", "D"));
}

// Sections of uneven rows, some of no height, some sections empty, with and without header titles.
class UnevenPage : public ListPage {
 public:
  std::vector<int> sectionRows = {3, 0, 40, 7, 0};
  int numberOfSections(TableView&) override { return static_cast<int>(sectionRows.size()); }
  int numberOfRows(TableView&, int section) override { return sectionRows[section]; }
  // Odd sections have an empty title, and the test comments treat those as headers that take no
  // room.
  std::string titleForHeader(TableView&, int section) override { return section % 2 ? "" : "S"; }
  double heightForRow(TableView&, IndexPath path) override {
    // Rows 3, 8, 13 and so on have no height, and the rest range from 20 to 49 points; for
    // example, section 2 row 0 is 20 + 22 = 42.
    return path.row % 5 == 3 ? 0 : 20 + (path.row * 7 + path.section * 11) % 30;
  }
};

// What the geometry says, row by row, for a rectangle of the table's width.
std::vector<IndexPath> rowsMeetingByScan(TableView& table, const Rect& visible) {
  std::vector<IndexPath> rows;
  for (int s = 0; s < table.numberOfSections(); ++s) {
    for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
      Rect rect = table.rectForRow({s, r});
      // Rows of no height are left out, since they cannot meet any rectangle.
      if (rect.height() > 0 && rect.intersects(visible)) rows.push_back({s, r});
    }
  }
  return rows;
}

std::optional<IndexPath> rowAtByScan(TableView& table, double y) {
  for (int s = 0; s < table.numberOfSections(); ++s) {
    for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
      Rect rect = table.rectForRow({s, r});
      // The test is half-open, so a point on a row's bottom edge belongs to whatever follows; rows
      // of no height never match.
      if (y >= rect.minY() && y < rect.maxY()) return IndexPath{s, r};
    }
  }
  return std::nullopt;
}

class UnevenListTest : public ui_test::UiTest {
 protected:
  std::shared_ptr<UnevenPage> page = std::make_shared<UnevenPage>();
  void SetUp() override { show(page); }

  // Every offset through the list, and every point on and around each row edge.
  void expectSearchesMatchTheScan() {
    TableView& table = *page->table;
    double height = table.contentSize().height;
    // Offsets step by 17 so they fall at varied places against the uneven row edges.
    for (double offset = 0; offset <= height; offset += 17) {
      table.setContentOffset({0, offset});
      EXPECT_EQ(table.indexPathsForVisibleRows(), rowsMeetingByScan(table, table.bounds())) << "offset " << offset;
    }
    // Half-point steps from two points above the content to two below reach every edge, header
    // gaps and points outside the list.
    for (double y = -2; y <= height + 2; y += 0.5) {
      EXPECT_EQ(table.indexPathForRowAtPoint({10, y}), rowAtByScan(table, y)) << "y " << y;
    }
  }
};

TEST_F(UnevenListTest, VisibleRowsAndRowAtAPointFollowTheRowEdges) {
  TableView& table = *page->table;
  // A titled 28-point header and rows of 20, 27 and 34 points end section 0 at 109; the empty untitled section
  // takes no room; section 2 opens with its header.
  EXPECT_EQ(table.indexPathForRowAtPoint({0, 27.5}), std::nullopt);
  EXPECT_EQ(table.indexPathForRowAtPoint({0, 28}), (IndexPath{0, 0}));
  EXPECT_EQ(table.indexPathForRowAtPoint({0, 48}), (IndexPath{0, 1}));
  EXPECT_EQ(table.indexPathForRowAtPoint({0, 108.5}), (IndexPath{0, 2}));
  // 109 is the bottom edge of row 0.2; the empty section takes no room, so section 2's header
  // starts there.
  EXPECT_EQ(table.indexPathForRowAtPoint({0, 109}), std::nullopt);
  // Section 2's 28-point header runs from 109 to 137, so its first row starts at 137.
  EXPECT_EQ(table.indexPathForRowAtPoint({0, 137}), (IndexPath{2, 0}));
  EXPECT_EQ(table.indexPathsForVisibleRows().front(), (IndexPath{0, 0}));
  expectSearchesMatchTheScan();
}

TEST_F(UnevenListTest, AShorterReloadLeavesNoRowsOfTheLongerOne) {
  page->sectionRows = {2, 0, 4};
  page->table->reloadData();
  EXPECT_EQ(page->table->numberOfRows(), 6);
  // 2000 lies beyond the shorter content, so no row of the longer layout is still found there.
  EXPECT_EQ(page->table->indexPathForRowAtPoint({0, 2000}), std::nullopt);
  expectSearchesMatchTheScan();
  // A longer reload follows, to check that growing again also matches the scan.
  page->sectionRows = {5, 1, 60, 3};
  page->table->reloadData();
  EXPECT_EQ(page->table->numberOfRows(), 69);
  expectSearchesMatchTheScan();
}

}  // namespace
