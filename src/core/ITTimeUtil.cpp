/*
 * Turns wire times into dates and display texts, and works out comparisons and countdowns against
 * the device clock. Parsing goes through parse, which rejects an empty text before any formatter
 * is made. Display rewrites go through reformat, which reads with the wire formatter and writes
 * with the same formatter under a new pattern. The comparison and the countdown first check the
 * text's calendar shape with one compiled pattern, and only then parse it.
 */
#include "core/ITTimeUtil.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/TextValue.h"

namespace {

constexpr const char* kWireTime = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kWireDate = "yyyy-MM-dd";
constexpr double kSecondsPerDay = 86400.0;

// A wire time that names a real calendar moment: a year other than 0000, a real date (29 February only in leap
// years), white space, and a time of day.
bool isValidWireTime(std::string_view text) {
  // Built on first use and reused by every later call.
  static const plat::RegularExpression kValid(
      R"(^(?:(?!0000)[0-9]{4}-(?:(?:0[1-9]|1[0-2])-(?:0[1-9]|1[0-9]|2[0-8])|(?:0[13-9]|1[0-2])-(?:29|30)|(?:0[13578]|1[02])-31)|(?:[0-9]{2}(?:0[48]|[2468][048]|[13579][26])|(?:0[48]|[2468][048]|[13579][26])00)-02-29)\s+([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$)",
      plat::RegexOptions::CaseInsensitive);
  return kValid.numberOfMatches(text) > 0;
}

std::optional<plat::Date> parse(std::string_view text, const char* pattern) {
  if (text.empty()) return std::nullopt;
  return plat::DateFormatter(pattern).parse(text);
}

std::string format(plat::Date date, const char* pattern) { return plat::DateFormatter(pattern).format(date); }

std::string reformat(std::string_view wireTime, const char* pattern) {
  if (wireTime.empty()) return "";
  plat::DateFormatter formatter = ITTimeUtil::dateFormatterTostr();
  std::optional<plat::Date> date = formatter.parse(wireTime);
  if (!date) return "";
  // The wire formatter reads the text, then the same formatter, and so the same wire locale,
  // writes it under the display pattern.
  formatter.setPattern(pattern);
  return formatter.format(*date);
}

std::string numberText(const char* pattern, long long value) {
  char buffer[64];
  // snprintf cuts any output longer than 63 bytes and always ends the buffer with a zero.
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

}  // namespace

ITTimeUtil::Date ITTimeUtil::getCurrentTimeDate() { return plat::dateNow(); }

std::string ITTimeUtil::getCurrentTime() {
  return plat::DateFormatter::withStyles(plat::DateStyle::Medium, plat::DateStyle::Medium, plat::deviceLocale())
      .format(plat::dateNow());
}

std::string ITTimeUtil::getsystemMMddHHmmss() { return format(plat::dateNow(), kWireTime); }

double ITTimeUtil::timeIntervalSince1970() { return plat::secondsSince1970(plat::dateNow()); }

std::string ITTimeUtil::timemillisecondSince1970() {
  // 1.2345 seconds gives 1234.5, which truncates to the text 1234.
  return numberText("%lld", static_cast<long long>(std::trunc(timeIntervalSince1970() * 1000.0)));
}

ITTimeUtil::Date ITTimeUtil::getCurrentTimeDateaFter(int64_t days, bool after) {
  Date now = plat::dateNow();
  if (days == 0) return now;
  // Fixed 86400-second days, not calendar days: 2 days forward adds 172800 seconds.
  double seconds = static_cast<double>(days) * kSecondsPerDay;
  return plat::dateFromSeconds(plat::secondsSince1970(now) + (after ? seconds : -seconds));
}

ITTimeUtil::Date ITTimeUtil::getCurrentTimeDis(int64_t seconds, std::optional<Date> date, bool forward) {
  Date base = date ? *date : plat::dateNow();
  if (seconds == 0) return base;
  // The fraction is dropped only when moving: a base of 100.7 seconds moved 5 forward gives 105,
  // while a move of 0 keeps 100.7.
  double whole = std::trunc(plat::secondsSince1970(base));
  double n = static_cast<double>(seconds);
  return plat::dateFromSeconds(forward ? whole + n : whole - n);
}

std::optional<ITTimeUtil::Date> ITTimeUtil::dateToStr_v10(std::string_view wireTime) {
  return parse(wireTime, kWireTime);
}

std::optional<ITTimeUtil::Date> ITTimeUtil::strToDateWithstr(std::string_view wireTime) {
  return dateToStr_v10(wireTime);
}

std::optional<ITTimeUtil::Date> ITTimeUtil::strToDate_v1(std::string_view text) {
  return parse(text, "yyyy-MM-dd HH:mm");
}

std::optional<ITTimeUtil::Date> ITTimeUtil::strToDate_v11(std::string_view text) {
  return parse(text, "yyyy-MM-dd hh:mm:ss");
}

std::optional<ITTimeUtil::Date> ITTimeUtil::strToDate(int year, int month, int day, int hour, int minute) {
  return plat::Calendar().date(year, month, day, hour, minute, 0);
}

std::optional<ITTimeUtil::Date> ITTimeUtil::strToDate(std::string_view year, std::string_view month,
                                                      std::string_view day, std::string_view hour,
                                                      std::string_view minute) {
  return strToDate(plat::textIntValue(year), plat::textIntValue(month), plat::textIntValue(day),
                   plat::textIntValue(hour), plat::textIntValue(minute));
}

std::string ITTimeUtil::strToDate_v9(Date date) { return format(date, kWireTime); }
std::string ITTimeUtil::dateToStr_v12(Date date) { return format(date, kWireDate); }
std::string ITTimeUtil::dateToStrWithDate(Date date) { return dateToStr_v12(date); }
std::string ITTimeUtil::dateToStr_v8(Date date) { return format(date, "yyyy年MM月dd日"); }
std::string ITTimeUtil::dateToStr_v3(Date date) { return format(date, "yyyy年MM月dd日 HH:mm"); }
std::string ITTimeUtil::dateToStr_v2(Date date) { return format(date, "yyyy_MM_dd_HH_mm_ss"); }

std::string ITTimeUtil::strToDate_v4(std::string_view wireTime) { return reformat(wireTime, "yyyy年MM月dd日 HH:mm"); }
std::string ITTimeUtil::dateToStr_v7(std::string_view wireTime) { return reformat(wireTime, "yyyy年MM月dd日"); }
std::string ITTimeUtil::dateToMMddHHmm(std::string_view wireTime) { return reformat(wireTime, "MM月dd日 HH:mm"); }
std::string ITTimeUtil::dateToMMdd(std::string_view wireTime) { return reformat(wireTime, "MM月dd日"); }
std::string ITTimeUtil::dateToHHmm(std::string_view wireTime) { return reformat(wireTime, "HH:mm"); }

double ITTimeUtil::compareTime(Date first, Date second) { return (second - first).count(); }

double ITTimeUtil::addhour(int32_t hours) { return static_cast<double>(static_cast<int64_t>(hours) * 3600); }

bool ITTimeUtil::strToDate_v6(std::string_view first, std::string_view date2) {
  if (first.empty() || !isValidWireTime(first)) return false;
  std::optional<Date> a = dateToStr_v10(first);
  // An empty second text compares against now, not against an unreadable time.
  std::optional<Date> b = date2.empty() ? plat::dateNow() : dateToStr_v10(date2);
  if (!a || !b) return false;
  plat::Calendar calendar;
  plat::DateComponents x = calendar.components(*a), y = calendar.components(*b);
  const int xs[] = {x.year, x.month, x.day, x.hour, x.minute};
  const int ys[] = {y.year, y.month, y.day, y.hour, y.minute};
  // Year, month, day, hour and minute are compared in turn, and the first unequal part decides.
  // Seconds are never compared, so 10:30:59 against 10:30:00 of the same day gives true, as do
  // equal times.
  for (size_t i = 0; i < 5; ++i) {
    if (xs[i] != ys[i]) return xs[i] > ys[i];
  }
  return true;
}

std::string ITTimeUtil::strToDate_v5(std::string_view wireTime) {
  if (wireTime.empty() || !isValidWireTime(wireTime)) return "";
  std::optional<Date> target = dateToStr_v10(wireTime);
  if (!target) return "";
  plat::Calendar calendar;
  Date now = plat::dateNow();
  // Whole days between now and the target, as the device calendar counts them.
  int64_t days = calendar.difference(now, *target, plat::CalendarUnit::Day);
  // Eleven or more days shows as ten-plus; one to ten shows the count, so 3 gives 3天.
  if (days >= 11) return "10+天";
  if (days >= 1) return numberText("%lld天", days);
  if (days < 0) return "";

  plat::DateComponents t = calendar.components(*target), n = calendar.components(now);
  // With a zero day count, a target on tomorrow's date counts hours across midnight: now 22:00 and
  // target 03:00 give 3 − 22 + 24 = 5小时.
  if (calendar.isSameDay(*target, calendar.adding(now, plat::CalendarUnit::Day, 1))) {
    return numberText("%lld小时", t.hour - n.hour + 24);
  }
  if (calendar.isSameDay(*target, now)) {
    // Same day: now 10:50 and target 11:20 give 30分钟, and a time already passed today is clamped
    // to 0分钟. Sixty minutes or more show the difference of hour-of-day values, so 10:50 to 12:10
    // gives 12 − 10 = 2小时 though 80 minutes lie between.
    int minutes = (t.hour - n.hour) * 60 + t.minute - n.minute;
    if (minutes < 60) return numberText("%lld分钟", minutes < 0 ? 0 : minutes);
    return numberText("%lld小时", t.hour - n.hour);
  }
  // A zero day count with a target on neither today's nor tomorrow's date shows 0分钟.
  return "0分钟";
}

// A new formatter per call, so reformat can change its pattern without touching any other caller's
// formatter.
plat::DateFormatter ITTimeUtil::dateFormatterTostr() { return plat::DateFormatter(kWireTime, plat::kWireLocale); }
