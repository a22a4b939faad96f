/*
 * Checks the date, calendar, number, regular-expression and character-set helpers against
 * hand-computed values. The helpers take their time zone and locale from a TestContext. Most tests
 * turn one fixed instant, kMonday, into text, components or calendar arithmetic, so a change in
 * zone lookup, locale data or parsing rules shows up as a mismatch. The regex and character-set
 * tests use no context and check pure functions on literal inputs.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/RegularExpression.h"
#include "support/platform/TestContext.h"

using plat::dateFromSeconds;
using plat::secondsSince1970;

namespace {
constexpr double kMonday = 1767576600;  // 2026-01-05 09:30:00 in Shanghai, 01:30:00 UTC
}

TEST(DateFormatter, TimeZoneComesFromTheSettingOrShanghai) {
  {
    // With no timeZone setting the device zone is Asia/Shanghai, and a formatter built without a
    // zone takes it, which puts kMonday at 09:30.
    testing_support::TestContext t;
    EXPECT_EQ(plat::deviceTimeZone(), "Asia/Shanghai");
    EXPECT_EQ(plat::DateFormatter("HH:mm").format(dateFromSeconds(kMonday)), "09:30");
    // An explicit zone argument overrides the device zone: Tokyo is an hour ahead of Shanghai, so
    // 09:30 becomes 10:30.
    EXPECT_EQ(plat::DateFormatter("HH:mm", "zh_CN", "Asia/Tokyo").format(dateFromSeconds(kMonday)), "10:30");
  }
  // This context's timeZone setting replaces the default, and a formatter built afterwards picks
  // it up.
  testing_support::TestContext t(std::map<std::string, std::string>{{"timeZone", "Europe/London"}});
  plat::DateFormatter london("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(london.timeZone(), "Europe/London");
  EXPECT_EQ(london.format(dateFromSeconds(kMonday)), "2026-01-05 01:30:00");
  EXPECT_EQ(secondsSince1970(*london.parse("2026-07-01 12:00:00")), 1782903600);  // summer time: UTC+1
}

TEST(DateFormatter, ParsingIsStrictAndWhole) {
  testing_support::TestContext t;
  plat::DateFormatter f("yyyy-MM-dd HH:mm:ss");
  // Each bad input breaks one rule: empty, no time part, trailing text, month 0, day 32, minute
  // 60, and a year not written in ASCII digits. Parse rejects each one rather than rolling fields
  // over or stopping early.
  for (const char* bad : {"", "2026-01-05", "2026-01-05 09:30:00x", "2026-00-05 09:30:00", "2026-01-32 09:30:00",
                          "2026-01-05 09:60:00", "二〇二六-01-05 09:30:00"}) {
    EXPECT_FALSE(f.parse(bad)) << bad;
  }
  EXPECT_EQ(secondsSince1970(*f.parse("2026-01-05 09:30:00")), kMonday);
}

TEST(DateFormatter, PatternCanChangeAndStylesFollowTheLocale) {
  testing_support::TestContext t;
  plat::DateFormatter f("yyyy-MM-dd");
  // EEEE is the full weekday name, given in the default locale, so this Monday shows as 星期一.
  f.setPattern("yyyy年M月d日 EEEE");
  EXPECT_EQ(f.pattern(), "yyyy年M月d日 EEEE");
  EXPECT_EQ(f.format(dateFromSeconds(kMonday)), "2026年1月5日 星期一");
  auto styled = plat::DateFormatter::withStyles(plat::DateStyle::Medium, plat::DateStyle::Medium, "zh_CN");
  EXPECT_EQ(styled.format(dateFromSeconds(kMonday)), "2026年1月5日 09:30:00");
  // A locale with its own calendar still counts years the Gregorian way.
  EXPECT_EQ(plat::DateFormatter("yyyy", "th_TH").format(dateFromSeconds(kMonday)), "2026");
}

TEST(Calendar, ComponentsAndWeekdays) {
  testing_support::TestContext t;
  plat::Calendar shanghai;
  // Components run year, month, day, hour, minute, second, weekday, with Sunday as weekday 1, so
  // Monday is 2.
  EXPECT_EQ(shanghai.components(dateFromSeconds(kMonday)), (plat::DateComponents{2026, 1, 5, 9, 30, 0, 2}));
  // Two hours earlier in UTC is 23:30 on the previous day, a Sunday, so day, hour and weekday all
  // roll back.
  EXPECT_EQ(plat::Calendar("UTC").components(dateFromSeconds(kMonday - 7200)),
            (plat::DateComponents{2026, 1, 4, 23, 30, 0, 1}));
  auto d = shanghai.date(2026, 1, 5, 9, 30);
  ASSERT_TRUE(d);
  EXPECT_EQ(secondsSince1970(*d), kMonday);
  // Month 13 is not rejected; date normalizes it into the first month of the next year.
  EXPECT_EQ(secondsSince1970(*shanghai.date(2026, 13, 5, 9, 30)), secondsSince1970(*shanghai.date(2027, 1, 5, 9, 30)));
}

TEST(Calendar, AddingKeepsTheWallClockAndPinsTheMonthEnd) {
  testing_support::TestContext t;
  plat::Calendar c;
  auto jan31 = *c.date(2024, 1, 31, 8, 0);
  // A month after the 31st pins to the last day of the shorter month, 29 in that leap year, and
  // keeps 08:00.
  EXPECT_EQ(c.components(c.adding(jan31, plat::CalendarUnit::Month, 1)),
            (plat::DateComponents{2024, 2, 29, 8, 0, 0, 5}));
  EXPECT_EQ(c.components(c.adding(jan31, plat::CalendarUnit::Day, 1)).month, 2);
  EXPECT_EQ(c.components(c.adding(jan31, plat::CalendarUnit::Day, -31)).year, 2023);
  auto withFraction = jan31 + std::chrono::duration<double>(0.5);
  // One calendar day adds 86400 seconds and the half second survives, giving 86400.5.
  EXPECT_EQ(secondsSince1970(c.adding(withFraction, plat::CalendarUnit::Day, 1)) - secondsSince1970(jan31), 86400.5);
  // Across a summer-time change a day is a calendar day, not 24 hours.
  plat::Calendar ny("America/New_York");
  auto before = *ny.date(2026, 3, 7, 12, 0);
  auto after = ny.adding(before, plat::CalendarUnit::Day, 1);
  EXPECT_EQ(ny.components(after).hour, 12);
  // The clocks spring forward during this day, so keeping 12:00 means only 23 hours pass.
  EXPECT_EQ(secondsSince1970(after) - secondsSince1970(before), 23 * 3600);
}

TEST(Calendar, DifferenceCountsWholeUnitsTowardZero) {
  testing_support::TestContext t;
  plat::Calendar c;
  auto base = *c.date(2026, 1, 5, 10, 0);
  struct Case {
    double seconds;
    int64_t days;
  } const cases[] = {{0, 0}, {86399, 0}, {86400, 1}, {-86399, 0}, {-86400, -1}, {11 * 86400 + 5, 11}};
  for (const auto& k : cases) {
    EXPECT_EQ(c.difference(base, base + std::chrono::duration<double>(k.seconds), plat::CalendarUnit::Day), k.days)
        << k.seconds;
  }
  EXPECT_TRUE(c.isSameDay(base, *c.date(2026, 1, 5, 23, 59)));
  EXPECT_FALSE(c.isSameDay(base, *c.date(2026, 1, 6, 0, 0)));
}

TEST(NumberFormatter, DecimalStyleOfTheLocale) {
  struct Case {
    double value;
    const char *locale, *text;
  } const cases[] = {
      {1234567.5, "zh_CN", "1,234,567.5"}, {0.0625, "zh_CN", "0.062"}, {0.0635, "zh_CN", "0.064"}, {3, "zh_CN", "3"},
      {1234.5, "de_DE", "1.234,5"},
  };
  // Fractions keep three digits, and the tie 0.0625 goes to 0.062 while 0.0635 goes to 0.064. A
  // whole number shows no point, and de_DE swaps the separators.
  for (const auto& c : cases) EXPECT_EQ(plat::NumberFormatter::decimal(c.value, c.locale), c.text);
}

TEST(RegularExpression, WholeMatchesCountsAndBadPatterns) {
  // matchesWhole needs one match to cover the whole string, so the space in the second text fails
  // it.
  plat::RegularExpression word("[a-z]+", plat::RegexOptions::CaseInsensitive);
  EXPECT_TRUE(word.isValid());
  EXPECT_TRUE(word.matchesWhole("Hello"));
  EXPECT_FALSE(word.matchesWhole("Hello world"));
  EXPECT_EQ(word.numberOfMatches("Hello big World"), 3u);
  EXPECT_EQ(plat::RegularExpression("[a-z]+").numberOfMatches("ABC"), 0u);
  // \s here also matches U+3000, so the whitespace class reaches beyond ASCII.
  EXPECT_TRUE(plat::RegularExpression(R"(^\d{2}\s+x$)").matchesWhole("12\u3000x"));
  // An unbalanced pattern builds without throwing; isValid reports it, and every query on it finds
  // no match.
  plat::RegularExpression broken("([a-z");
  EXPECT_FALSE(broken.isValid());
  EXPECT_FALSE(broken.matchesWhole("a"));
  EXPECT_EQ(broken.numberOfMatches("a"), 0u);
}

TEST(CharacterSet, WhiteSpaceAndLineBreaks) {
  for (char32_t c : {U' ', U'\t', U'\u00A0', U'\u3000', U'\u2009'}) {
    EXPECT_TRUE(plat::isWhitespace(c)) << static_cast<uint32_t>(c);
    EXPECT_TRUE(plat::isWhitespaceOrNewline(c)) << static_cast<uint32_t>(c);
  }
  // Line and paragraph breaks, including vertical tab and form feed, count only for
  // isWhitespaceOrNewline.
  for (char32_t c : {U'\n', U'\r', U'\u0085', U'\u2028', U'\u2029', U'\v', U'\f'}) {
    EXPECT_FALSE(plat::isWhitespace(c)) << static_cast<uint32_t>(c);
    EXPECT_TRUE(plat::isWhitespaceOrNewline(c)) << static_cast<uint32_t>(c);
  }
  for (char32_t c : {U'a', U'\u200B', U'_'}) EXPECT_FALSE(plat::isWhitespaceOrNewline(c));
  // Case folding reaches accented Latin and Greek letters; an empty needle is never found.
  EXPECT_TRUE(plat::containsIgnoringCase("ÀBC Straße", "àb"));
  EXPECT_TRUE(plat::containsIgnoringCase("ΣΊΣΥΦΟΣ", "σ"));
  EXPECT_FALSE(plat::containsIgnoringCase("abc", ""));
}
