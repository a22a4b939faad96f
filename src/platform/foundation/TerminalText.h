#pragma once
// Text from outside (a user's name, a message, a server's reply) as the terminal is given it: every character a
// terminal would act on instead of showing (C0 controls, DEL, C1 controls) written out visibly, so that no text moves
// the cursor, retitles the window or hides a line. Any thread.

#include <string>
#include <string_view>

namespace plat {

enum class LineFeeds {
  Escape,  // one line: a line feed inside the text reads "\n"
  Keep,    // text whose lines are its own layout (the screen, a listing)
};

// A line feed, a tab and a carriage return read "\n", "\t" and "\r"; the other C0 controls and DEL "\xNN" (ESC is
// "\x1b"); a C1 control (U+0080 to U+009F) "\u00NN"; a byte that belongs to no UTF-8 character "\xNN", as a terminal
// that reads single bytes would take 0x9b for a control. Everything else, Chinese included, stays as it is.
std::string terminalText(std::string_view text, LineFeeds lineFeeds = LineFeeds::Escape);

}  // namespace plat
