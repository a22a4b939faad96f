#pragma once
// The Gregorian calendar in one time zone: the parts of a date, dates from parts, and calendar arithmetic. Any
// thread; every operation works on its own copy of the calendar.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/foundation/Date.h"

namespace plat {

struct DateComponents {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int weekday = 0;  // 1 = Sunday ... 7 = Saturday
  bool operator==(const DateComponents&) const = default;
};

enum class CalendarUnit { Year, Month, Day, Hour, Minute, Second };

class Calendar {
 public:
  // An empty time zone means deviceTimeZone().
  explicit Calendar(std::string_view timeZone = {});
  ~Calendar();
  Calendar(Calendar&&) noexcept;
  Calendar& operator=(Calendar&&) noexcept;

  DateComponents components(Date date) const;
  // The moment of these wall-clock parts (weekday ignored). Parts out of range roll over (month 13 is January of the
  // next year), as the platform's calendar does.
  std::optional<Date> date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const;
  // The date moved by `amount` units of the calendar: a month added to 31 January is the last day of February.
  Date adding(Date date, CalendarUnit unit, int amount) const;
  // Whole units from `from` to `to`; a part of a unit counts as nothing, in either direction.
  int64_t difference(Date from, Date to, CalendarUnit unit) const;
  bool isSameDay(Date a, Date b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
