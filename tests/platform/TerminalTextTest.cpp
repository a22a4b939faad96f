// Text from outside as the terminal is given it: every control written out, the lines of a layout kept, any other
// text as it is.

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/TerminalText.h"
#include "platform/ui/Object.h"

namespace {

using plat::LineFeeds;
using plat::terminalText;

TEST(TerminalText, WritesOutEveryControlAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string oneLine;  // LineFeeds::Escape
    std::string layout;   // LineFeeds::Keep
  } cases[] = {
      {"林晓", "林晓", "林晓"},
      {"plain ASCII ~!", "plain ASCII ~!", "plain ASCII ~!"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd", "a\nb\\tc\\rd"},
      {std::string("nul\0end", 7), "nul\\x00end", "nul\\x00end"},
      {"del\x7f", "del\\x7f", "del\\x7f"},
      {"back\bspace\x0b\x0c\x1f", "back\\x08space\\x0b\\x0c\\x1f", "back\\x08space\\x0b\\x0c\\x1f"},
      // C1 controls as characters (CSI is U+009B), and as single bytes that are no UTF-8.
      {"csi\xc2\x9b"
       "31m\xc2\x85",
       "csi\\u009b31m\\u0085", "csi\\u009b31m\\u0085"},
      {"raw\x9b"
       "31m",
       "raw\\x9b31m", "raw\\x9b31m"},
      // The first printable characters past the controls stay: U+00A0 and é.
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
      // Broken or overlong sequences are bytes, each written out; what follows them is read afresh.
      {"\xe6\x9e", "\\xe6\\x9e", "\\xe6\\x9e"},
      {"\xc0\x9b", "\\xc0\\x9b", "\\xc0\\x9b"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
      {"\xe6\x9e\x97\xf0\x9f\x98\x80", "\xe6\x9e\x97\xf0\x9f\x98\x80", "\xe6\x9e\x97\xf0\x9f\x98\x80"},
      {"\\x1b typed", "\\x1b typed", "\\x1b typed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oneLine);
    EXPECT_EQ(terminalText(c.text), c.oneLine);
    EXPECT_EQ(terminalText(c.text, LineFeeds::Keep), c.layout);
  }
}

// A screen's quoted text keeps to its line and holds no control, whatever the view's text holds.
TEST(TerminalText, QuotedScreenTextHoldsNoControl) {
  EXPECT_EQ(plat::quoteText("周\"毅\\\n\x1b[8m\x07"), "\"周\\\"毅\\\\\\n\\x1b[8m\\x07\"");
  for (int c = 0; c < 0x100; ++c) {
    const std::string quoted = plat::quoteText(std::string("a") + static_cast<char>(c) + "b");
    for (unsigned char byte : quoted) {
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7f && byte < 0x80) << "byte " << c << " gives " << quoted;
    }
  }
}

}  // namespace
