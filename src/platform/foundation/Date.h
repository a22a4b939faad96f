#pragma once
// Date values and the settings dates are read in: the device's time zone and locale. Any thread.

#include <chrono>
#include <string>

namespace plat {

// An absolute moment: seconds since 1970-01-01 00:00:00 UTC with fraction, as the platform's date values hold them
// (a double, so far years and day arithmetic never overflow).
using Date = std::chrono::time_point<std::chrono::system_clock, std::chrono::duration<double>>;

inline Date dateFromSeconds(double secondsSince1970) { return Date(std::chrono::duration<double>(secondsSince1970)); }
inline double secondsSince1970(Date d) { return d.time_since_epoch().count(); }

// The current moment on the context's clock (virtual in tests).
Date dateNow();

// Times that travel to and from the server are always written in this locale with the Gregorian calendar, whatever
// the device's own locale.
inline constexpr const char* kWireLocale = "zh_CN";

// The device's time zone: the setting "timeZone" when present, else "Asia/Shanghai". Never the machine's TZ.
std::string deviceTimeZone();
// The device's locale: the setting "locale" when present, else "zh_CN".
std::string deviceLocale();

}  // namespace plat
