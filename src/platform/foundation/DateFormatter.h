#pragma once
// Writes and reads dates with an ICU pattern in a locale and a time zone, always with the Gregorian calendar.
// One formatter is used by one thread at a time; make one per thread or per call.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"

namespace plat {

enum class DateStyle { None, Short, Medium, Long, Full };

class DateFormatter {
 public:
  // `pattern` in ICU syntax ("yyyy-MM-dd HH:mm:ss"); an empty time zone means deviceTimeZone().
  explicit DateFormatter(std::string_view pattern, std::string_view locale = kWireLocale,
                         std::string_view timeZone = {});
  // The locale's own date and time styles.
  static DateFormatter withStyles(DateStyle date, DateStyle time, std::string_view locale,
                                  std::string_view timeZone = {});
  ~DateFormatter();
  DateFormatter(DateFormatter&&) noexcept;
  DateFormatter& operator=(DateFormatter&&) noexcept;

  // The locale's short weekday names, Sunday first, as the platform's calendar lists them.
  static std::vector<std::string> shortWeekdaySymbols(std::string_view locale);
  // The text in upper case by the locale's rules.
  static std::string uppercased(std::string_view text, std::string_view locale);

  void setPattern(std::string_view pattern);
  std::string pattern() const;
  std::string timeZone() const;

  std::string format(Date date) const;
  // The date the whole text names, read strictly (no rolled-over fields, nothing left over); nullopt otherwise.
  std::optional<Date> parse(std::string_view text) const;

 private:
  struct Impl;
  explicit DateFormatter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
