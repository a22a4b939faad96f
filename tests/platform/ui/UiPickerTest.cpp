#include <gtest/gtest.h>

#include <chrono>

#include "platform/foundation/Calendar.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFixture.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

class Colours : public ViewController, public PickerViewDataSource, public PickerViewDelegate {
 public:
  std::vector<std::string> log;
  int rows = 3;
  std::shared_ptr<PickerPanel> panel;
  std::shared_ptr<PickerView> picker;
  std::shared_ptr<DatePicker> dates;
  void viewDidLoad() override {
    auto self = std::dynamic_pointer_cast<Colours>(shared_from_this());
    panel = makeView<PickerPanel>("panel");
    picker = makeView<PickerView>("colourPicker");
    picker->setDataSource(WeakRef<PickerViewDataSource>(std::weak_ptr<Colours>(self)));
    picker->setDelegate(WeakRef<PickerViewDelegate>(std::weak_ptr<Colours>(self)));
    dates = makeView<DatePicker>("datePicker");
    dates->addTarget([this](Control&) { log.push_back("date"); }, kControlEventValueChanged);
    panel->addPicker(picker);
    panel->addPicker(dates);
    panel->onCoverTap = [this] { panel->hidePanel(); };
    panel->installIn(*view());
    picker->reloadAllComponents();
  }
  int numberOfComponentsInPickerView(PickerView&) override { return 1; }
  int numberOfRowsInComponent(PickerView&, int) override { return rows; }
  std::string titleForRow(PickerView&, int row, int) override { return "colour " + std::to_string(row); }
  void didSelectRow(PickerView&, int row, int) override { log.push_back("row " + std::to_string(row)); }
};

using UiPicker = ui_test::UiTest;

}  // namespace

TEST_F(UiPicker, APanelSlidesUpWithOnePickerAndTheCoverSendsItBack) {
  auto page = std::make_shared<Colours>();
  show(page);
  const double height = Screen::current().size().height;
  EXPECT_TRUE(page->panel->isAtRest());
  EXPECT_EQ(driver.find("colour 0"), nullptr);  // hidden below the visible area
  page->panel->showPicker(*page->picker);
  driver.advance(300ms);
  EXPECT_EQ(page->panel->frame().y(), height - 64 - 300);
  EXPECT_FALSE(page->picker->isHidden());
  EXPECT_TRUE(page->dates->isHidden());
  ASSERT_TRUE(driver.tap("colour 2")) << driver.lastError();
  EXPECT_EQ(page->picker->selectedRowInComponent(0), 2);
  page->picker->selectRow(1, 0, false);  // in code: nobody is told
  EXPECT_EQ(page->log, (std::vector<std::string>{"row 2"}));

  ASSERT_TRUE(driver.tapAt(Point{100, 100})) << driver.lastError();  // on the cover, above the panel
  driver.advance(300ms);
  EXPECT_TRUE(page->panel->isAtRest());
  EXPECT_TRUE(page->panel->isHidden());
  EXPECT_TRUE(page->panel->cover()->isHidden());
  EXPECT_TRUE(page->picker->isHidden());
}

TEST_F(UiPicker, APanelShownAgainWhileItSlidesAwayStaysWithItsPicker) {
  auto page = std::make_shared<Colours>();
  show(page);
  page->panel->showPicker(*page->picker);
  driver.advance(300ms);
  page->panel->hidePanel();
  page->panel->showPicker(*page->dates);
  driver.advance(300ms);
  EXPECT_FALSE(page->panel->isHidden());
  EXPECT_FALSE(page->panel->cover()->isHidden());
  EXPECT_FALSE(page->dates->isHidden());
  EXPECT_TRUE(page->picker->isHidden());
  EXPECT_NE(driver.find("datePicker.year+"), nullptr) << driver.screenText();
}

TEST_F(UiPicker, AReloadKeepsASelectionThatStillExists) {
  auto page = std::make_shared<Colours>();
  show(page);
  page->picker->selectRow(2, 0, false);
  page->rows = 5;
  page->picker->reloadAllComponents();
  EXPECT_EQ(page->picker->selectedRowInComponent(0), 2);
  page->rows = 2;
  page->picker->reloadAllComponents();
  EXPECT_EQ(page->picker->selectedRowInComponent(0), 0);
  EXPECT_EQ(page->picker->numberOfRowsInComponent(0), 2);
}

