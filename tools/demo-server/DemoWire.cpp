/*
 * Reads call parameters as text and turns them into whole numbers, fen amounts, distances, id
 * lists and pages, and keeps the server's clock in China time. text() is the base of number() and
 * money(), and money() goes through yuanToFen() and fenOf(), so every amount ends as whole fen.
 * The clock is the wall clock plus a shift that shiftClock() sets. nowPlus() adds the China offset
 * and formats as UTC, and secondsUntil() undoes exactly that, so wire times read back to the same
 * seconds on any machine zone.
 */
#include "DemoWire.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace demo {

using Json = nlohmann::json;

// A non-string scalar gives its JSON text: 12.5 gives "12.5", true gives "true".
std::string text(const Json& params, const char* key) {
  if (!params.is_object()) return "";
  auto it = params.find(key);
  if (it == params.end() || it->is_null() || it->is_structured()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

namespace {

// A latitude or longitude as the wire writes it, within its limit; NaN for anything else (blank, text, infinite).
double degrees(const std::string& text, double limit) {
  // strtod must take the whole text: "39.9x" stops at 'x' and gives NaN. The empty check is needed
  // because strtod on "" also leaves `end` at a '\0'.
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && std::isfinite(value) && std::fabs(value) <= limit ? value : NAN;
}

}  // namespace

std::string metresBetween(const std::string& lat1, const std::string& lon1, const std::string& lat2,
                          const std::string& lon2) {
  const double a = degrees(lat1, 90), b = degrees(lon1, 180), c = degrees(lat2, 90), d = degrees(lon2, 180);
  if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) return "";
  constexpr double kRadians = std::numbers::pi / 180.0, kEarthMetres = 6371000.0;
  // The haversine formula on a mean Earth radius of 6371 km. Two points one degree of latitude
  // apart give 6371000 × π/180 ≈ 111194.9, written "111194": the cast truncates.
  const double h = std::pow(std::sin((c - a) * kRadians / 2), 2) +
                   std::cos(a * kRadians) * std::cos(c * kRadians) * std::pow(std::sin((d - b) * kRadians / 2), 2);
  return std::to_string(static_cast<long long>(2 * kEarthMetres * std::asin(std::sqrt(h))));
}

std::optional<Fen> yuanToFen(const std::string& t) {
  constexpr double kMostMoney = 1e8;
  double v = 0;
  try {
    size_t used = 0;
    // stod skips leading blanks and throws on no number or an overflow; only trailing spaces may
    // follow it, so "12.5 " is 1250 fen and "12.5x" is nothing.
    v = std::stod(t, &used);
    if (t.find_first_not_of(" ", used) != std::string::npos) return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
  // The cap is in yuan and is checked before the conversion, so the largest amount is 1e10 fen.
  if (!std::isfinite(v) || v < 0 || v > kMostMoney) return std::nullopt;
  return fenOf(v);
}

std::optional<Fen> money(const Json& params, const char* key) { return yuanToFen(text(params, key)); }

std::string yuanText(Fen amount) {
  // The magnitude is formatted and the sign written apart, so that -950 gives "-9.50" rather than
  // a sign on both parts.
  const Fen whole = amount < 0 ? -amount : amount;
  char out[32];
  std::snprintf(out, sizeof out, "%s%lld.%02lld", amount < 0 ? "-" : "", whole / 100, whole % 100);
  return out;
}

double yuanNumber(Fen amount) { return static_cast<double>(amount) / 100; }

// llround rounds halves away from zero, so a double a hair off its two decimals still lands on the
// intended fen.
Fen fenOf(double yuan) { return std::llround(yuan * 100); }

int number(const Json& params, const char* key, int fallback) {
  std::string t = text(params, key);
  if (t.empty()) return fallback;
  try {
    // stoi reads the leading number and ignores what follows: "12abc" is 12, "1.5" is 1. No
    // digits, or a value outside int, gives the fallback.
    return std::stoi(t);
  } catch (...) {
    return fallback;
  }
}

int leadingWholeNumber(const std::string& text) {
  constexpr long long kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  size_t i = text.find_first_not_of(" \t\n\r\f\v");
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Past int's range already: the digits after change nothing.
    if (value > kHighest + 1) break;
  }
  // The loop lets the value reach int's highest plus one, so "-2147483648" negates to int's lowest
  // exactly; "99999999999" stops early and clamps to int's highest.
  return static_cast<int>(std::clamp(negative ? -value : value, kLowest, kHighest));
}

// The service keeps China time (UTC+8, no daylight saving), whatever zone the machine it runs on is set to.
constexpr std::time_t kChinaOffset = 8 * 3600;
constexpr const char* kWireFormat = "%Y-%m-%d %H:%M:%S";

namespace {
// How far shiftClock moved the server's clock ahead of the wall clock.
std::atomic<long long> clockShift{0};
}  // namespace

std::time_t wallClock() {
  return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) +
         static_cast<std::time_t>(clockShift.load());
}

