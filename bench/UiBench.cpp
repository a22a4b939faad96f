/*
 * Measures the UI layer on list pages: reading the screen text and scrolling a thousand-row list
 * through a Driver, and a reload with layout of ten thousand rows next to a thousand. Each
 * benchmark first builds a UiContext, an Application on a temporary home with a window that shows
 * a ListPage inside a navigation controller; the reload benchmark then puts a TwoListsPage at the
 * root instead. The pages act as their own table data source, dequeuing cells by the identifier
 * "row" and creating one only when none is free. The Driver is declared after the context, so it
 * is destroyed before it.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "BenchRatio.h"
#include "platform/foundation/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

// A long list page, as the client's lists are: each row a cell with two labels, reused by identifier.
class ListPage : public plat::ViewController, public plat::TableViewDataSource {
 public:
  // Named "listView", the name the scroll benchmark passes to the driver.
  std::shared_ptr<plat::TableView> table;
  void viewDidLoad() override {
    table = plat::makeView<plat::TableView>("listView", view()->bounds());
    // shared_from_this requires the page to be owned by a shared_ptr by this point, as UiContext
    // does with make_shared.
    table->setDataSource(std::dynamic_pointer_cast<plat::TableViewDataSource>(shared_from_this()));
    view()->addSubview(table);
  }
  // A thousand rows in every section, whichever section is asked for.
  int numberOfRows(plat::TableView&, int) override { return 1000; }
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& t, plat::IndexPath path) override {
    auto cell = t.dequeueReusableCell("row");
    if (!cell) {
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Subtitle, "row");
    }
    // Both labels are set on every call because a reused cell still holds the previous row's text;
    // row 42 shows "邀约 42".
    cell->textLabel().setText("邀约 " + std::to_string(path.row));
    cell->detailTextLabel().setText("深圳市 南山区");
    return cell;
  }
};

class UiContext {
 public:
  UiContext() {
    std::string pattern = (std::filesystem::temp_directory_path() / "itbench-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    plat::Application::Options options;
    options.home = home_ / "app";
    options.logSink = [](std::string_view) {};
    app_ = std::make_unique<plat::Application>(std::move(options));
    page = std::make_shared<ListPage>();
    window = std::make_shared<plat::Window>();
    window->setRootViewController(std::make_shared<plat::NavigationController>(page));
    window->makeKeyAndVisible();
  }
  // Teardown goes window, page, application, then the folder, whose removal errors are ignored.
  ~UiContext() {
    window.reset();
    page.reset();
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  std::shared_ptr<ListPage> page;
  std::shared_ptr<plat::Window> window;

 private:
  std::filesystem::path home_;
  std::unique_ptr<plat::Application> app_;
};

void BM_ScreenTextOfAListPage(benchmark::State& state) {
  UiContext ui;
  plat::Driver driver;
  for (auto _ : state) benchmark::DoNotOptimize(driver.screenText());
}
BENCHMARK(BM_ScreenTextOfAListPage);

// A screenful of scrolling through a thousand rows: only the rows in view get cells.
void BM_ScrollAListByAScreen(benchmark::State& state) {
  UiContext ui;
  plat::Driver driver;
  // One step is 600 points, and the sign gives the scroll direction.
  double direction = 600;
  for (auto _ : state) {
    // A scroll the driver refuses, or an offset that reaches either end, flips the direction, so
    // the loop bounces between top and bottom instead of stalling.
    if (!driver.scroll("listView", 0, direction)) direction = -direction;
    if (ui.page->table->contentOffset().y >= ui.page->table->maximumContentOffset().y ||
        ui.page->table->contentOffset().y <= 0) {
      direction = -direction;
    }
  }
}
BENCHMARK(BM_ScrollAListByAScreen);

// Two lists of rows whose heights the delegate gives, as the client's lists do: a thousand and ten thousand rows.
class TwoListsPage : public plat::ViewController, public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  // Both tables fill the view's bounds and are given an empty name.
  std::shared_ptr<plat::TableView> small, large;
  void viewDidLoad() override {
    for (auto* table : {&small, &large}) {
      *table = plat::makeView<plat::TableView>("", view()->bounds());
      (*table)->setDataSource(std::dynamic_pointer_cast<plat::TableViewDataSource>(shared_from_this()));
      (*table)->setDelegate(std::dynamic_pointer_cast<plat::TableViewDelegate>(shared_from_this()));
      view()->addSubview(*table);
    }
  }
  // The row count depends on which table asks: small gets 1000 and large gets 10000.
  int numberOfRows(plat::TableView& t, int) override { return &t == small.get() ? 1000 : 10000; }
  // Heights cycle through 60, 70 and 80, so row 4 gives 4 % 3 = 1, then 60 + 10 = 70.
  double heightForRow(plat::TableView&, plat::IndexPath path) override { return 60 + path.row % 3 * 10; }
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& t, plat::IndexPath path) override {
    auto cell = t.dequeueReusableCell("row");
    if (!cell) cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Subtitle, "row");
    cell->textLabel().setText("邀约 " + std::to_string(path.row));
    cell->detailTextLabel().setText("深圳市 南山区");
    return cell;
  }
};

// True when the layout leaves at least one visible cell, which is the benchmark's test that the
// list showed rows.
bool reloadAndLayOut(plat::TableView& table) {
  table.reloadData();
  table.layoutIfNeeded();
  return !table.visibleCells().empty();
}

// A reload and the layout after it, ten thousand rows next to a thousand, alternating: the ratio of the medians is
// the figure we track (a list that stays linear keeps it at 10 or below).
void BM_ReloadAndLayoutTenThousandVersusAThousandRows(benchmark::State& state) {
  UiContext ui;
  auto page = std::make_shared<TwoListsPage>();
  // page->large and page->small are used right after this, so they must exist once the page
  // becomes the root.
  ui.window->setRootViewController(std::make_shared<plat::NavigationController>(page));
  for (auto _ : state) {
    // The large list is passed first, so measured->first is the ten-thousand-row time and second
    // the thousand-row time.
    auto measured = bench::measureSideBySide(bench::timed([&] { return reloadAndLayOut(*page->large); }, 5),
                                             bench::timed([&] { return reloadAndLayOut(*page->small); }, 5), 40);
    if (!measured) {
      state.SkipWithError("a list showed no rows");
      break;
    }
    // With manual time and a single iteration, the reported time is the large list's figure, and
    // the counters convert both times to microseconds.
    state.SetIterationTime(measured->first);
    state.counters["10k_us"] = measured->first * 1e6;
    state.counters["1k_us"] = measured->second * 1e6;
    state.counters["10k/1k"] = measured->ratio();
  }
}
BENCHMARK(BM_ReloadAndLayoutTenThousandVersusAThousandRows)->UseManualTime()->Iterations(1);

}  // namespace
