#include <gtest/gtest.h>

#include "core/AmountRule.h"

namespace amount = core::amount;

TEST(AmountRule, OnlyAPlainDecimalAboveZeroPasses) {
  struct Case {
    const char* text;
    std::optional<amount::Fen> fen;  // nothing: refused
    const char* refusal;
  };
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
  const Case cases[] = {{"12.345", 1235}, {"12.344", 1234},      {"9999.999", 1000000}, {"0.004", 0},
                        {"0.005", 1},     {"1E2", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(amount::plainValue(c.text), c.fen) << c.text;
}

TEST(AmountRule, TwoPlacesWritesTheExactAmount) {
  EXPECT_EQ(amount::twoPlaces(5000), "50.00");
  EXPECT_EQ(amount::twoPlaces(5), "0.05");
  EXPECT_EQ(amount::twoPlaces(123456789012345), "1234567890123.45");
  EXPECT_DOUBLE_EQ(amount::yuan(1235), 12.35);
}
