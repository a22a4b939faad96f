/*
 * These tests cover the app mode kept under the user-defaults key kKeyShowAppModel, and the salon
 * timings read from that mode. Each test or case builds its own TestApp. The first tests set the
 * mode through selectDefaultAppModel and selectAppModel. The later ones store a mode word
 * directly, check the thresholds it yields, and then step a virtual clock through a salon's life.
 * At each step they compare the phases the time helpers open against an expected table. Unreadable
 * times must yield no value and open no check-in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/ITTimeUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "support/TestApp.h"

namespace {

namespace Mode = ITSelectAppTypeUtils;

TEST(SelectAppType, DefaultsToNormalModeButKeepsAStoredMode) {
  struct Case {
    const char* stored;  // null: nothing stored
    const char* expected;
    // The mode getCurrentAppModelType should report: 0 for the meeting word and 1 for anything
    // else, including an unknown word.
    int32_t reads;
  } cases[] = {{nullptr, "kShowNormalAppModel", 1},
               {"", "kShowNormalAppModel", 1},
               {"kShowMettingAppType", "kShowMettingAppType", 0},
               {"kShowSomethingElse", "kShowSomethingElse", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
    testing_support::TestApp t;
    auto& d = t.app().userDefaults();
    if (c.stored) d.setString("kKeyShowAppModel", c.stored);
    // Only an absent or empty value is replaced by the normal word; any stored word, known or not,
    // is kept as it is.
    Mode::selectDefaultAppModel();
    EXPECT_EQ(d.stringForKey("kKeyShowAppModel"), c.expected);
    EXPECT_EQ(Mode::getCurrentAppModelType(), c.reads);
  }
}

TEST(SelectAppType, SelectingAModeStoresItsWordAndAnyOtherNumberNothing) {
  testing_support::TestApp t;
  auto& d = t.app().userDefaults();
  Mode::selectAppModel(0);
  EXPECT_EQ(d.stringForKey("kKeyShowAppModel"), "kShowMettingAppType");
  // A number other than 0 or 1 writes nothing, so the meeting word stored just before stays and
  // the mode still reads 0.
  Mode::selectAppModel(2);
  EXPECT_EQ(d.stringForKey("kKeyShowAppModel"), "kShowMettingAppType");
  Mode::selectAppModel(-1);
  EXPECT_EQ(Mode::getCurrentAppModelType(), 0);
  Mode::selectAppModel(1);
  EXPECT_EQ(d.stringForKey("kKeyShowAppModel"), "kShowNormalAppModel");
  EXPECT_EQ(Mode::getCurrentAppModelType(), 1);
}

TEST(SelectAppType, TheTimingsFollowTheStoredMode) {
  testing_support::TestApp t;
  struct Case {
    const char* stored;
    double auctionEnd, signinStart;
  } cases[] = {{"kShowNormalAppModel", 10800, 3600}, {"kShowMettingAppType", 120, 120}, {"", 10800, 3600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    t.app().userDefaults().setString("kKeyShowAppModel", c.stored);
    EXPECT_EQ(Mode::getSalonAuctionEndTime(), c.auctionEnd);
    EXPECT_EQ(Mode::getSalonSigninStartTime(), c.signinStart);
    // The full-attendance window after the end is 600 s whatever the mode, and the meeting offsets
    // do not change with it either.
    EXPECT_EQ(Mode::getSalonEndSigninStartTime(), 600);
    auto offsets = Mode::getMettingTime();
    EXPECT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets["startTime"], "420");
    EXPECT_EQ(offsets["endTime"], "720");
  }
}

// The phases a salon page decides on the server's time, as it decides them.
struct Phases {
  bool auction, checkIn, fullAttendance, evaluation;
  bool operator==(const Phases&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Phases& p) {
  return out << "auction " << p.auction << ", check-in " << p.checkIn << ", full attendance " << p.fullAttendance
             << ", evaluation " << p.evaluation;
}

// getSalonEndTime gives the seconds from the server's time to the given one, e.g. 10.0 for a time
// ten seconds ahead. The auction stays open while the start is more than the auction lead ahead.
// Full attendance covers 0 to 600 s past the end, and evaluation any time from the end on. Both
// results are dereferenced unchecked, so the times must be readable.
Phases phasesAt(const std::string& start, const std::string& end, const std::string& server) {
  double toStart = *Mode::getSalonEndTime(start, server);
  double toEnd = *Mode::getSalonEndTime(end, server);
  return {toStart > Mode::getSalonAuctionEndTime(), Mode::isSalonCheckInTime(start, end, server),
          toEnd <= 0 && toEnd >= -Mode::getSalonEndSigninStartTime(), toEnd <= 0};
}

struct Step {
  int at;  // seconds after the salon was published
  Phases expected;
};

// Publishes a salon `startIn` seconds ahead lasting `length`, then walks the virtual clock through the steps,
// taking the server's time from it at each.
void walk(const char* mode, int startIn, int length, std::initializer_list<Step> steps) {
  SCOPED_TRACE(mode);
  testing_support::TestApp t;
  t.app().userDefaults().setString("kKeyShowAppModel", mode);
  // The publish time is taken from the virtual clock as text and parsed back, so start and end
  // share its format and its whole seconds.
  const std::string published = ITTimeUtil::getsystemMMddHHmmss();
  const auto base = *ITTimeUtil::dateToStr_v10(published);
  const std::string start = ITTimeUtil::strToDate_v9(base + std::chrono::seconds(startIn));
  const std::string end = ITTimeUtil::strToDate_v9(base + std::chrono::seconds(startIn + length));
  int now = 0;
  for (const auto& step : steps) {
    // The clock only moves forward, so each step advances by the gap since the previous one.
    t.advance(std::chrono::seconds(step.at - now));
    now = step.at;
    const std::string server = ITTimeUtil::getsystemMMddHHmmss();
    EXPECT_EQ(phasesAt(start, end, server), step.expected) << "at +" << step.at << " s (" << server << ")";
  }
}

// Start +14400, end +21600. The auction closes at +3600, where 10800 s remain; check-in opens at
// +10800. Full attendance runs until +22200, which is 600 s past the end.
TEST(SelectAppType, PhasesOfASalonInNormalModeOnTheServersClock) {
  // Starts in four hours, lasts two.
  walk("kShowNormalAppModel", 14400, 7200,
       {{0, {true, false, false, false}},
        {3599, {true, false, false, false}},
        {3600, {false, false, false, false}},  // the auction closes three hours before the start
        {10799, {false, false, false, false}},
        {10800, {false, true, false, false}},  // check-in opens an hour before the start
        {14400, {false, true, false, false}},
        {21599, {false, true, false, false}},
        {21600, {false, false, true, true}},  // at the end: no check-in, full attendance and evaluation
        {22200, {false, false, true, true}},
        {22201, {false, false, false, true}}});
}

// Start +300, end +600. At +180 only 120 s remain, so the auction closes and check-in opens
// together; full attendance lasts until +1200.
TEST(SelectAppType, PhasesOfASalonInMeetingModeOnTheServersClock) {
  // Starts in five minutes, lasts five.
  walk("kShowMettingAppType", 300, 300,
       {{0, {true, false, false, false}},
        {179, {true, false, false, false}},
        {180, {false, true, false, false}},  // auction closed and check-in open two minutes before the start
        {599, {false, true, false, false}},
        {600, {false, false, true, true}},
        {1200, {false, false, true, true}},
        {1201, {false, false, false, true}}});
}

TEST(SelectAppType, AnUnreadableTimeOpensNoPhase) {
  testing_support::TestApp t;
  const std::string server = ITTimeUtil::getsystemMMddHHmmss();
  const char* unreadable[] = {"", "2030-13-40 99:00:00", "tomorrow"};
  for (const char* bad : unreadable) {
    SCOPED_TRACE(bad);
    // A bad time in either position, or in any of the three check-in arguments, must give no value
    // rather than a phase.
    EXPECT_FALSE(Mode::getSalonEndTime(bad, server));
    EXPECT_FALSE(Mode::getSalonEndTime(server, bad));
    EXPECT_FALSE(Mode::isSalonCheckInTime(bad, "2099-01-01 00:00:00", server));
    EXPECT_FALSE(Mode::isSalonCheckInTime(server, bad, server));
    EXPECT_FALSE(Mode::isSalonCheckInTime(server, "2099-01-01 00:00:00", bad));
  }
  EXPECT_EQ(Mode::getSalonEndTime("2030-06-01 12:00:10", "2030-06-01 12:00:00"), 10.0);
  // A time already past gives a negative count: one minute back reads -60.
  EXPECT_EQ(Mode::getSalonEndTime("2030-06-01 11:59:00", "2030-06-01 12:00:00"), -60.0);
}

}  // namespace
