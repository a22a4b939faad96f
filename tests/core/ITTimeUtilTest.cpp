#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/ITTimeUtil.h"
#include "support/TestApp.h"

using T = ITTimeUtil;
using plat::dateFromSeconds;
using plat::secondsSince1970;

namespace {

// 2026-01-05 09:30:00 in Shanghai, where the virtual clock starts.
constexpr double kStart = 1767576600;

class TimeUtil : public ::testing::Test {
 protected:
  explicit TimeUtil(std::map<std::string, std::string> settings = {}) : t_(std::move(settings)) {}

  void setNow(std::string_view wireTime) {
    auto date = T::dateToStr_v10(wireTime);
    ASSERT_TRUE(date) << wireTime;
    t_.app().clock().setWallNow(std::chrono::time_point_cast<std::chrono::system_clock::duration>(*date));
  }

  testing_support::TestApp t_;
};

}  // namespace

TEST_F(TimeUtil, WireTimeReadsBackUnchanged) {
  auto date = T::dateToStr_v10("2026-01-05 09:30:00");
  ASSERT_TRUE(date);
  EXPECT_EQ(secondsSince1970(*date), kStart);
  EXPECT_EQ(T::strToDate_v9(*date), "2026-01-05 09:30:00");
  for (const char* wire :
       {"2024-02-29 23:59:59", "1999-12-31 00:00:00", "2038-01-19 11:14:08", "2300-06-01 12:00:00"}) {
    auto d = T::strToDateWithstr(wire);
    ASSERT_TRUE(d) << wire;
    EXPECT_EQ(T::strToDate_v9(*d), wire);
  }
}

TEST_F(TimeUtil, ParsingRefusesEmptyAndMisfittingTexts) {
  struct Case {
    std::optional<T::Date> (*parse)(std::string_view);
    const char* text;
    std::optional<const char*> wire;  // the parsed moment written as a wire time
  } const cases[] = {
      {T::dateToStr_v10, "", std::nullopt},
      {T::dateToStr_v10, "2024-13-01 00:00:00", std::nullopt},
      {T::dateToStr_v10, "2023-02-29 10:00:00", std::nullopt},
      {T::dateToStr_v10, "2024-06-01 24:00:00", std::nullopt},
      {T::dateToStr_v10, "2024-06-01 09:05", std::nullopt},
      {T::dateToStr_v10, "2024-06-01 09:05:00 ", std::nullopt},
      {T::dateToStr_v10, "2024/06/01 09:05:00", std::nullopt},
      {T::strToDateWithstr, "", std::nullopt},
      {T::strToDate_v1, "2024-06-01 09:05", "2024-06-01 09:05:00"},
      {T::strToDate_v1, "2024-06-01 09:05:00", std::nullopt},
      {T::strToDate_v1, "", std::nullopt},
      {T::strToDate_v11, "2024-06-01 01:05:09", "2024-06-01 01:05:09"},
      {T::strToDate_v11, "2024-06-01 12:30:00", "2024-06-01 00:30:00"},
      {T::strToDate_v11, "2024-06-01 13:05:00", std::nullopt},
      {T::strToDate_v11, "", std::nullopt},
  };
  for (const auto& c : cases) {
    auto date = c.parse(c.text);
    ASSERT_EQ(date.has_value(), c.wire.has_value()) << c.text;
    if (date) {
      EXPECT_EQ(T::strToDate_v9(*date), *c.wire) << c.text;
    }
  }
}

