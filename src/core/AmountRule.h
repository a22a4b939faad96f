#pragma once
// The one rule for an amount of money a user types (a top-up, a withdrawal, a bid): the whole text is a plain
// decimal of yuan, ASCII digits with at most two places after one ".", no sign, exponent, grouping or blank, and
// above zero. Amounts are kept in fen (hundredths of a yuan), so what is checked is what is sent. Values only; any
// thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::amount {

// Fen: hundredths of a yuan.
using Fen = int64_t;

// The most digits before the "." that a plain decimal may have: far above any amount a page takes, far below
// what a Fen holds.
inline constexpr size_t kMaxWholeDigits = 12;

// The value of a plain decimal with any number of places, rounded half up to fen; nothing for any other text. The
// live rules of the amount fields use it to tell an amount from other text while the user types.
std::optional<Fen> plainValue(std::string_view text);

// Whether the text has more than two places after its ".".
bool hasMoreThanTwoPlaces(std::string_view text);

// The text an amount field shows once the user has typed more than two places into a plain decimal: the amount
// rounded half up to two places ("12.345" becomes "12.35"); nothing for any other text, which stays as typed.
std::optional<std::string> roundedToTwoPlaces(std::string_view text);

// Whether the text is a plain decimal, of any length, whose value is above `limit`: a field that takes at most
// `limit` says so rather than that the text is no amount.
bool isAbove(std::string_view text, Fen limit);

// The amount of a text that passes the whole rule, or the strings key of the message that refuses it:
// "tips_empty_input_money" for an empty text or one that is 0, "tips_input_money_invalid" for any other text.
struct Checked {
  std::optional<Fen> fen;
  const char* refusal = nullptr;
};
Checked check(std::string_view text);
// The same for a field that takes at most `limit`: a plain decimal above it, of any length, is refused with
// `aboveLimit` first.
Checked check(std::string_view text, Fen limit, const char* aboveLimit);

// An amount the server sent as a number of yuan, to the nearest fen: its double is a hair off the decimal it stands
// for (1269.38 may arrive as 1269.3799999999999), so its fen are what an amount typed with the same digits has.
// Nothing for a number no Fen holds.
std::optional<Fen> nearestFen(double yuan);

double yuan(Fen fen);
// "%.2f" of the amount, exactly.
std::string twoPlaces(Fen fen);
// The amount as a page shows it in a text: whole yuan without places ("300"), any other amount with both places
// ("300.50"), so that what a dialog shows is to the fen what is sent.
std::string shownYuan(Fen fen);

}  // namespace core::amount