TEST_F(UiPicker, TheDateWheelStaysWithinItsLimitsAndOnlyAUsersChangeIsReported) {
  auto page = std::make_shared<Colours>();
  show(page);
  Calendar calendar;
  const Date latest = *calendar.date(2020, 6, 15);
  page->dates->setMaximumDate(latest);
  page->dates->setDate(*calendar.date(2021, 1, 1));  // in code, past the latest: kept at the latest, no event
  EXPECT_EQ(page->dates->date(), latest);
  EXPECT_TRUE(page->log.empty());
  page->panel->showPicker(*page->dates);
  driver.advance(300ms);
  ASSERT_TRUE(driver.tap("datePicker.year+")) << driver.lastError();  // nothing to move: no event
  EXPECT_TRUE(page->log.empty());
  ASSERT_TRUE(driver.tap("datePicker.month-")) << driver.lastError();
  EXPECT_EQ(calendar.components(page->dates->date()).month, 5);
  EXPECT_EQ(page->log, (std::vector<std::string>{"date"}));
}

namespace {

// A head-count wheel of 201 rows 44 high in a wheel 256 high, and beside it a province wheel whose second column
// holds the chosen province's cities (province r has r + 1), reloaded when the province turns, as the native-place
// wheel does; rows 60 high in a wheel 216 high.
class Wheels : public ViewController, public PickerViewDataSource, public PickerViewDelegate {
 public:
  std::vector<std::string> log;
  std::shared_ptr<PickerView> counts;
  std::shared_ptr<PickerView> places;
  void viewDidLoad() override {
    auto self = std::dynamic_pointer_cast<Wheels>(shared_from_this());
    counts = makeView<PickerView>("counts", Rect(0, 20, 375, 256));
    places = makeView<PickerView>("places", Rect(0, 300, 375, 216));
    for (auto* wheel : {counts.get(), places.get()}) {
      wheel->setDataSource(WeakRef<PickerViewDataSource>(std::weak_ptr<Wheels>(self)));
      wheel->setDelegate(WeakRef<PickerViewDelegate>(std::weak_ptr<Wheels>(self)));
      view()->addSubview(wheel->shared_from_this());
      wheel->reloadAllComponents();
    }
  }
  int numberOfComponentsInPickerView(PickerView& wheel) override { return &wheel == counts.get() ? 1 : 2; }
  int numberOfRowsInComponent(PickerView& wheel, int component) override {
    if (&wheel == counts.get()) return 201;
    return component == 0 ? 31 : places->selectedRowInComponent(0) + 1;
  }
  std::string titleForRow(PickerView& wheel, int row, int component) override {
    if (&wheel == counts.get()) return std::to_string(row + 1) + "人";
    return (component == 0 ? "省" : "市") + std::to_string(row);
  }
  double rowHeightForComponent(PickerView& wheel, int) override { return &wheel == counts.get() ? 44 : 60; }
  void didSelectRow(PickerView& wheel, int row, int component) override {
    log.push_back((&wheel == counts.get() ? "count " : "place ") + std::to_string(component) + ":" +
                  std::to_string(row));
    if (&wheel == places.get() && component == 0) {
      places->reloadAllComponents();
      places->selectRow(0, 1, false);
    }
  }
};

class UiWheel : public ui_test::UiTest {
 protected:
  std::shared_ptr<Wheels> page = std::make_shared<Wheels>();
  void SetUp() override { show(page); }
  // The rows of the wheel's column on screen, as "first-last".
  std::string inView(PickerView& wheel, int component) {
    driver.screenText();  // lays the screen out as it is read
    int first = -1, last = -1;
    for (int r = 0; r < wheel.numberOfRowsInComponent(component); ++r) {
      if (!wheel.rowView(r, component)) continue;
      if (first < 0) first = r;
      last = r;
    }
    return std::to_string(first) + "-" + std::to_string(last);
  }
};

}  // namespace

