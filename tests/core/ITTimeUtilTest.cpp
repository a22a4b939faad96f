/*
 * Tests ITTimeUtil's reading and writing of 'yyyy-MM-dd HH:mm:ss' wire times and its clock-based
 * helpers against the TestApp virtual clock. The TimeUtil fixture owns a TestApp whose clock
 * starts at kStart, and setNow moves that clock to a parsed wire time so countdown and comparison
 * cases run at a chosen moment. strToDate_v9 acts as the reference writer that turns each parsed
 * Date back into wire text for comparing. The zone tests change TZ and the locale to show that
 * wire times follow the app's zone setting rather than the machine's.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/ITTimeUtil.h"
#include "support/TestApp.h"

using Util = ITTimeUtil;
using plat::dateFromSeconds;
using plat::secondsSince1970;

namespace {

// 2026-01-05 09:30:00 in Shanghai, where the virtual clock starts.
constexpr double kStart = 1767576600;

class TimeUtil : public ::testing::Test {
 protected:
  explicit TimeUtil(std::map<std::string, std::string> settings = {}) : t_(std::move(settings)) {}

  // ASSERT_TRUE here returns only from setNow, so after a failed parse the calling test keeps
  // running with the clock unchanged.
  void setNow(std::string_view wireTime) {
    auto date = Util::dateToStr_v10(wireTime);
    ASSERT_TRUE(date) << wireTime;
    t_.app().clock().setWallNow(std::chrono::time_point_cast<std::chrono::system_clock::duration>(*date));
  }

  testing_support::TestApp t_;
};

}  // namespace

TEST_F(TimeUtil, WireTimeReadsBackUnchanged) {
  auto date = Util::dateToStr_v10("2026-01-05 09:30:00");
  ASSERT_TRUE(date);
  // Parsing kStart's text gives exactly 1767576600 seconds, and v9 writes the same text back.
  EXPECT_EQ(secondsSince1970(*date), kStart);
  EXPECT_EQ(Util::strToDate_v9(*date), "2026-01-05 09:30:00");
  // Includes a leap day and 2038-01-19 11:14:08, which at eight hours ahead of UTC is 2^31
  // seconds, one past the largest signed 32-bit value.
  for (const char* wire :
       {"2024-02-29 23:59:59", "1999-12-31 00:00:00", "2038-01-19 11:14:08", "2300-06-01 12:00:00"}) {
    auto d = Util::strToDateWithstr(wire);
    ASSERT_TRUE(d) << wire;
    EXPECT_EQ(Util::strToDate_v9(*d), wire);
  }
}

TEST_F(TimeUtil, ParsingRefusesEmptyAndMisfittingTexts) {
  struct Case {
    std::optional<Util::Date> (*parse)(std::string_view);
    const char* text;
    std::optional<const char*> wire;  // the parsed moment written as a wire time
  } const cases[] = {
      {Util::dateToStr_v10, "", std::nullopt},
      {Util::dateToStr_v10, "2024-13-01 00:00:00", std::nullopt},
      {Util::dateToStr_v10, "2023-02-29 10:00:00", std::nullopt},
      {Util::dateToStr_v10, "2024-06-01 24:00:00", std::nullopt},
      {Util::dateToStr_v10, "2024-06-01 09:05", std::nullopt},
      {Util::dateToStr_v10, "2024-06-01 09:05:00 ", std::nullopt},
      {Util::dateToStr_v10, "2024/06/01 09:05:00", std::nullopt},
      {Util::strToDateWithstr, "", std::nullopt},
      {Util::strToDate_v1, "2024-06-01 09:05", "2024-06-01 09:05:00"},
      {Util::strToDate_v1, "2024-06-01 09:05:00", std::nullopt},
      {Util::strToDate_v1, "", std::nullopt},
      {Util::strToDate_v11, "2024-06-01 01:05:09", "2024-06-01 01:05:09"},
      {Util::strToDate_v11, "2024-06-01 12:30:00", "2024-06-01 00:30:00"},
      {Util::strToDate_v11, "2024-06-01 13:05:00", std::nullopt},
      {Util::strToDate_v11, "", std::nullopt},
  };
  // Parsers are strict: exact pattern, real calendar days, hours 0 to 23 and nothing extra.
  // strToDate_v1 reads only minutes and refuses seconds; strToDate_v11 reads a 12-hour clock, so
  // 12:30 becomes 00:30 and 13 fails.
  for (const auto& c : cases) {
    auto date = c.parse(c.text);
    ASSERT_EQ(date.has_value(), c.wire.has_value()) << c.text;
    if (date) {
      EXPECT_EQ(Util::strToDate_v9(*date), *c.wire) << c.text;
    }
  }
}

TEST_F(TimeUtil, FormatsOfADate) {
  auto date = Util::dateToStr_v10("2024-06-01 09:05:07");
  ASSERT_TRUE(date);
  // 0.75 s is added so every format must drop the fraction rather than round 07 up to 08.
  Util::Date d = *date + std::chrono::duration<double>(0.75);
  struct Case {
    std::string (*format)(Util::Date);
    const char* text;
  } const cases[] = {
      {Util::strToDate_v9, "2024-06-01 09:05:07"},  {Util::dateToStr_v12, "2024-06-01"},
      {Util::dateToStrWithDate, "2024-06-01"},      {Util::dateToStr_v8, "2024年06月01日"},
      {Util::dateToStr_v3, "2024年06月01日 09:05"}, {Util::dateToStr_v2, "2024_06_01_09_05_07"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(d), c.text);
}

TEST_F(TimeUtil, WireTimesRewrittenForDisplay) {
  struct Case {
    std::string (*rewrite)(std::string_view);
    const char *wire, *text;
  } const cases[] = {
      {Util::strToDate_v4, "2024-06-01 09:05:00", "2024年06月01日 09:05"},
      {Util::dateToStr_v7, "2024-06-01 09:05:00", "2024年06月01日"},
      {Util::dateToMMddHHmm, "2024-06-01 09:05:00", "06月01日 09:05"},
      {Util::dateToMMdd, "2024-06-01 09:05:00", "06月01日"},
      {Util::dateToHHmm, "2024-06-01 09:05:00", "09:05"},
      {Util::dateToHHmm, "2024-12-31 23:59:59", "23:59"},
      {Util::dateToMMdd, "", ""},
      {Util::dateToHHmm, "", ""},
      {Util::strToDate_v4, "", ""},
      {Util::dateToStr_v7, "2024-06-01", ""},
      {Util::dateToMMddHHmm, "tomorrow", ""},
  };
  // Wire text in, display text out; anything short of a full wire time, a bare date included,
  // gives empty text.
  for (const auto& c : cases) EXPECT_EQ(c.rewrite(c.wire), c.text) << c.wire;
}

TEST_F(TimeUtil, DatesFromParts) {
  auto check = [](std::optional<Util::Date> d, const char* wire) {
    ASSERT_TRUE(d);
    EXPECT_EQ(Util::strToDate_v9(*d), wire);
  };
  check(Util::strToDate(2024, 6, 1, 9, 5), "2024-06-01 09:05:00");
  check(Util::strToDate("2024", "6", "1", "9", "5"), "2024-06-01 09:05:00");
  // Out-of-range parts roll over instead of failing: month 13 of 2024 becomes January 2025, and 30
  // February 2024 becomes 1 March.
  check(Util::strToDate("2024", "13", "1", "0", "0"), "2025-01-01 00:00:00");
  check(Util::strToDate("2024", "2", "30", "0", "0"), "2024-03-01 00:00:00");
}

TEST_F(TimeUtil, NowComesFromTheContextClock) {
  EXPECT_EQ(secondsSince1970(Util::getCurrentTimeDate()), kStart);
  // The clock moves only when advanced: 1.5 s later the seconds read kStart + 1.5 and every text
  // shows 09:30:01; getCurrentTime writes month and day without leading zeros.
  t_.advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(Util::timeIntervalSince1970(), kStart + 1.5);
  EXPECT_EQ(Util::timemillisecondSince1970(), "1767576601500");
  EXPECT_EQ(Util::getsystemMMddHHmmss(), "2026-01-05 09:30:01");
  EXPECT_EQ(Util::getCurrentTime(), "2026年1月5日 09:30:01");
}

TEST_F(TimeUtil, DaysFromNow) {
  struct Case {
    int64_t days;
    bool after;
    double expected;
  } const cases[] = {
      {0, true, kStart},           {0, false, kStart},         {2, true, kStart + 172800},
      {2, false, kStart - 172800}, {-1, true, kStart - 86400}, {40000000000000LL, true, kStart + 3.456e18},
  };
  // Days times 86400 are added, or subtracted when after is false, so -1 with after true goes back
  // a day. 40000000000000 days is 3.456e18 seconds, which still fits in 64 bits.
  for (const auto& c : cases) {
    EXPECT_EQ(secondsSince1970(Util::getCurrentTimeDateaFter(c.days, c.after)), c.expected) << c.days;
  }
}

TEST_F(TimeUtil, SecondsFromADateDropTheFraction) {
  Util::Date d = dateFromSeconds(100.75);
  // With a date, whole seconds are taken before adding: 100.75 minus 60 gives 40, plus 60 gives
  // 160, while a zero offset returns 100.75 untouched. With no date, now is used the same way:
  // kStart + 0.25 plus 30 gives kStart + 30.
  EXPECT_EQ(secondsSince1970(Util::getCurrentTimeDis(60, d, false)), 40);
  EXPECT_EQ(secondsSince1970(Util::getCurrentTimeDis(60, d, true)), 160);
  EXPECT_EQ(secondsSince1970(Util::getCurrentTimeDis(0, d, true)), 100.75);
  t_.advance(std::chrono::milliseconds(250));
  EXPECT_EQ(secondsSince1970(Util::getCurrentTimeDis(30, std::nullopt, true)), kStart + 30);
  EXPECT_NEAR(secondsSince1970(Util::getCurrentTimeDis(0, std::nullopt, true)), kStart + 0.25, 1e-6);
}

TEST_F(TimeUtil, DifferencesAndHours) {
  Util::Date a = dateFromSeconds(kStart), b = dateFromSeconds(kStart + 3600);
  // compareTime gives the second minus the first in seconds; addhour multiplies by 3600 without
  // 32-bit overflow, so 1000000 hours is 3.6e9.
  EXPECT_EQ(Util::compareTime(a, b), 3600);
  EXPECT_EQ(Util::compareTime(b, a), -3600);
  EXPECT_EQ(Util::addhour(2), 7200);
  EXPECT_EQ(Util::addhour(-3), -10800);
  EXPECT_EQ(Util::addhour(1000000), 3.6e9);  // beyond 32 bits
  EXPECT_EQ(Util::addhour(INT32_MIN), -2147483648.0 * 3600);
}

TEST_F(TimeUtil, AtOrAfterToTheMinute) {
  setNow("2026-03-10 10:00:30");
  struct Case {
    const char *first, *second;
    bool atOrAfter;
  } const cases[] = {
      {"2026-03-10 10:00:00", "2026-03-10 10:00:00", true},
      {"2026-03-10 10:00:05", "2026-03-10 10:00:50", true},
      {"2026-03-10 10:00:50", "2026-03-10 10:00:05", true},
      {"2026-03-10 09:59:59", "2026-03-10 10:00:00", false},
      {"2026-03-10 10:01:00", "2026-03-10 10:00:59", true},
      {"2025-12-31 23:59:00", "2026-01-01 00:00:00", false},
      {"2027-01-01 00:00:00", "2026-12-31 23:59:00", true},
      {"2023-02-29 10:00:00", "2023-02-28 10:00:00", false},
      {"2024-02-29 10:00:00", "2024-02-28 10:00:00", true},
      {"", "2026-03-10 10:00:00", false},
      {"2026-3-10 10:00:00", "2026-03-10 10:00:00", false},
      {"2026-03-10 10:00:00", "", true},  // now is 10:00:30: the same minute
      {"2026-03-10 09:59:00", "", false},
      {"2026-03-10 10:01:00", "", true},
      {"2026-03-10 10:00:00", "not a time", false},
  };
  // Compares to the minute, seconds ignored: true when the first's minute is at or after the
  // second's. An empty or invalid first gives false; an empty second means now, 10:00:30 here,
  // while other unreadable seconds give false.
  for (const auto& c : cases)
    EXPECT_EQ(Util::strToDate_v6(c.first, c.second), c.atOrAfter) << c.first << " / " << c.second;
}

TEST_F(TimeUtil, CountdownTexts) {
  struct Case {
    const char *now, *target, *text;
  } const cases[] = {
      {"2026-01-05 09:30:00", "2026-01-16 09:30:00", "10+天"},
      {"2026-01-05 09:30:00", "2026-01-15 09:30:00", "10天"},
      {"2026-01-05 09:30:00", "2026-01-08 10:30:00", "3天"},
      {"2026-01-05 10:00:00", "2026-01-06 10:00:00", "1天"},
      {"2026-01-05 10:00:00", "2026-01-05 15:00:00", "5小时"},
      {"2026-01-05 10:00:00", "2026-01-05 11:00:00", "1小时"},
      {"2026-01-05 10:00:00", "2026-01-05 10:59:59", "59分钟"},
      {"2026-01-05 10:50:00", "2026-01-05 11:10:00", "20分钟"},
      {"2026-01-05 10:50:00", "2026-01-05 10:45:00", "0分钟"},
      {"2026-01-05 10:00:00", "2026-01-05 09:00:00", "0分钟"},
      {"2026-01-05 10:00:00", "2026-01-06 09:00:00", "23小时"},
      {"2026-01-05 23:50:00", "2026-01-06 00:10:00", "1小时"},
      {"2026-01-31 23:30:00", "2026-02-01 00:15:00", "1小时"},
      {"2026-12-31 22:00:00", "2027-01-01 01:00:00", "3小时"},
      {"2026-01-05 00:30:00", "2026-01-04 23:00:00", "0分钟"},
      {"2026-01-05 10:00:00", "2026-01-03 10:00:00", ""},
      {"2026-01-05 10:00:00", "2026-13-01 10:00:00", ""},
      {"2026-01-05 10:00:00", "2026-02-30 10:00:00", ""},
      {"2026-01-05 10:00:00", "", ""},
  };
  // More than 10 days reads '10+天', else whole days, then whole hours, then minutes. Across
  // midnight hours count by clock hour, so 23:50 to 00:10 reads '1小时'. Up to the past cases shown
  // reads '0分钟', two days past or an invalid target gives empty.
  for (const auto& c : cases) {
    setNow(c.now);
    EXPECT_EQ(Util::strToDate_v5(c.target), c.text) << c.now << " -> " << c.target;
  }
}

// The countdown reads the clock on each call: 30, then 10, then 0 minutes once the target has
// passed by 30.
TEST_F(TimeUtil, CountdownFollowsTheVirtualClock) {
  setNow("2026-01-05 10:00:00");
  EXPECT_EQ(Util::strToDate_v5("2026-01-05 10:30:00"), "30分钟");
  t_.advance(std::chrono::minutes(20));
  EXPECT_EQ(Util::strToDate_v5("2026-01-05 10:30:00"), "10分钟");
  t_.advance(std::chrono::minutes(40));
  EXPECT_EQ(Util::strToDate_v5("2026-01-05 10:30:00"), "0分钟");
}

TEST_F(TimeUtil, SharedFormatterReadsWireTimes) {
  plat::DateFormatter f = Util::dateFormatterTostr();
  // The shared formatter uses the wire pattern and parses in the app's zone, giving kStart.
  EXPECT_EQ(f.pattern(), "yyyy-MM-dd HH:mm:ss");
  auto d = f.parse("2026-01-05 09:30:00");
  ASSERT_TRUE(d);
  EXPECT_EQ(secondsSince1970(*d), kStart);
}

// The machine's TZ must not move wire times: they name wall-clock moments in the device's zone, a setting.
TEST(TimeUtilZones, WireTimesIgnoreTheMachineZone) {
  // The machine's zone goes back as it was for the tests that run after this one in the same process.
  struct RestoreZone {
    // TZ is copied at once because the pointer from getenv may be invalidated by the setenv calls
    // below.
    std::optional<std::string> was = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
    // Runs when restore leaves scope, after failed assertions too; tzset makes the C library
    // re-read the restored TZ.
    ~RestoreZone() {
      if (was) {
        ::setenv("TZ", was->c_str(), 1);
      } else {
        ::unsetenv("TZ");
      }
      ::tzset();
    }
  } restore;
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  {
    testing_support::TestApp t;
    // Under a New York machine zone the default app still shows kStart as 09:30 and parses it
    // back, so TZ has no effect.
    EXPECT_EQ(Util::getsystemMMddHHmmss(), "2026-01-05 09:30:00");
    EXPECT_EQ(Util::strToDate_v9(dateFromSeconds(kStart)), "2026-01-05 09:30:00");
    EXPECT_EQ(secondsSince1970(*Util::dateToStr_v10("2026-01-05 09:30:00")), kStart);
  }
  {
    testing_support::TestApp t(std::map<std::string, std::string>{{"timeZone", "UTC"}});
    // With the app's zone set to UTC, kStart reads 01:30, showing the default zone is eight hours
    // ahead.
    EXPECT_EQ(Util::getsystemMMddHHmmss(), "2026-01-05 01:30:00");
    EXPECT_EQ(secondsSince1970(*Util::dateToStr_v10("2026-01-05 01:30:00")), kStart);
  }
}

TEST(TimeUtilZones, WireTimesIgnoreTheDeviceLocaleAndCalendar) {
  // Locales with other digits or calendars, including a Japanese-era calendar, must leave both
  // written and rewritten wire text unchanged.
  for (const char* locale : {"th_TH", "ar_EG", "ja_JP@calendar=japanese", "en_US"}) {
    testing_support::TestApp t(std::map<std::string, std::string>{{"locale", locale}});
    EXPECT_EQ(Util::getsystemMMddHHmmss(), "2026-01-05 09:30:00") << locale;
    EXPECT_EQ(Util::dateToHHmm("2026-01-05 21:07:00"), "21:07") << locale;
  }
}

#include "net/ITTimeMap.h"

TEST(ITTimeMapTest, SlotMapsFromTheReplyWithItsIdRenamed) {
  // The reply's id fills timeId, and both the text 'true' and the number 1 map to true.
  auto slot = ITModelMapper::map<ITTimeMap>(
      R"({"id":"t1","roomId":"r9","startTime":"09:00","endTime":"10:00","isCanBeUsed":"true","enabled":1})");
  EXPECT_EQ(slot.timeId, "t1");
  EXPECT_EQ(slot.roomId, "r9");
  EXPECT_EQ(slot.startTime, "09:00");
  EXPECT_TRUE(slot.isCanBeUsed);
  EXPECT_TRUE(slot.enabled);
}
