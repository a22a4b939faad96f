// The one rule every page applies to a text read from a QR code before using it.

#include <gtest/gtest.h>

#include "core/ScannedCode.h"

namespace {

TEST(ScannedCode, IsTrimmedAndRefusedWhenBlankControlledOrTooLong) {
  struct Case {
    std::string text;
    std::optional<std::string> expected;
  };
  const std::string chinese128 = [] {
    std::string s;
    for (int i = 0; i < 128; ++i) s += "码";
    return s;
  }();
  const Case cases[] = {
      {"m-2001", "m-2001"},
      {" \t m-2001 \r\n", "m-2001"},
      {"a b", "a b"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"m-1\nx", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
      {"a\x7f", std::nullopt},
      {std::string(128, 'x'), std::string(128, 'x')},
      {std::string(129, 'x'), std::nullopt},
      {chinese128, chinese128},
      {chinese128 + "码", std::nullopt},
      {"{\"x\":\"';drop\"}", "{\"x\":\"';drop\"}"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::scannedCode(c.text), c.expected) << c.text;
}

}  // namespace