TEST_F(UiWheel, TheScreenShowsTheRowsAroundTheSelectionInTheMiddleBandAndNoOthers) {
  // 256 high with rows of 44: the selected row's top at 106, three rows above it and three below as far as they go.
  struct Case {
    int selected;
    const char* rows;
  };
  for (const Case& c : {Case{0, "0-3"}, Case{1, "0-4"}, Case{100, "97-103"}, Case{200, "197-200"}}) {
    page->counts->selectRow(c.selected, 0, false);
    EXPECT_EQ(inView(*page->counts, 0), c.rows) << c.selected;
    EXPECT_EQ(page->counts->rowView(c.selected, 0)->frame().y(), 106) << c.selected;
    const std::string screen = driver.screenText();
    const std::string title = std::to_string(c.selected + 1) + "人";
    EXPECT_NE(screen.find("#counts.row" + std::to_string(c.selected) + " \"" + title + "\" (selected)"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("PickerView #counts row " + std::to_string(c.selected) + "/201"), std::string::npos)
        << screen;
  }
  // Turned in code: the delegate hears nothing.
  EXPECT_TRUE(page->log.empty());
  // A row cut by the wheel's edge shows its part: 216 high with rows of 60 leaves 18 points of the second row out.
  page->places->selectRow(10, 0, false);
  EXPECT_EQ(inView(*page->places, 0), "8-12");
  ASSERT_TRUE(driver.tap("places.row12.0")) << driver.lastError();
  EXPECT_EQ(page->places->selectedRowInComponent(0), 12);
}

TEST_F(UiWheel, ADragTurnsByWholeRowsKeptWithinTheFirstAndTheLastAndTellsThePageWhenItMoved) {
  struct Case {
    int from;
    double points;  // the driver's scroll: down brings the later rows to the middle
    int to;
  };
  const Case cases[] = {{0, 21, 0},     {0, 23, 1},     {0, 396, 9},      {5, -100, 3},
                        {3, -300, 0},   {0, -44, 0},    {195, 3000, 200}, {200, 44, 200},
                        {100, 65, 101}, {100, -67, 98}, {3, 1e30, 200},   {150, -1e30, 0}};
  for (const Case& c : cases) {
    page->counts->selectRow(c.from, 0, false);
    page->log.clear();
    ASSERT_TRUE(driver.scroll("counts", 0, c.points)) << driver.lastError();
    EXPECT_EQ(page->counts->selectedRowInComponent(0), c.to) << c.from << " by " << c.points;
    const std::vector<std::string> told =
        c.to == c.from ? std::vector<std::string>{} : std::vector<std::string>{"count 0:" + std::to_string(c.to)};
    EXPECT_EQ(page->log, told) << c.from << " by " << c.points;
    EXPECT_EQ(inView(*page->counts, 0).find(std::to_string(std::max(0, c.to - 3))), 0u);
  }
  // A swipe is a finger's drag of 100 points: two rows of 44.
  page->counts->selectRow(50, 0, false);
  page->log.clear();
  ASSERT_TRUE(driver.swipe("counts", kSwipeUp)) << driver.lastError();
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 52);
  ASSERT_TRUE(driver.swipe("counts.row52", kSwipeDown)) << driver.lastError();
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 50);
  EXPECT_EQ(page->log, (std::vector<std::string>{"count 0:52", "count 0:50"}));
  // A wheel turns only up or down.
  EXPECT_FALSE(driver.scroll("counts", 100, 0));
  EXPECT_NE(driver.lastError().find("turns only up or down"), std::string::npos) << driver.lastError();
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 50);
}

TEST_F(UiWheel, SelectTurnsTheColumnToTheRowAndTellsThePageAsATapOnTheRowDoes) {
  ASSERT_TRUE(driver.selectRow("counts", 0, 150)) << driver.lastError();
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 150);
  EXPECT_EQ(inView(*page->counts, 0), "147-153");
  // The row it stands on already: tapped, and the page hears of it again, as of a tap.
  ASSERT_TRUE(driver.selectRow("counts", 0, 150)) << driver.lastError();
  ASSERT_TRUE(driver.selectRow("counts", 0, 0)) << driver.lastError();
  EXPECT_EQ(page->log, (std::vector<std::string>{"count 0:150", "count 0:150", "count 0:0"}));
  // Beyond the wheel: refused, nothing turned or told.
  struct Refused {
    int component, row;
    const char* says;
  };
  for (const Refused& r :
       {Refused{0, 201, "has no row 201"}, Refused{0, -1, "has no row -1"}, Refused{1, 0, "has no column 1"}}) {
    EXPECT_FALSE(driver.selectRow("counts", r.component, r.row));
    EXPECT_NE(driver.lastError().find(r.says), std::string::npos) << driver.lastError();
  }
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 0);
  EXPECT_EQ(page->log.size(), 3u);
}

