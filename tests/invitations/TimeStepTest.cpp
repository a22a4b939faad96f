/*
 * Tests the invitation time step, which shows start, end and auction-end rows that each open a
 * date wheel bounded by the clock or by the other rows. A fixture builds the view, optionally in
 * salon mode, and reads the clock, the wheel's bounds and the toast text. The tests then tap rows
 * and wheel buttons, move the driver's clock, and compare the view's time strings and validation
 * results with values computed from the moment each test starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ITTimeUtil.h"
#include "invitations/ITITimeView.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Label.h"
#include "support/AppHarness.h"

namespace {

using namespace std::chrono_literals;

constexpr double kHour = 3600;
constexpr double kDay = 86400;

// The constructor lays out the calendar before salon mode is applied, and settles the driver last
// so each test starts with the view idle.
struct TimeStep {
  // The bidding flag is a string and is passed to setAllowBidding unchanged; "true" is what shows
  // the auction row.
  explicit TimeStep(bool salon = false, const char* bidding = "false") {
    app.openPage();
    view = ITITimeView::initCustomView();
    app.show(view);
    view->initCalenderView();
    if (salon) {
      view->setAllowBidding(bidding);
      view->disableEndTime();
    }
    app.driver.settle();
  }
  // Cut to whole seconds so it matches the wheel's bounds, which the tests compare with exact
  // equality.
  double now() const { return std::floor(plat::secondsSince1970(plat::dateNow())); }
  plat::DateTimePicker& wheel() { return *view->timeDatePicker; }
  // An absent date gives -1 so that a missing bound fails the comparison instead of being
  // dereferenced.
  double seconds(const std::optional<plat::Date>& date) { return date ? plat::secondsSince1970(*date) : -1; }
  // Returns the first toast line on the screen, from "toast: " to the line's end, or an empty
  // string when no toast is shown.
  std::string toast() const {
    const std::string screen = app.screen();
    const size_t at = screen.find("toast: ");
    return at == std::string::npos ? "" : screen.substr(at, screen.find('\n', at) - at);
  }
  // Wrapping the localized text in quotes makes the match cover the whole message, not just a
  // fragment of a longer one.
  bool toastSays(const std::string& key) const {
    return toast().find(std::string("\"").append(plat::localized(key)).append("\"")) != std::string::npos;
  }
  testing_support::AppHarness app;
  std::shared_ptr<ITITimeView> view;
};

}  // namespace

TEST(TimeStep, EachRowOpensTheWheelWithItsOwnBoundsOnTheClock) {
  TimeStep t;
  t.app.driver.advance(10min);  // the bounds are taken when a row opens, not at set-up
  // For example, with now at 1000 the start wheel must span 2800 to 1000 + 7776000.
  const double now = t.now();
  t.app.tap("startTimeView");
  EXPECT_TRUE(t.view->isPanelOpen());
  EXPECT_EQ(t.seconds(t.wheel().minimumDate()), now + 1800);
  EXPECT_EQ(t.seconds(t.wheel().maximumDate()), now + 90 * kDay);
  const double start = t.seconds(ITTimeUtil::strToDateWithstr(t.view->getterTimeStarString()));
  t.app.tap("hidePickerView");
  EXPECT_FALSE(t.view->isPanelOpen());
  t.app.tap("endTimeView");
  // The end wheel is bounded by the chosen start rather than by the clock: it begins one minute
  // after the start.
  EXPECT_EQ(t.seconds(t.wheel().minimumDate()), start + 60);
  // The clock moved while the panels opened and closed, so only a one-second tolerance holds here.
  EXPECT_NEAR(t.seconds(t.wheel().maximumDate()), now + 90 * kDay, 1);
  t.app.tap("hidePickerView");
  t.app.tap("startTimeView");  // back to the start: its wheel still reaches back to now + 30 min (the panels took 1 s)
  const double earliest = t.seconds(t.wheel().minimumDate());
  EXPECT_NEAR(earliest, now + 1800, 1);
  // Turning below the earliest stops at it.
  for (int i = 0; i < 5; ++i) t.app.tap("timeDatePicker.hour-");
  EXPECT_EQ(t.seconds(t.wheel().date()), earliest);
  EXPECT_EQ(t.view->getterTimeStarString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(earliest)));
}

// By default the start is an hour ahead and the end five minutes after that. One hour+ puts the
// start past the end, which gives the end-time error and leaves the user-chosen flag false.
TEST(TimeStep, TheUntouchedStepPassesAndAStartAfterTheEndIsRefused) {
  TimeStep t;
  const double now = t.now();
  EXPECT_EQ(t.view->getterTimeStarString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(now + kHour)));
  EXPECT_EQ(t.view->getterTimeEndString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(now + kHour + 300)));
  EXPECT_TRUE(t.view->examineStartimeAndEndTime());
  t.app.tap("startTimeView");
  t.app.tap("timeDatePicker.hour+");  // the start moves, the end does not
  t.app.tap("hidePickerView");
  EXPECT_FALSE(t.view->examineStartimeAndEndTime());
  EXPECT_TRUE(t.toastSays("tips_send_endTime_error")) << t.app.screen();
  EXPECT_FALSE(t.view->getterSelectTimeByUser());
  // A start that the clock has overtaken is refused first.
  t.app.driver.advance(3s);
  // Three hours and three seconds later, the start at now + 2 h lies behind the clock, so the
  // start-time error is reported first.
  t.app.driver.advance(3h);
  EXPECT_FALSE(t.view->examineStartimeAndEndTime());
  EXPECT_TRUE(t.toastSays("tips_send_startTime_error"));
}

// A start on the wheel's last minute still leaves ends to turn to (an hour of them), and the step then passes.
TEST(TimeStep, AStartOnTheWheelsLastMinuteLeavesAnHourOfEnds) {
  TimeStep t;
  const double now = t.now();
  t.app.tap("startTimeView");
  t.wheel().turnWheel(plat::CalendarUnit::Day, 100);  // past the latest: the wheel stops on it
  const double start = now + 90 * kDay;
  EXPECT_EQ(t.seconds(ITTimeUtil::strToDateWithstr(t.view->getterTimeStarString())), start);
  t.app.tap("hidePickerView");
  EXPECT_FALSE(t.view->examineStartimeAndEndTime()) << "the old end lies before the new start";
  // The clock moves before the end row opens, yet its bounds still match exactly because they come
  // from the start, not from the clock.
  t.app.driver.advance(3s);
  t.app.tap("endTimeView");
  EXPECT_EQ(t.seconds(t.wheel().minimumDate()), start + 60);
  // The end wheel reaches one hour past a start on the last day, beyond the start wheel's own
  // latest time.
  EXPECT_EQ(t.seconds(t.wheel().maximumDate()), start + kHour);
  t.app.tap("timeDatePicker.hour+");  // as far as the wheel goes
  EXPECT_EQ(t.seconds(ITTimeUtil::strToDateWithstr(t.view->getterTimeEndString())), start + kHour);
  t.app.tap("hidePickerView");
  EXPECT_TRUE(t.view->examineStartimeAndEndTime()) << t.app.screen();
}

// In salon mode the start is twelve hours ahead, the end is fixed one hour after it, and the
// auction end matches the start. Moving the start carries both along, and the auction wheel runs
// from now to the start.
TEST(TimeStep, TheSalonStartsTwelveHoursAheadWithAFixedEndAndTheAuctionEndBelowTheStart) {
  TimeStep t(true, "true");
  const double now = t.now();
  const double start = now + 12 * kHour;
  EXPECT_EQ(t.view->getterTimeStarString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(start)));
  EXPECT_EQ(t.view->getterTimeEndString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(start + kHour)));
  EXPECT_EQ(t.view->getterauctionEndTimeString(), t.view->getterTimeStarString());
  t.app.driver.tap("endTimeView");
  t.app.driver.settle();
  EXPECT_FALSE(t.view->isPanelOpen());  // the end row does not open
  t.app.tap("startTimeView");
  EXPECT_EQ(t.seconds(t.wheel().minimumDate()), start);
  // In salon mode the start wheel has no upper bound at all.
  EXPECT_FALSE(t.wheel().maximumDate().has_value());
  t.app.tap("timeDatePicker.day+");
  const double moved = start + kDay;
  EXPECT_EQ(t.view->getterTimeEndString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(moved + kHour)));
  EXPECT_EQ(t.view->getterauctionEndTimeString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(moved)));
  t.app.tap("hidePickerView");
  t.app.tap("auctionView");
  EXPECT_EQ(t.seconds(t.wheel().minimumDate()), now);
  EXPECT_EQ(t.seconds(t.wheel().maximumDate()), moved);
  t.app.tap("timeDatePicker.hour+");  // no date after the start
  EXPECT_EQ(t.seconds(t.wheel().date()), moved);
}

TEST(TimeStep, WithoutAuctionTheAuctionRowIsHidden) {
  TimeStep t(true, "false");
  // With bidding set to "false", the auction row is not in the view tree at all.
  EXPECT_EQ(t.app.driver.find("auctionView"), nullptr);
}

// A record without times shows the defaults and counts them as chosen. A record with times keeps
// the start string to the second, while the label shows only hours and minutes.
TEST(TimeStep, AnEditedRecordWithoutTimesShowsTheDefaultsAsChosen) {
  TimeStep t;
  ITkeepanappointmentBaseModel record;
  t.view->setEditTimeViewWithModel(&record);
  EXPECT_TRUE(t.view->getterSelectTimeByUser());
  EXPECT_EQ(t.view->getterTimeStarString(), ITTimeUtil::strToDate_v9(plat::dateFromSeconds(t.now() + kHour)));
  record.startTime = "2031-05-04 13:45:27";
  record.endTime = "2031-05-04 14:50:59";
  t.view->setEditTimeViewWithModel(&record);
  EXPECT_EQ(t.view->getterTimeStarString(), "2031-05-04 13:45:27");
  EXPECT_EQ(t.view->startTimeLbl->text(), "2031年05月04日  13:45");
}
