/*
 * Wraps an ICU Gregorian calendar fixed to one time zone, using the root locale. Impl keeps one
 * prototype calendar, and each operation clones it, so calls share no mutable calendar state.
 * Dates are turned into milliseconds since 1970, which is ICU's UDate. The prototype is lenient,
 * so out-of-range parts roll over rather than fail.
 */
#include "platform/foundation/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <string>

namespace plat {

namespace {

// Day maps to day-of-month, and Hour maps to the 24-hour field.
UCalendarDateFields field(CalendarUnit unit) {
  switch (unit) {
    case CalendarUnit::Year:
      return UCAL_YEAR;
    case CalendarUnit::Month:
      return UCAL_MONTH;
    case CalendarUnit::Day:
      return UCAL_DATE;
    case CalendarUnit::Hour:
      return UCAL_HOUR_OF_DAY;
    case CalendarUnit::Minute:
      return UCAL_MINUTE;
    case CalendarUnit::Second:
      return UCAL_SECOND;
  }
  // This is reached only for a value outside the enum.
  return UCAL_DATE;
}

UDate millis(Date d) { return secondsSince1970(d) * 1000.0; }

}  // namespace

struct Calendar::Impl {
  std::unique_ptr<icu::GregorianCalendar> prototype;

  std::unique_ptr<icu::Calendar> at(UDate ms) const {
    std::unique_ptr<icu::Calendar> cal(prototype->clone());
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(ms, status);
    return cal;
  }
};

Calendar::Calendar(std::string_view timeZone) : impl_(std::make_unique<Impl>()) {
  std::string zone = timeZone.empty() ? deviceTimeZone() : std::string(timeZone);
  UErrorCode status = U_ZERO_ERROR;
  impl_->prototype = std::make_unique<icu::GregorianCalendar>(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)), icu::Locale::getRoot(), status);
  impl_->prototype->setLenient(true);
}

Calendar::~Calendar() = default;
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;

DateComponents Calendar::components(Date date) const {
  auto cal = impl_->at(millis(date));
  UErrorCode status = U_ZERO_ERROR;
  DateComponents c;
  // The extended year counts continuously across the era boundary, so 1 BC is 0 rather than 1 in
  // an earlier era.
  c.year = cal->get(UCAL_EXTENDED_YEAR, status);
  // ICU months start at 0; adding 1 gives 1 to 12.
  c.month = cal->get(UCAL_MONTH, status) + 1;
  c.day = cal->get(UCAL_DATE, status);
  c.hour = cal->get(UCAL_HOUR_OF_DAY, status);
  c.minute = cal->get(UCAL_MINUTE, status);
  c.second = cal->get(UCAL_SECOND, status);
  c.weekday = cal->get(UCAL_DAY_OF_WEEK, status);
  return c;
}

std::optional<Date> Calendar::date(int year, int month, int day, int hour, int minute, int second) const {
  std::unique_ptr<icu::Calendar> cal(impl_->prototype->clone());
  // Clearing zeroes every field not set below, milliseconds included, so the result does not
  // inherit the prototype's current time.
  cal->clear();
  cal->set(UCAL_EXTENDED_YEAR, year);
  // With leniency, month 13 becomes index 12, which is January of the next year.
  cal->set(UCAL_MONTH, month - 1);
  cal->set(UCAL_DATE, day);
  cal->set(UCAL_HOUR_OF_DAY, hour);
  cal->set(UCAL_MINUTE, minute);
  cal->set(UCAL_SECOND, second);
  UErrorCode status = U_ZERO_ERROR;
  UDate ms = cal->getTime(status);
  // A failure or a non-finite time gives nullopt instead of a date.
  if (U_FAILURE(status) || !std::isfinite(ms)) return std::nullopt;
  return dateFromSeconds(ms / 1000.0);
}

Date Calendar::adding(Date date, CalendarUnit unit, int amount) const {
  // The calendar counts whole milliseconds: move those, then give the rest of the original back.
  double whole = std::floor(millis(date));
  auto cal = impl_->at(whole);
  UErrorCode status = U_ZERO_ERROR;
  cal->add(field(unit), amount, status);
  UDate ms = cal->getTime(status);
  // On failure the date is returned unchanged.
  if (U_FAILURE(status)) return date;
  return dateFromSeconds((ms + (millis(date) - whole)) / 1000.0);
}

int64_t Calendar::difference(Date from, Date to, CalendarUnit unit) const {
  auto cal = impl_->at(millis(from));
  UErrorCode status = U_ZERO_ERROR;
  // ICU counts whole units from `from` toward `to`; for example, 31 January to 1 March in months
  // is 1. On failure the result is 0.
  int32_t n = cal->fieldDifference(millis(to), field(unit), status);
  return U_FAILURE(status) ? 0 : n;
}

bool Calendar::isSameDay(Date a, Date b) const {
  // Days are compared in this calendar's time zone, so the same two moments can count as one day
  // in one zone and as two days in another.
  DateComponents x = components(a), y = components(b);
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

}  // namespace plat