long long clockSeconds() { return static_cast<long long>(wallClock()); }

// Replaces the shift rather than adding to it; ShiftedClock keeps the running total itself.
void shiftClock(long long seconds) { clockShift.store(seconds); }

std::string now() { return nowPlus(0); }

// gmtime_r on the epoch seconds plus eight hours gives China's wall time without the machine's
// zone: at epoch second 0 it reads 08:00:00.
std::string nowPlus(long long seconds) {
  std::time_t t = wallClock() + kChinaOffset + static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char out[32];
  std::strftime(out, sizeof out, kWireFormat, &tm);
  return out;
}

std::optional<long long> secondsUntil(const std::string& wireTime) {
  std::tm tm{};
  const char* end = strptime(wireTime.c_str(), kWireFormat, &tm);
  if (!end || *end != '\0') return std::nullopt;
  // timegm reads the fields as UTC, so taking off the offset gives true epoch seconds. A wire time
  // one hour after now() gives 3600.
  return static_cast<long long>(timegm(&tm) - kChinaOffset - wallClock());
}

bool isWireTime(const std::string& text) {
  constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  // The digit shape is checked first, as strptime would also take single-digit fields and blanks.
  if (text.size() != kShape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  // The parser takes "02-31" as the third of March: a day that does not read back the same is none.
  std::tm tm{};
  const char* end = strptime(text.c_str(), kWireFormat, &tm);
  if (!end || *end != '\0') return false;
  // timegm normalises an impossible day into the next month, so the text read back differs and is
  // refused.
  const std::time_t t = timegm(&tm);
  std::tm back{};
  gmtime_r(&t, &back);
  char out[32];
  std::strftime(out, sizeof out, kWireFormat, &back);
  return text == out;
}

bool textIs(const Json& record, const char* key, const std::string& value) {
  if (!record.is_object()) return false;
  auto it = record.find(key);
  // get_ref compares without a copy. A number member never matches its text: 5 is not "5".
  return it != record.end() && it->is_string() && it->get_ref<const std::string&>() == value;
}

bool contains(const std::string& haystack, const std::string& needle) {
  return needle.empty() || haystack.find(needle) != std::string::npos;
}

// A user without a "searchable" member counts as findable.
bool findable(const Json& user) { return user.value("searchable", true); }

Json page(const std::vector<Json>& all, int pageSize, int pageNo) {
  if (pageSize <= 0) pageSize = 20;
  if (pageNo <= 0) pageNo = 1;
  Json list = Json::array();
  // Size 20, page 3 starts at record 40 and holds records 40 to 59. A page past the end has an
  // empty list while totalSize still counts all.
  size_t start = static_cast<size_t>(pageNo - 1) * static_cast<size_t>(pageSize);
  for (size_t i = start; i < all.size() && i < start + static_cast<size_t>(pageSize); ++i) list.push_back(all[i]);
  return {{"pageModel",
           {{"pageNo", pageNo},
            {"totalSize", static_cast<int>(all.size())},
            {"pageSize", pageSize},
            {"startNum", static_cast<int>(start)}}},
          {"list", std::move(list)}};
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  // The loop runs up to size() inclusive so the text after the last separator is taken, and skips
  // empty pieces: ";;a" gives only "a".
  while (from <= text.size()) {
    size_t to = text.find(separator, from);
    if (to == std::string::npos) to = text.size();
    if (to > from) parts.push_back(text.substr(from, to - from));
    from = to + 1;
  }
  return parts;
}

std::optional<std::vector<std::string>> idList(const std::string& text, size_t most) {
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (auto& id : split(text, ';')) {
    // A repeat is skipped before the count is checked, so with `most` 2, "a;a;b" gives "a", "b";
    // only a third distinct id refuses.
    if (!seen.insert(id).second) continue;
    if (ids.size() == most) return std::nullopt;
    ids.push_back(std::move(id));
  }
  return ids;
}

ApiReply refuse(const std::string& code, const std::string& msg) { return ApiReply::envelope(code, msg, nullptr); }
ApiReply ok(const std::string& msg) { return ApiReply::envelope("SUCCESS", msg, nullptr); }

}  // namespace demo
