#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ITEditingRule.h"
#include "platform/foundation/ComposedCharacters.h"

namespace {

// The rule as a user typing meets it: one composed character per change, each appended to what the rule left.
std::string typed(const std::string& text, int limit) {
  ITEditingRule::TypingState state;
  std::string field;
  for (const auto& character : plat::composedCharacterSequences(text)) {
    field = ITEditingRule::afterChange(field + character, limit, state);
  }
  return field;
}

}  // namespace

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
      {"abcdefgh🇨🇳x", 11, "abcdefgh"},          // a flag is four units: left out whole
      {"abcdefghije\u0301", 11, "abcdefghij"},  // a letter with its combining mark is left out whole
      {"中文也是一个单位一个字符啊", 11, "中文也是一个单位一个字"},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ITEditingRule::limited(c.text, c.limit), c.expected) << c.text;
}

TEST(ITEditingRule, FilterRemovesEmojiAndNeverLetters) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      // emoji, by their properties
      {"ab😀cd", "abcd"},                   // outside the Basic Multilingual Plane
      {"a\u2764\uFE0Fb", "ab"},            // a symbol with the emoji variation selector
      {"a\u263Ab", "ab"},                  // a pictograph of the Basic Multilingual Plane
      {"a\u231Ab", "ab"},                  // one with emoji presentation of its own
      {"a1\u20E3b", "ab"},                 // keycap without a selector
      {"a#\uFE0F\u20E3b", "ab"},           // keycap with one
      {"x🇨🇳y", "xy"},                      // a regional-indicator flag
      {"x👍🏽y", "xy"},                // a modifier
      {"x🏽y", "xy"},                    // a modifier alone
      {"x👩\u200D💻y", "xy"},                // a joined sequence
      {"x👨\u200D👩\u200D👧\u200D👦y", "xy"},  // a long joined sequence
      {"x🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007Fy", "xy"},  // a tag flag
      {"😀x😀y😁", "xy"},
      // letters and marks stay
      {"Jose\u0301", "Jose\u0301"},                              // an accented letter written with a combining mark
      {"José", "José"},                                          // the same precomposed
      {"\u05E9\u05C1\u05B8\u05DC", "\u05E9\u05C1\u05B8\u05DC"},  // Hebrew with points
      {"\u0643\u064E\u062A\u064E\u0628\u064E", "\u0643\u064E\u062A\u064E\u0628\u064E"},  // Arabic with vowels
      {"𠀀𪚥𡈼", "𠀀𪚥𡈼"},                    // ideographs outside the Basic Multilingual Plane
      {"𝐀𝑎", "𝐀𝑎"},                            // mathematical letters outside it too
      {"普通文字 123 #*", "普通文字 123 #*"},  // digits and # stay unless made keycaps
      {"a\uFE0Fb", "a\uFE0Fb"},                // the selector after a letter makes no emoji
  };
  for (const auto& c : cases) EXPECT_EQ(ITEditingRule::withoutEmoji(c.text), c.expected) << c.text;
}

TEST(ITEditingRule, TypedTextStaysAStartOfWhatWasTyped) {
  struct Case {
    const char* typed;
    int limit;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdefghij😀k", 11, "abcdefghijk"},       // the emoji goes and takes no room: k fits
      {"abcdefghije\u0301k", 11, "abcdefghij"},  // the accented letter does not fit: nor does what follows
      {"abcdefghij𠀀k", 11, "abcdefghij"},
      {"𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀", 11, "𠀀𠀀𠀀𠀀𠀀"},  // ideographs of two units never empty the field
      {"🇨🇳𠀀𠀀𠀀𠀀𠀀𠀀", 11, "𠀀𠀀𠀀𠀀𠀀"},    // an emoji takes no room
      {"Jose\u0301 Garci\u0301a", 30, "Jose\u0301 Garci\u0301a"},
      {"12345678901234", 11, "12345678901"},
  };
  for (const auto& c : cases) EXPECT_EQ(typed(c.typed, c.limit), c.expected) << c.typed;
}

TEST(ITEditingRule, ARefusalEndsWithADeletionOrALargerLimit) {
  ITEditingRule::TypingState state;
  EXPECT_EQ(ITEditingRule::afterChange("abcde\u0301", 5, state), "abcd");  // the accented e would end at unit 6
  EXPECT_EQ(ITEditingRule::afterChange("abcdf", 5, state), "abcd");        // f would fit, but came after it
  EXPECT_EQ(ITEditingRule::afterChange("abcdf", 5, state), "abcd");        // the rule run twice for one change
  EXPECT_EQ(ITEditingRule::afterChange("abc", 5, state), "abc");           // deleted: typing goes on
  EXPECT_EQ(ITEditingRule::afterChange("abcx", 5, state), "abcx");
  EXPECT_EQ(ITEditingRule::afterChange("abcxy", 5, state), "abcxy");
  EXPECT_EQ(ITEditingRule::afterChange("abcxyz", 5, state), "abcxy");
  EXPECT_EQ(ITEditingRule::afterChange("abcxyz", 6, state), "abcxyz");  // a larger limit takes the next one
}
