#pragma once
// What every part of the demo server reads from a call and answers with: parameters as text, the wire clock,
// refusals and bare successes.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ApiServer.h"

namespace demo {

// The parameter as text: a text as it is, a number or a truth value as its JSON text; "" when it is missing, null, an
// object or a list, so that nothing a caller nests is ever written out or stored as if it were text.
std::string text(const nlohmann::json& params, const char* key);
// The parameter as a whole number, or the fallback.
int number(const nlohmann::json& params, const char* key, int fallback);
// The leading whole number of a text, read as the client reads a number it takes as a whole: leading blanks, an
// optional sign, then digits up to the first other character ("1.5" is 1, "600x" is 600); 0 without digits; a
// number beyond int's range is its nearest end.
int leadingWholeNumber(const std::string& text);
// Whole metres between two positions as the wire writes them ("39.9087", "116.3975"), as the wire writes a distance;
// "" when either is unknown or no position.
std::string metresBetween(const std::string& lat1, const std::string& lon1, const std::string& lat2,
                          const std::string& lon2);
// An amount of money in fen, the hundredth of a yuan. The demo keeps, adds and compares every sum in whole fen, so
// that no run of top-ups, withdrawals, fees and bids drifts from the two-decimal yuan the wire shows.
using Fen = long long;
// A text of yuan as fen, rounded to the fen: nothing for text that is no finite number or lies outside what an
// account can hold (negative, or above a hundred million), so that no call stores NaN or an endless sum.
std::optional<Fen> yuanToFen(const std::string& text);
// The parameter as an amount of yuan, in fen, as yuanToFen reads it.
std::optional<Fen> money(const nlohmann::json& params, const char* key);
// The amount as the wire writes yuan ("%.2f"): "1280.50", "-9.50".
std::string yuanText(Fen amount);
// The amount as a wire number of yuan: the double nearest to its two-decimal sum, written as that sum.
double yuanNumber(Fen amount);
// A wire number of yuan that holds a whole number of fen, as fen.
Fen fenOf(double yuan);
// The server's clock: the wall clock, moved by shiftClock. Seconds since the epoch.
long long clockSeconds();
// Moves the server's clock of every demo server in the process `seconds` ahead of the wall clock (0 puts it back), so
// that a test or a benchmark lets hours pass at once, for every record and upload alike. Any thread.
void shiftClock(long long seconds);
// The server's clock moved ahead while a test or a benchmark lets time pass (shiftClock), and put back when it goes.
class ShiftedClock {
 public:
  ShiftedClock() = default;
  ShiftedClock(const ShiftedClock&) = delete;
  ShiftedClock& operator=(const ShiftedClock&) = delete;
  ~ShiftedClock() { shiftClock(0); }
  void pass(long long seconds) { shiftClock(shift_ += seconds); }

 private:
  long long shift_ = 0;
};
// The server's clock as a wire time, "yyyy-MM-dd HH:mm:ss".
std::string now();
// The server's clock moved by `seconds` (back when negative), as a wire time.
std::string nowPlus(long long seconds);
// Whole seconds from the server's clock to the wire time (negative once it is past); nothing when it is no wire time.
std::optional<long long> secondsUntil(const std::string& wireTime);
// Whether the text is a wire time exactly as the wire writes one: "yyyy-MM-dd HH:mm:ss", a day the calendar has.
bool isWireTime(const std::string& text);
// Whether the record's member is the text, read in place.
bool textIs(const nlohmann::json& record, const char* key, const std::string& value);
// True when the needle is empty or found in the haystack: the keyword filters of the lists.
bool contains(const std::string& haystack, const std::string& needle);
// Whether the people searches and suggestions may show the user: all but those who chose not to be found.
bool findable(const nlohmann::json& user);
// One page of the records: {"pageModel", "list"}; pages count from 1, a size of 0 or less is 20.
nlohmann::json page(const std::vector<nlohmann::json>& all, int pageSize, int pageNo);
// The non-empty parts of the text between separators ("a;b;" gives "a", "b").
std::vector<std::string> split(const std::string& text, char separator);
// The ids a call names joined by ";", each once, in the order first named ("a;b;a" gives "a", "b"); nothing when it
// names more than `most` different ones, so that no call costs the world more than its page can ask of it.
std::optional<std::vector<std::string>> idList(const std::string& text, size_t most);
// A refusal: its code for the client's lookup, its message as the service words it for the pages that show it.
ApiReply refuse(const std::string& code, const std::string& msg);
// A success without a result; its message is what a page shows after the action.
ApiReply ok(const std::string& msg = "操作成功");

}  // namespace demo
