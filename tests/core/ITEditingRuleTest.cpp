#include <gtest/gtest.h>

#include "core/ITEditingRule.h"

TEST(ITEditingRule, CutsAtTheLimitWithoutSplittingACharacter) {
  struct Case {
    const char* text;
    int limit;
    const char* expected;
  };
  const Case cases[] = {
      {"13800138000123", 11, "13800138000"},
      {"13800138000", 11, "13800138000"},  // exactly the limit: unchanged
      {"1380013800", 11, "1380013800"},
      {"abcdefghij😀", 11, "abcdefghij"},  // the surrogate pair would end at unit 12
      {"abcdefghi😀x", 11, "abcdefghi😀"},
      {"abcdefgh🇨🇳x", 11, "abcdefgh"},  // a flag is four units: left out whole
      {"中文也是一个单位一个字符啊", 11, "中文也是一个单位一个字"},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ITEditingRule::limited(c.text, c.limit), c.expected) << c.text;
}

TEST(ITEditingRule, FilterRemovesTwoUnitSequencesOnly) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"ab😀cd", "abcd"},         // outside the Basic Multilingual Plane
      {"a\u2764\uFE0Fb", "ab"},  // a symbol with a variation selector
      {"a1\u20E3b", "ab"},       // a digit with the enclosing keycap
      {"🇨🇳", "🇨🇳"},              // a flag is four units and stays
      {"a\u263Ab", "a\u263Ab"},  // an emoji of the Basic Multilingual Plane stays
      {"😀x😀y😁", "xy"},           // every occurrence goes
      {"普通文字", "普通文字"},
  };
  for (const auto& c : cases) EXPECT_EQ(ITEditingRule::withoutEmoji(c.text), c.expected) << c.text;
}
