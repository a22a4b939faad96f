/*
 * Wraps an ICU DateFormat, built from a pattern or from locale styles, in a Gregorian calendar for
 * a named or device time zone with strict parsing. Both construction paths create the format first
 * and then call Impl::configure, which installs the calendar and records the zone. Failures of ICU
 * set-up abort through PLAT_CHECK; formatting and parsing then use the stored format only.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <string>

#include "platform/foundation/Check.h"
#include "platform/foundation/IcuText.h"

namespace plat {

namespace {

using detail::utf16;

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The calendar keyword overrides a locale's default calendar, for example "th_TH" becomes
// "th_TH@calendar=gregorian".
icu::Locale gregorianLocale(std::string_view locale) {
  icu::Locale loc(std::string(locale).c_str());
  UErrorCode status = U_ZERO_ERROR;
  loc.setKeywordValue("calendar", "gregorian", status);
  return loc;
}

icu::DateFormat::EStyle icuStyle(DateStyle s) {
  switch (s) {
    case DateStyle::None:
      return icu::DateFormat::kNone;
    case DateStyle::Short:
      return icu::DateFormat::kShort;
    case DateStyle::Medium:
      return icu::DateFormat::kMedium;
    case DateStyle::Long:
      return icu::DateFormat::kLong;
    case DateStyle::Full:
      return icu::DateFormat::kFull;
  }
  // Reached only for a value outside the enum's listed cases.
  return icu::DateFormat::kNone;
}

// ICU only fails here when its data is missing, which leaves nothing sensible to do.
void check(UErrorCode status, const char* what) {
  PLAT_CHECK(U_SUCCESS(status), std::string("plat::DateFormatter: ") + what + ": " + u_errorName(status));
}

}  // namespace

struct DateFormatter::Impl {
  std::unique_ptr<icu::DateFormat> format;
  std::string zone;

  // Called after `format` is set; the calendar's own locale comes from the same `loc` so week
  // rules match the format.
  void configure(std::string_view timeZone, const icu::Locale& loc) {
    zone = timeZone.empty() ? deviceTimeZone() : std::string(timeZone);
    UErrorCode status = U_ZERO_ERROR;
    auto* calendar = new icu::GregorianCalendar(icu::TimeZone::createTimeZone(utf16(zone)), loc, status);
    check(status, "calendar");
    // adoptCalendar takes ownership of the new calendar, so it is not deleted here.
    format->adoptCalendar(calendar);
    // Non-lenient reading rejects rolled-over fields such as a 30 February instead of moving them
    // into March.
    format->setLenient(false);
  }
};

DateFormatter::DateFormatter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DateFormatter::DateFormatter(std::string_view pattern, std::string_view locale, std::string_view timeZone)
    : impl_(std::make_unique<Impl>()) {
  icu::Locale loc = gregorianLocale(locale);
  UErrorCode status = U_ZERO_ERROR;
  // A pattern ICU rejects ends the program through check.
  impl_->format = std::make_unique<icu::SimpleDateFormat>(utf16(pattern), loc, status);
  check(status, "pattern");
  impl_->configure(timeZone, loc);
}

DateFormatter DateFormatter::withStyles(DateStyle date, DateStyle time, std::string_view locale,
                                        std::string_view timeZone) {
  auto impl = std::make_unique<Impl>();
  icu::Locale loc = gregorianLocale(locale);
  // createDateTimeInstance gives an owned pointer or null, and null is turned into an abort.
  impl->format.reset(icu::DateFormat::createDateTimeInstance(icuStyle(date), icuStyle(time), loc));
  if (!impl->format) check(U_MISSING_RESOURCE_ERROR, "styles");
  impl->configure(timeZone, loc);
  return DateFormatter(std::move(impl));
}

// These are defaulted here, where Impl is complete; a moved-from formatter has a null impl_ and
// must not be used.
DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

std::vector<std::string> DateFormatter::shortWeekdaySymbols(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(gregorianLocale(locale), status);
  check(status, "symbols");
  int32_t count = 0;
  const icu::UnicodeString* names = symbols.getShortWeekdays(count);
  std::vector<std::string> out;
  // ICU's weekday array is indexed from UCAL_SUNDAY (1) to UCAL_SATURDAY (7) with slot 0 empty, so
  // the list holds up to seven names starting with Sunday.
  for (int32_t i = UCAL_SUNDAY; i < count && i <= UCAL_SATURDAY; ++i) out.push_back(utf8(names[i]));
  return out;
}

std::string DateFormatter::uppercased(std::string_view text, std::string_view locale) {
  icu::UnicodeString s = utf16(text);
  // Upper-casing follows the locale: in Turkish, "i" becomes a dotted capital I.
  s.toUpper(icu::Locale(std::string(locale).c_str()));
  return utf8(s);
}

void DateFormatter::setPattern(std::string_view pattern) {
  // When the format is not a SimpleDateFormat, the pattern is left unchanged and pattern() returns
  // an empty string.
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(impl_->format.get())) simple->applyPattern(utf16(pattern));
}

std::string DateFormatter::pattern() const {
  icu::UnicodeString out;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(impl_->format.get())) simple->toPattern(out);
  return utf8(out);
}

// This is the zone resolved in configure, so an empty argument shows the device zone's name.
std::string DateFormatter::timeZone() const { return impl_->zone; }

std::string DateFormatter::format(Date date) const {
  icu::UnicodeString out;
  // ICU counts milliseconds: 1.5 seconds since 1970 is passed as 1500.
  impl_->format->format(static_cast<UDate>(secondsSince1970(date) * 1000.0), out);
  return utf8(out);
}

std::optional<Date> DateFormatter::parse(std::string_view text) const {
  icu::UnicodeString source = utf16(text);
  icu::ParsePosition position(0);
  UDate millis = impl_->format->parse(source, position);
  // An error index or unread text both fail. For example, "2026-01-05 09:30:00x" stops before the
  // "x", so the position is not at the end.
  if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return std::nullopt;
  return dateFromSeconds(millis / 1000.0);
}

}  // namespace plat