TEST_F(UiWheel, EachColumnTurnsByItselfAndAColumnThePageReloadsShowsItsNewRows) {
  // The province turned to its nineteenth: the page reloads the cities and sets them on the first.
  ASSERT_TRUE(driver.selectRow("places", 0, 18)) << driver.lastError();
  EXPECT_EQ(page->places->numberOfRowsInComponent(1), 19);
  EXPECT_EQ(page->places->selectedRowInComponent(1), 0);
  EXPECT_EQ(inView(*page->places, 0), "16-20");
  EXPECT_EQ(inView(*page->places, 1), "0-2");
  // A column is named by itself or by a row in view; the wheel alone names neither.
  ASSERT_TRUE(driver.scroll("places.column1", 0, 120)) << driver.lastError();
  EXPECT_EQ(page->places->selectedRowInComponent(1), 2);
  ASSERT_TRUE(driver.swipe("市2", kSwipeUp)) << driver.lastError();
  EXPECT_EQ(page->places->selectedRowInComponent(1), 4);
  ASSERT_TRUE(driver.scroll("省18", 0, -60)) << driver.lastError();
  EXPECT_EQ(page->places->selectedRowInComponent(0), 17);
  EXPECT_EQ(page->places->selectedRowInComponent(1), 0);
  EXPECT_FALSE(driver.scroll("places", 0, 60));
  EXPECT_NE(driver.lastError().find("has 2 columns"), std::string::npos) << driver.lastError();
  ASSERT_TRUE(driver.selectRow("places", 1, 17)) << driver.lastError();
  EXPECT_EQ(page->log, (std::vector<std::string>{"place 0:18", "place 1:2", "place 1:4", "place 0:17", "place 1:17"}));
  const std::string screen = driver.screenText();
  EXPECT_NE(screen.find("PickerView #places row 17/31 row 17/18"), std::string::npos) << screen;
  EXPECT_NE(screen.find("#places.row17.1 \"市17\" (selected)"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("#places.row14.1"), std::string::npos) << screen;
}

TEST_F(UiWheel, ACoveredWheelIsNeitherTurnedNorSelectedAndAShortDragTapsNothing) {
  auto shade = makeView<View>("shade", Rect(0, 0, 375, 667));
  page->view()->addSubview(shade);
  EXPECT_FALSE(driver.scroll("counts", 0, 440));
  EXPECT_NE(driver.lastError().find("shade"), std::string::npos) << driver.lastError();
  EXPECT_FALSE(driver.selectRow("places", 0, 5));
  EXPECT_NE(driver.lastError().find("shade"), std::string::npos) << driver.lastError();
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 0);
  EXPECT_EQ(page->places->selectedRowInComponent(0), 0);
  shade->removeFromSuperview();
  // Less than half a row springs back: the row under the finger is not tapped either.
  ASSERT_TRUE(driver.scroll("counts", 0, 15)) << driver.lastError();
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 0);
  EXPECT_TRUE(page->log.empty());
}

TEST_F(UiWheel, TheShellTurnsAWheelByScrollAndSelect) {
  CommandShell shell(driver);
  EXPECT_TRUE(shell.execute("scroll counts down 396").ok);
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 9);
  EXPECT_TRUE(shell.execute("scroll counts up").ok);  // 300 points: seven rows back, stopped at the first
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 2);
  // However long the drag, the wheel stops at its last row.
  EXPECT_TRUE(shell.execute("scroll counts down " + std::string(400, '9')).ok);
  EXPECT_EQ(page->counts->selectedRowInComponent(0), 200);
  EXPECT_TRUE(shell.execute("select counts 2").ok);
  EXPECT_TRUE(shell.execute("select places 0 7").ok);
  EXPECT_TRUE(shell.execute("select places 1 6").ok);
  EXPECT_EQ(page->log,
            (std::vector<std::string>{"count 0:9", "count 0:2", "count 0:200", "count 0:2", "place 0:7", "place 1:6"}));
  EXPECT_NE(shell.help().find("select WHEEL [COMPONENT] ROW"), std::string::npos);
  EXPECT_NE(shell.help().find("scroll WHEEL up|down [POINTS]"), std::string::npos);
}
