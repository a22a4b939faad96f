#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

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
  std::shared_ptr<plat::TableView> table;
  void viewDidLoad() override {
    table = plat::makeView<plat::TableView>("listView", view()->bounds());
    table->setDataSource(std::dynamic_pointer_cast<plat::TableViewDataSource>(shared_from_this()));
    view()->addSubview(table);
  }
  int numberOfRows(plat::TableView&, int) override { return 1000; }
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& t, plat::IndexPath path) override {
    auto cell = t.dequeueReusableCell("row");
    if (!cell) {
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Subtitle, "row");
    }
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
  double direction = 600;
  for (auto _ : state) {
    if (!driver.scroll("listView", 0, direction)) direction = -direction;
    if (ui.page->table->contentOffset().y >= ui.page->table->maximumContentOffset().y ||
        ui.page->table->contentOffset().y <= 0) {
      direction = -direction;
    }
  }
}
BENCHMARK(BM_ScrollAListByAScreen);

}  // namespace