TEST_F(TimeUtil, FormatsOfADate) {
  auto date = T::dateToStr_v10("2024-06-01 09:05:07");
  ASSERT_TRUE(date);
  T::Date d = *date + std::chrono::duration<double>(0.75);
  struct Case {
    std::string (*format)(T::Date);
    const char* text;
  } const cases[] = {
      {T::strToDate_v9, "2024-06-01 09:05:07"},  {T::dateToStr_v12, "2024-06-01"},
      {T::dateToStrWithDate, "2024-06-01"},      {T::dateToStr_v8, "2024年06月01日"},
      {T::dateToStr_v3, "2024年06月01日 09:05"}, {T::dateToStr_v2, "2024_06_01_09_05_07"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(d), c.text);
}

TEST_F(TimeUtil, WireTimesRewrittenForDisplay) {
  struct Case {
    std::string (*rewrite)(std::string_view);
    const char *wire, *text;
  } const cases[] = {
      {T::strToDate_v4, "2024-06-01 09:05:00", "2024年06月01日 09:05"},
      {T::dateToStr_v7, "2024-06-01 09:05:00", "2024年06月01日"},
      {T::dateToMMddHHmm, "2024-06-01 09:05:00", "06月01日 09:05"},
      {T::dateToMMdd, "2024-06-01 09:05:00", "06月01日"},
      {T::dateToHHmm, "2024-06-01 09:05:00", "09:05"},
      {T::dateToHHmm, "2024-12-31 23:59:59", "23:59"},
      {T::dateToMMdd, "", ""},
      {T::dateToHHmm, "", ""},
      {T::strToDate_v4, "", ""},
      {T::dateToStr_v7, "2024-06-01", ""},
      {T::dateToMMddHHmm, "tomorrow", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rewrite(c.wire), c.text) << c.wire;
}

TEST_F(TimeUtil, DatesFromParts) {
  auto check = [](std::optional<T::Date> d, const char* wire) {
    ASSERT_TRUE(d);
    EXPECT_EQ(T::strToDate_v9(*d), wire);
  };
  check(T::strToDate(2024, 6, 1, 9, 5), "2024-06-01 09:05:00");
  check(T::strToDate("2024", "6", "1", "9", "5"), "2024-06-01 09:05:00");
  check(T::strToDate("2024", "13", "1", "0", "0"), "2025-01-01 00:00:00");
  check(T::strToDate("2024", "2", "30", "0", "0"), "2024-03-01 00:00:00");
}

TEST_F(TimeUtil, NowComesFromTheContextClock) {
  EXPECT_EQ(secondsSince1970(T::getCurrentTimeDate()), kStart);
  t_.advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(T::timeIntervalSince1970(), kStart + 1.5);
  EXPECT_EQ(T::timemillisecondSince1970(), "1767576601500");
  EXPECT_EQ(T::getsystemMMddHHmmss(), "2026-01-05 09:30:01");
  EXPECT_EQ(T::getCurrentTime(), "2026年1月5日 09:30:01");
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
  for (const auto& c : cases) {
    EXPECT_EQ(secondsSince1970(T::getCurrentTimeDateaFter(c.days, c.after)), c.expected) << c.days;
  }
}

TEST_F(TimeUtil, SecondsFromADateDropTheFraction) {
  T::Date d = dateFromSeconds(100.75);
  EXPECT_EQ(secondsSince1970(T::getCurrentTimeDis(60, d, false)), 40);
  EXPECT_EQ(secondsSince1970(T::getCurrentTimeDis(60, d, true)), 160);
  EXPECT_EQ(secondsSince1970(T::getCurrentTimeDis(0, d, true)), 100.75);
  t_.advance(std::chrono::milliseconds(250));
  EXPECT_EQ(secondsSince1970(T::getCurrentTimeDis(30, std::nullopt, true)), kStart + 30);
  EXPECT_NEAR(secondsSince1970(T::getCurrentTimeDis(0, std::nullopt, true)), kStart + 0.25, 1e-6);
}

TEST_F(TimeUtil, DifferencesAndHours) {
  T::Date a = dateFromSeconds(kStart), b = dateFromSeconds(kStart + 3600);
  EXPECT_EQ(T::compareTime(a, b), 3600);
  EXPECT_EQ(T::compareTime(b, a), -3600);
  EXPECT_EQ(T::addhour(2), 7200);
  EXPECT_EQ(T::addhour(-3), -10800);
  EXPECT_EQ(T::addhour(1000000), 3.6e9);  // beyond 32 bits
  EXPECT_EQ(T::addhour(INT32_MIN), -2147483648.0 * 3600);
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
  for (const auto& c : cases)
    EXPECT_EQ(T::strToDate_v6(c.first, c.second), c.atOrAfter) << c.first << " / " << c.second;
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
  for (const auto& c : cases) {
    setNow(c.now);
    EXPECT_EQ(T::strToDate_v5(c.target), c.text) << c.now << " -> " << c.target;
  }
}

TEST_F(TimeUtil, CountdownFollowsTheVirtualClock) {
  setNow("2026-01-05 10:00:00");
  EXPECT_EQ(T::strToDate_v5("2026-01-05 10:30:00"), "30分钟");
  t_.advance(std::chrono::minutes(20));
  EXPECT_EQ(T::strToDate_v5("2026-01-05 10:30:00"), "10分钟");
  t_.advance(std::chrono::minutes(40));
  EXPECT_EQ(T::strToDate_v5("2026-01-05 10:30:00"), "0分钟");
}

TEST_F(TimeUtil, SharedFormatterReadsWireTimes) {
  plat::DateFormatter f = T::dateFormatterTostr();
  EXPECT_EQ(f.pattern(), "yyyy-MM-dd HH:mm:ss");
  auto d = f.parse("2026-01-05 09:30:00");
  ASSERT_TRUE(d);
  EXPECT_EQ(secondsSince1970(*d), kStart);
}

// The machine's TZ must not move wire times: they name wall-clock moments in the device's zone, a setting.
TEST(TimeUtilZones, WireTimesIgnoreTheMachineZone) {
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  {
    testing_support::TestApp t;
    EXPECT_EQ(T::getsystemMMddHHmmss(), "2026-01-05 09:30:00");
    EXPECT_EQ(T::strToDate_v9(dateFromSeconds(kStart)), "2026-01-05 09:30:00");
    EXPECT_EQ(secondsSince1970(*T::dateToStr_v10("2026-01-05 09:30:00")), kStart);
  }
  {
    testing_support::TestApp t(std::map<std::string, std::string>{{"timeZone", "UTC"}});
    EXPECT_EQ(T::getsystemMMddHHmmss(), "2026-01-05 01:30:00");
    EXPECT_EQ(secondsSince1970(*T::dateToStr_v10("2026-01-05 01:30:00")), kStart);
  }
}

TEST(TimeUtilZones, WireTimesIgnoreTheDeviceLocaleAndCalendar) {
  for (const char* locale : {"th_TH", "ar_EG", "ja_JP@calendar=japanese", "en_US"}) {
    testing_support::TestApp t(std::map<std::string, std::string>{{"locale", locale}});
    EXPECT_EQ(T::getsystemMMddHHmmss(), "2026-01-05 09:30:00") << locale;
    EXPECT_EQ(T::dateToHHmm("2026-01-05 21:07:00"), "21:07") << locale;
  }
}

#include "core/ITTimeMap.h"

TEST(ITTimeMapTest, SlotMapsFromTheReplyWithItsIdRenamed) {
  auto slot = ITModelMapper::map<ITTimeMap>(
      R"({"id":"t1","roomId":"r9","startTime":"09:00","endTime":"10:00","isCanBeUsed":"true","enabled":1})");
  EXPECT_EQ(slot.timeId, "t1");
  EXPECT_EQ(slot.roomId, "r9");
  EXPECT_EQ(slot.startTime, "09:00");
  EXPECT_TRUE(slot.isCanBeUsed);
  EXPECT_TRUE(slot.enabled);
}
