/*
 * Checks core::amount, which turns typed yuan text into integer fen, one hundredth of a yuan, and
 * turns fen back into text. check accepts plain decimals with at most two places and returns
 * either a fen value or a refusal key; given a limit, it names the limit's key first for an amount
 * above it. plainValue and roundedToTwoPlaces accept more places and round half up. isAbove
 * compares decimal text of any length against a fen limit by exact value. nearestFen maps a double
 * to the closest fen within a range, and twoPlaces and yuan convert fen back to text and to a
 * double.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/AmountRule.h"

namespace amount = core::amount;

TEST(AmountRule, OnlyAPlainDecimalAboveZeroPasses) {
  struct Case {
    const char* text;
    std::optional<amount::Fen> fen;  // nothing: refused
    const char* refusal;
  };
  // A trailing point ("12.") passes but a leading one (".5") is refused, and leading zeros ("007")
  // pass. Empty, "0" and "0.00" share the empty-money key, so a zero amount counts as no amount at
  // all.
  const Case cases[] = {
      {"50", 5000, nullptr},
      {"50.5", 5050, nullptr},
      {"50.05", 5005, nullptr},
      {"0.01", 1, nullptr},
      {"007", 700, nullptr},
      {"12.", 1200, nullptr},
      {"2000", 200000, nullptr},
      {"", std::nullopt, "tips_empty_input_money"},
      {"0", std::nullopt, "tips_empty_input_money"},
      {"0.00", std::nullopt, "tips_empty_input_money"},
      {"1 000.00", std::nullopt, "tips_input_money_invalid"},  // grouping with a blank
      {"1,000.00", std::nullopt, "tips_input_money_invalid"},
      {" 12", std::nullopt, "tips_input_money_invalid"},
      {"12 ", std::nullopt, "tips_input_money_invalid"},
      {"1E2", std::nullopt, "tips_input_money_invalid"},
      {"1e-5", std::nullopt, "tips_input_money_invalid"},
      {"1/2", std::nullopt, "tips_input_money_invalid"},
      {"+5", std::nullopt, "tips_input_money_invalid"},
      {"-5", std::nullopt, "tips_input_money_invalid"},
      {".5", std::nullopt, "tips_input_money_invalid"},
      {"1.2.3", std::nullopt, "tips_input_money_invalid"},
      {"12.345", std::nullopt, "tips_input_money_invalid"},  // more than two places
      {"0x10", std::nullopt, "tips_input_money_invalid"},
      {"inf", std::nullopt, "tips_input_money_invalid"},
      {"nan", std::nullopt, "tips_input_money_invalid"},
      {"１２", std::nullopt, "tips_input_money_invalid"},  // full-width digits
      {"٣", std::nullopt, "tips_input_money_invalid"},     // Arabic-Indic digit
      {"5\n", std::nullopt, "tips_input_money_invalid"},
      {"9999999999999", std::nullopt, "tips_input_money_invalid"},  // more whole digits than any amount has
  };
  for (const auto& c : cases) {
    auto checked = amount::check(c.text);
    EXPECT_EQ(checked.fen, c.fen) << c.text;
    EXPECT_STREQ(checked.refusal, c.refusal) << c.text;
  }
}

TEST(AmountRule, ThePlainValueRoundsHalfUpToFen) {
  struct Case {
    const char* text;
    std::optional<amount::Fen> fen;
  };
  // Half up at the third place: 12.345 gives 1235 and 0.005 gives 1, while 0.004 gives 0. 9999.999
  // carries to 1000000 fen. Exponent forms and empty text give nothing.
  const Case cases[] = {{"12.345", 1235}, {"12.344", 1234},      {"9999.999", 1000000}, {"0.004", 0},
                        {"0.005", 1},     {"1E2", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(amount::plainValue(c.text), c.fen) << c.text;
}

TEST(AmountRule, TwoPlacesWritesTheExactAmount) {
  EXPECT_EQ(amount::twoPlaces(5000), "50.00");
  EXPECT_EQ(amount::twoPlaces(5), "0.05");
  // Even a 15-digit fen count comes back with every digit: 123456789012345 becomes
  // "1234567890123.45".
  EXPECT_EQ(amount::twoPlaces(123456789012345), "1234567890123.45");
  EXPECT_DOUBLE_EQ(amount::yuan(1235), 12.35);
}

// A balance the server sent as a double has the fen of the decimal it stands for, on either side of it.
TEST(AmountRule, AnAmountOfYuanAsADoubleIsItsNearestFen) {
  struct Case {
    double yuan;
    std::optional<amount::Fen> fen;
  };
  // 1269.38 has no exact binary form and 1.1 + 2.2 evaluates to 3.3000000000000003, yet both land
  // on the fen of the decimal meant: 126938 and 330. Negative values keep their sign (-3.5 gives
  // -350). ±1e17, infinity and NaN give nothing.
  const Case cases[] = {{1269.38, 126938},
                        {1269.3799999999999, 126938},
                        {1.1 + 2.2, 330},
                        {0.1 + 0.2, 30},
                        {100, 10000},
                        {0, 0},
                        {0.004, 0},
                        {0.005, 1},
                        {-3.5, -350},
                        {1e17, std::nullopt},
                        {-1e17, std::nullopt},
                        {std::numeric_limits<double>::infinity(), std::nullopt},
                        {std::numeric_limits<double>::quiet_NaN(), std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(amount::nearestFen(c.yuan), c.fen) << c.yuan;
}

TEST(AmountRule, MoreThanTwoPlacesOfAPlainDecimalRoundToTwo) {
  struct Case {
    const char* typed;
    std::optional<std::string> shown;  // nothing: left as typed
  };
  // Text with two or fewer places, or that is not a plain decimal, gives nothing and stays as
  // typed. 9999.999 carries to "10000.00", and 0.001 becomes "0.00" rather than being refused.
  const Case cases[] = {{"12.345", "12.35"},         {"12.344", "12.34"},    {"9999.999", "10000.00"},
                        {"0.001", "0.00"},           {"12.3", std::nullopt}, {"12.30", std::nullopt},
                        {"12", std::nullopt},        {"1e-5", std::nullopt}, {"1.2.345", std::nullopt},
                        {"１.２３４", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(amount::roundedToTwoPlaces(c.typed), c.shown) << c.typed;
}

TEST(AmountRule, APlainDecimalOfAnyLengthIsAboveALimitByItsExactValue) {
  constexpr amount::Fen kLimit = 200000;  // 2000 yuan
  struct Case {
    const char* text;
    bool above;
  };
  // "2000.001" is above the limit even though it rounds to exactly 200000 fen, and the 22-digit
  // value is compared exactly. Text that is not a plain decimal ("2,001", "1e9", "-99999", "",
  // ".5") is never above, which leaves its refusal to check.
  const Case cases[] = {{"2000", false},
                        {"2000.00", false},
                        {"2000.001", true},
                        {"2000.01", true},
                        {"1999.999", false},
                        {"99999999", true},
                        {"9999999999999999999999", true},
                        {"0002000", false},
                        {"2001", true},
                        {"2,001", false},
                        {"1e9", false},
                        {"-99999", false},
                        {"", false},
                        {".5", false}};
  for (const auto& c : cases) EXPECT_EQ(amount::isAbove(c.text, kLimit), c.above) << c.text;
}

TEST(AmountRule, AFieldWithALimitSaysTheLimitFirstForAPlainAmountAboveIt) {
  constexpr const char* kOver = "over";
  struct Case {
    const char* text;
    std::optional<amount::Fen> fen;
    const char* refusal;
  };
  // Past the limit, the caller's key wins even for a 14-digit amount that would otherwise be
  // refused for its length. An amount exactly at the limit passes, and the other refusals keep
  // their own keys.
  const Case cases[] = {{"99999999", std::nullopt, kOver},
                        {"99999999999999", std::nullopt, kOver},  // more whole digits than any amount has
                        {"2000.5", std::nullopt, kOver},
                        {"2000", 200000, nullptr},
                        {"1,000", std::nullopt, "tips_input_money_invalid"},
                        {"0", std::nullopt, "tips_empty_input_money"}};
  for (const auto& c : cases) {
    auto checked = amount::check(c.text, 200000, kOver);
    EXPECT_EQ(checked.fen, c.fen) << c.text;
    EXPECT_STREQ(checked.refusal, c.refusal) << c.text;
  }
}
