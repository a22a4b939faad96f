#pragma once
// Conversions between the server's time texts, date values and the pages' display forms; the device clock; small
// date arithmetic. Stateless: every operation makes its own formatter and calendar, so any thread may call it.
// Several names say the opposite of what the operation does; each comment says what it does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

class ITTimeUtil {
 public:
  using Date = plat::Date;

  // The device clock (the context's clock: virtual in tests).
  static Date getCurrentTimeDate();
  // The earliest birthday the birthday wheels offer and the service takes (a living person's: 1900 to today).
  static constexpr const char* kEarliestBirthday = "1900-01-01 00:00:00";
  // Now in the device locale's medium date and time styles.
  static std::string getCurrentTime();
  // Now as the wire time "yyyy-MM-dd HH:mm:ss".
  static std::string getsystemMMddHHmmss();
  static double timeIntervalSince1970();
  // Milliseconds since 1970, truncated, as a decimal text.
  static std::string timemillisecondSince1970();
  // Now moved `days` whole days forward (after) or back.
  static Date getCurrentTimeDateaFter(int64_t days, bool after);
  // The base (the date, or now) for 0 seconds; else its whole seconds moved `seconds` forward or back.
  static Date getCurrentTimeDis(int64_t seconds, std::optional<Date> date, bool forward);

  // Parsing; no date for an empty text or one that does not fit.
  static std::optional<Date> dateToStr_v10(std::string_view wireTime);
  static std::optional<Date> strToDateWithstr(std::string_view wireTime);
  static std::optional<Date> strToDate_v1(std::string_view text);   // "yyyy-MM-dd HH:mm"
  static std::optional<Date> strToDate_v11(std::string_view text);  // "yyyy-MM-dd hh:mm:ss", hours 01 to 12
  // The date of these wall-clock parts, second 0, in the device's calendar and time zone; texts read as integers.
  static std::optional<Date> strToDate(int year, int month, int day, int hour, int minute);
  static std::optional<Date> strToDate(std::string_view year, std::string_view month, std::string_view day,
                                       std::string_view hour, std::string_view minute);

  // Formatting.
  static std::string strToDate_v9(Date date);       // "yyyy-MM-dd HH:mm:ss"
  static std::string dateToStr_v12(Date date);      // "yyyy-MM-dd"
  static std::string dateToStrWithDate(Date date);  // "yyyy-MM-dd"
  static std::string dateToStr_v8(Date date);       // "yyyy年MM月dd日"
  static std::string dateToStr_v3(Date date);       // "yyyy年MM月dd日 HH:mm"
  static std::string dateToStr_v2(Date date);       // "yyyy_MM_dd_HH_mm_ss"

  // A wire time rewritten for display; the empty text for an empty or unreadable one.
  static std::string strToDate_v4(std::string_view wireTime);    // "yyyy年MM月dd日 HH:mm"
  static std::string dateToStr_v7(std::string_view wireTime);    // "yyyy年MM月dd日"
  static std::string dateToMMddHHmm(std::string_view wireTime);  // "MM月dd日 HH:mm"
  static std::string dateToMMdd(std::string_view wireTime);      // "MM月dd日"
  static std::string dateToHHmm(std::string_view wireTime);      // "HH:mm"

  // `second` minus `first`, in seconds.
  static double compareTime(Date first, Date second);
  // The seconds of `hours` hours, counted in 64 bits so that no hour count overflows.
  static double addhour(int32_t hours);
  // Whether the wire time `first` lies at or after `date2` (now when empty), to the minute; NO when either text is
  // not a readable time.
  static bool strToDate_v6(std::string_view first, std::string_view date2);
  // The countdown from now to a wire time: "10+天", "%ld天", "%ld小时", "%d分钟", or empty for an unreadable or past
  // one.
  static std::string strToDate_v5(std::string_view wireTime);
  // A new formatter of the wire time in zh_CN.
  static plat::DateFormatter dateFormatterTostr();
};
