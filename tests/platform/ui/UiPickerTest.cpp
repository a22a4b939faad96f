#include <gtest/gtest.h>

#include <chrono>

#include "platform/foundation/Calendar.h"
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
