/*
 * Exercises `CalendarView` by driving it in an `AppHarness`. A `Recorder` serves as both delegate
 * and data source and records every callback. `makeCalendar` wires the recorder, sets the shown
 * and selected date, and puts the view on screen. `gridTags` and `dayButton` then read the day
 * buttons back by frame and tag. In the grid, days of the shown month are tagged with their day
 * number, days of the previous month with day − 40, and days of the next month with day + 40.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CalendarView.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/AppHarness.h"

using plat::Date;
using testing_support::AppHarness;

namespace {

// Dereferences the optional, so only valid dates may be passed.
Date day(int y, int m, int d) { return *plat::Calendar().date(y, m, d); }

// Dates are compared and recorded as day text, so any time of day is ignored.
std::string text(Date date) { return plat::DateFormatter("yyyy-MM-dd").format(date); }

struct Recorder : CalendarDelegate, CalendarDataSource {
  std::vector<std::string> days;
  int height = 0;
  std::string monthLabel;
  bool prevEnabled = true, nextEnabled = true;
  // `canSwipeToDate` refuses any date on or after this one. The default is far ahead, so it
  // refuses nothing unless a test lowers it.
  Date refusedFrom = day(2100, 1, 1);  // months from here on may not be shown
  // The default is far in the past, so no shown day has data unless a test sets one.
  Date dataDay = day(1900, 1, 1);
  void dayChangedToDate(Date d) override { days.push_back(text(d)); }
  void setHeightNeeded(int h) override { height = h; }
  void setMonthLabel(const std::string& label) override { monthLabel = label; }
  void setEnabledForPrevMonthButton(bool prev, bool next) override {
    prevEnabled = prev;
    nextEnabled = next;
  }
  bool canSwipeToDate(Date d) override { return d < refusedFrom; }
  bool isDataForDate(Date d) override { return text(d) == text(dataDay); }
};

// The day buttons by row (top first), each row by x.
std::vector<std::vector<int>> gridTags(CalendarView& calendar) {
  // The map is keyed by y and `std::map` iterates keys in ascending order, so rows come out top
  // first.
  std::map<double, std::vector<std::pair<double, int>>> rows;
  for (const auto& v : calendar.subviews()) {
    auto* b = dynamic_cast<plat::Button*>(v.get());
    // Buttons above `originY + dayWidth` belong to the header row and are skipped. At 320 points
    // that threshold is 45 + 45 = 90, the y expected for the first grid row.
    if (!b || b->frame().y() < calendar.originY + calendar.dayWidth) continue;
    rows[b->frame().y()].emplace_back(b->frame().x(), b->tag());
  }
  std::vector<std::vector<int>> out;
  for (auto& [y, row] : rows) {
    std::sort(row.begin(), row.end());
    std::vector<int> tags;
    for (auto& [x, tag] : row) tags.push_back(tag);
    out.push_back(tags);
  }
  return out;
}

plat::Button* dayButton(CalendarView& calendar, int tag) {
  for (const auto& v : calendar.subviews()) {
    auto* b = dynamic_cast<plat::Button*>(v.get());
    // The same y filter as `gridTags`, so a header button with a matching tag is never returned.
    if (b && b->tag() == tag && b->frame().y() >= calendar.originY + calendar.dayWidth) return b;
  }
  return nullptr;
}

std::shared_ptr<CalendarView> makeCalendar(AppHarness& h, const std::shared_ptr<Recorder>& recorder, Date shown) {
  auto calendar = std::make_shared<CalendarView>();
  // Both roles are assigned before the dates are set, so any callback from the setters or from
  // showing the view reaches the recorder.
  calendar->delegate = recorder;
  calendar->datasource = recorder;
  calendar->setCalendarDate(shown);
  calendar->setSelectedDate(shown);
  h.show(calendar);
  return calendar;
}

}  // namespace

TEST(CalendarView, A320PointViewHas45PointDaysAndMondayFirst) {
  AppHarness h;
  h.openPage();
  CalendarView calendar;
  EXPECT_EQ(calendar.dayWidth, 45);
  EXPECT_EQ(calendar.originX, 2);
  EXPECT_EQ(calendar.originY, 45);
  auto sundayFirst = plat::DateFormatter::shortWeekdaySymbols("zh_CN");
  ASSERT_EQ(calendar.weekDayNames.size(), 7u);
  // `shortWeekdaySymbols` starts on Sunday. A Monday-first view therefore begins with index 1 and
  // ends with index 0.
  EXPECT_EQ(calendar.weekDayNames.front(), sundayFirst[1]);
  EXPECT_EQ(calendar.weekDayNames.back(), sundayFirst[0]);
}

TEST(CalendarView, TheGridOfAMonthFillsItsFirstAndLastRowsWithNeighbouringDays) {
  // Every expected height equals 45 × (rows + 2), which covers the origin and the header row. For
  // March 2020 that is 6 rows and 45 × 8 = 360. Leading tags are the previous month's day − 40
  // (February 24 → −16), and trailing tags are the next month's day + 40 (April 1 → 41).
  struct Case {
    int year, month;
    std::vector<int> firstRow, lastRow;
    size_t rows;
    int height;
  };
  const Case cases[] = {
      // Starts on a Monday and fills four rows exactly: no neighbouring days.
      {2021, 2, {1, 2, 3, 4, 5, 6, 7}, {22, 23, 24, 25, 26, 27, 28}, 4, 45 + 45 * 5},
      // Starts on a Sunday: six days of February 2020 (a leap year) lead.
      {2020, 3, {-16, -15, -14, -13, -12, -11, 1}, {30, 31, 41, 42, 43, 44, 45}, 6, 45 + 45 * 6 + 45},
      // Starts on a Friday; December of the year before leads.
      {2016, 1, {-12, -11, -10, -9, 1, 2, 3}, {25, 26, 27, 28, 29, 30, 31}, 5, 45 + 45 * 6},
      // Ends on a Thursday; three days of December follow.
      {2023, 11, {-10, -9, 1, 2, 3, 4, 5}, {27, 28, 29, 30, 41, 42, 43}, 5, 45 + 45 * 5 + 45},
  };
  for (const auto& c : cases) {
    AppHarness h;
    h.openPage();
    auto recorder = std::make_shared<Recorder>();
    auto calendar = makeCalendar(h, recorder, day(c.year, c.month, 10));
    auto rows = gridTags(*calendar);
    ASSERT_EQ(rows.size(), c.rows) << c.year << "-" << c.month;
    EXPECT_EQ(rows.front(), c.firstRow) << c.year << "-" << c.month;
    EXPECT_EQ(rows.back(), c.lastRow) << c.year << "-" << c.month;
    EXPECT_EQ(recorder->height, c.height) << c.year << "-" << c.month;
    // Day 1 sits in its weekday's column of the first row.
    auto* first = dayButton(*calendar, 1);
    ASSERT_TRUE(first);
    // The index of day 1 is the count of leading neighbour days. For March 2020 it is 6, so day 1
    // sits at x = 2 + 45 × 6 = 272.
    const auto leading = std::find(c.firstRow.begin(), c.firstRow.end(), 1) - c.firstRow.begin();
    EXPECT_EQ(first->frame(), plat::Rect(2 + 45 * leading, 90, 45, 45));
    EXPECT_EQ(first->currentTitle(), "1");
  }
}

TEST(CalendarView, DaysShowSelectionDataAndTheNeighbouringMonthsGreyed) {
  AppHarness h;
  h.openPage();
  auto recorder = std::make_shared<Recorder>();
  recorder->dataDay = day(2020, 3, 20);
  auto calendar = makeCalendar(h, recorder, day(2020, 3, 10));
  // The selected day is drawn without a border and with the selected background, while an ordinary
  // day keeps a 2-point border.
  auto* selected = dayButton(*calendar, 10);
  EXPECT_TRUE(selected->isSelected());
  EXPECT_EQ(selected->layer().borderWidth(), 0);
  EXPECT_EQ(selected->backgroundColor(), calendar->dayBgColorSelected);
  EXPECT_EQ(selected->currentTitleColor(), plat::Color::whiteColor());
  auto* plain = dayButton(*calendar, 11);
  EXPECT_FALSE(plain->isSelected());
  EXPECT_EQ(plain->layer().borderWidth(), 2);
  EXPECT_EQ(dayButton(*calendar, 20)->currentTitleColor(), calendar->dayTxtColorWithData);
  // Tag −12 is February 28 and tag 41 is April 1; both neighbouring days take the same title
  // colour.
  EXPECT_EQ(dayButton(*calendar, -12)->currentTitleColor(), plat::Color::rgb(151, 146, 155));
  EXPECT_EQ(dayButton(*calendar, 41)->currentTitleColor(), plat::Color::rgb(151, 146, 155));
}

TEST(CalendarView, TheMonthTitleIsUpperCasedInTheDevicesLocale) {
  AppHarness h(std::map<std::string, std::string>{{"locale", "en_US"}});
  h.openPage();
  auto recorder = std::make_shared<Recorder>();
  auto calendar = makeCalendar(h, recorder, day(2021, 2, 3));
  EXPECT_EQ(recorder->monthLabel, "FEBRUARY 2021");
  EXPECT_TRUE(h.driver.findText("FEBRUARY 2021"));
  // Hiding removes the label from screen, but the delegate keeps the title it was sent.
  calendar->setHideMonthLabel(true);
  calendar->layoutIfNeeded();
  EXPECT_FALSE(h.driver.findText("FEBRUARY 2021"));
  EXPECT_EQ(recorder->monthLabel, "FEBRUARY 2021");
}

TEST(CalendarView, TappingADaySelectsItOnceAndNeighbouringDaysChangeTheMonthOnlyWhenAllowed) {
  AppHarness h;
  h.openPage();
  auto recorder = std::make_shared<Recorder>();
  auto calendar = makeCalendar(h, recorder, day(2020, 3, 10));

  ASSERT_TRUE(h.driver.tap(dayButton(*calendar, 12)));
  EXPECT_EQ(recorder->days, (std::vector<std::string>{"2020-03-12"}));
  EXPECT_TRUE(dayButton(*calendar, 12)->isSelected());
  EXPECT_FALSE(dayButton(*calendar, 10)->isSelected());
  // Tapping the already selected day sends no second callback.
  ASSERT_TRUE(h.driver.tap(dayButton(*calendar, 12)));
  EXPECT_EQ(recorder->days.size(), 1u);

  // Without `allowsChangeMonthByDayTap`, a tap on a neighbouring day changes neither the selection
  // nor the month.
  ASSERT_TRUE(h.driver.tap(dayButton(*calendar, -12)));
  EXPECT_EQ(recorder->days.size(), 1u);
  EXPECT_EQ(text(calendar->calendarDate()), "2020-03-10");

  calendar->allowsChangeMonthByDayTap = true;
  // With the flag set, tag −12 selects February 28 (28 − 40 = −12). `calendarDate` moves to the
  // month's first day, and a transition animation is queued.
  ASSERT_TRUE(h.driver.tap(dayButton(*calendar, -12)));
  EXPECT_EQ(recorder->days.back(), "2020-02-28");
  EXPECT_EQ(text(calendar->calendarDate()), "2020-02-01");
  EXPECT_TRUE(dayButton(*calendar, 28)->isSelected());
  ASSERT_FALSE(calendar->layer().animations().empty());
  EXPECT_EQ(calendar->layer().animations().back().kind, plat::LayerAnimation::Kind::Transition);
}

TEST(CalendarView, AMonthChangeSelectsTheFirstUnlessTheDayIsKept) {
  AppHarness h;
  h.openPage();
  auto recorder = std::make_shared<Recorder>();
  auto calendar = makeCalendar(h, recorder, day(2020, 3, 10));
  // A left swipe shows the next month and, by default, selects and reports its first day.
  ASSERT_TRUE(h.driver.swipeAt(calendar->frameInWindow().center(), plat::kSwipeLeft)) << h.driver.lastError();
  EXPECT_EQ(text(calendar->calendarDate()), "2020-04-01");
  EXPECT_EQ(recorder->days.back(), "2020-04-01");
  // With the day kept, the month still changes, but no new day is reported, so the last report
  // stays April 1.
  calendar->keepSelDayWhenMonthChange = true;
  calendar->showPreviousMonth();
  EXPECT_EQ(text(calendar->calendarDate()), "2020-03-01");
  EXPECT_EQ(recorder->days.back(), "2020-04-01");
}

TEST(CalendarView, ARefusedMonthShakesTheViewAndChangesNothing) {
  AppHarness h;
  h.openPage();
  auto recorder = std::make_shared<Recorder>();
  recorder->refusedFrom = day(2020, 4, 1);
  auto calendar = makeCalendar(h, recorder, day(2020, 3, 10));
  // April 1 is refused, so the next-month button is disabled from the start while the previous one
  // stays enabled.
  EXPECT_FALSE(recorder->nextEnabled);
  EXPECT_TRUE(recorder->prevEnabled);

  calendar->showNextMonth();
  EXPECT_EQ(text(calendar->calendarDate()), "2020-03-10");
  EXPECT_TRUE(recorder->days.empty());
  std::vector<double> moves;
  // The shake is sampled every 50 ms. The offset alternates between +5 and −5 and returns to
  // identity after the five samples.
  for (int i = 0; i < 5; ++i) {
    moves.push_back(calendar->transform().tx);
    h.driver.advance(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(moves, (std::vector<double>{5, -5, 5, -5, 5}));
  EXPECT_TRUE(calendar->transform().isIdentity());
  EXPECT_EQ(calendar->shakes, 4);
}
