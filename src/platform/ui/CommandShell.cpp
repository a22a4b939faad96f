/*
 * Reads command lines, splits them into words or keeps the rest of the line whole, per command,
 * and hands them to registered handlers that act through the driver. run settles the driver before
 * and after each command. It then prints queued notes and the toasts that came and went, and the
 * screen unless the result says not to. echo rebuilds a line for a script's output, masking secret
 * arguments and text typed into a secure field.
 */
#include "platform/ui/CommandShell.h"

#include <cctype>
#include <cstdlib>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/TerminalText.h"
#include "platform/foundation/TextValue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"

namespace plat {

namespace {

// Accepts digits with an optional leading minus (only when more follows) and, when fractions are
// allowed, one dot: "-3.5" passes, "3.5.1" fails at its second dot, and "-" alone fails as a
// non-digit.
bool isNumber(const std::string& s, bool allowFraction) {
  if (s.empty()) return false;
  bool dot = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '-' && i == 0 && s.size() > 1) continue;
    if (c == '.' && allowFraction && !dot) {
      dot = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Joins the words from index from on with single blanks, and gives an empty string for a start
// past the end.
std::string join(const std::vector<std::string>& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

// Strips blanks, tabs, carriage returns and line feeds from both ends; a line of them alone
// becomes empty.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The line after its first word, as typed.
std::string restOfLine(const std::string& line) {
  // Trimmed first, so '  push  {"a": 1} ' gives '{"a": 1}' with its inner blanks and quotes as
  // typed; a one-word line gives an empty string.
  std::string t = trim(line);
  size_t end = t.find_first_of(" \t");
  return end == std::string::npos ? "" : trim(t.substr(end));
}

// An argument repeated back, cut where it would flood the output (on a character boundary).
std::string cut(const std::string& s) {
  constexpr size_t kLimit = 200;
  if (s.size() <= kLimit) return s;
  // Steps back past UTF-8 continuation bytes (10xxxxxx) so the cut lands at the start of a
  // character, never inside one; the result is at most 200 bytes plus the ellipsis.
  size_t end = kLimit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end) + "…";
}

// What the shell prints of the app: its lines as they are laid out, any control inside them written out, so that
// no text of another user's (a name, a message) reaches the terminal as a command to it.
std::string shown(const std::string& text) { return terminalText(text, LineFeeds::Keep); }

constexpr const char* kPushUsage =
    R"(usage: push JSON, one object: push {"aps": {"alert": "TEXT", "badge": 1}, "toId": "USER-ID"})";

}  // namespace

CommandShell::CommandShell(Driver& driver) : driver_(driver) { addBuiltins(); }

// Example: type pw "a b" gives type, pw and a b. A quote opens a quoted part only at the start of
// a word, text after the closing quote joins the same word ("a b"c gives a bc), "" gives an empty
// word, and an unclosed quote runs to the end of the line.
std::vector<std::string> CommandShell::split(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (c == '"' && !inWord) {
      quoted = true;
      inWord = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

void CommandShell::addCommand(const std::string& name, const std::string& usage, const std::string& help,
                              Handler handler) {
  addCommand(name, usage, help, std::move(handler), Form{});
}

void CommandShell::addCommand(const std::string& name, const std::string& usage, const std::string& help,
                              Handler handler, Form form) {
  // order_ records a name only on its first registration, so replacing a command keeps its place
  // in help.
  if (!commands_.count(name)) order_.push_back(name);
  commands_[name] = Command{usage, help, std::move(handler), std::move(form)};
}

void CommandShell::note(std::string line) {
  // The lock lets any thread queue a note while run prints them on the main thread.
  std::lock_guard lock(notesMutex_);
  notes_.push_back(std::move(line));
}

void CommandShell::printGoneToasts(std::ostream& out) {
  // Every toast removed since toastMark_ is printed; run moves the mark on after each screen so
  // none is reported twice.
  for (const auto& line : driver_.toastsGoneSince(toastMark_)) out << shown(line) << " (gone)\n";
}

void CommandShell::printNotes(std::ostream& out) {
  std::vector<std::string> notes;
  {
    std::lock_guard lock(notesMutex_);
    // Swapping under the lock empties the queue at once, so printing runs unlocked and notes added
    // meanwhile wait for the next call.
    notes.swap(notes_);
  }
  // A note is one line, whatever the text it tells of holds.
  for (const auto& n : notes) out << terminalText(n) << "\n";
}

std::string CommandShell::echo(const std::string& line) const {
  // Words come from split, so quoting is lost in the echo: type f "a b" echoes as type f a b.
  auto words = split(line);
  if (words.empty()) return trim(line);
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return cut(trim(line));
  if (it->second.form.arguments == Arguments::RestOfLine) {
    std::string rest = restOfLine(line);
    std::string out = words[0];
    if (!rest.empty()) out.append(" ").append(cut(rest));
    return out;
  }
  std::string out = words[0];
  auto field = fieldWords_.find(words[0]);
  // The field's index counts arguments from 0 while words[0] is the command's name, hence the + 1:
  // for type pw hunter2, fieldAt is 1 and names pw; with no field argument it lies past the end.
  const size_t fieldAt = field == fieldWords_.end() ? words.size() : field->second + 1;
  // Found as typing finds it: a hidden field that holds the keyboard (a code entry behind its boxes) takes text too.
  const View* typedInto = fieldAt < words.size() ? driver_.find(words[fieldAt]) : nullptr;
  if (!typedInto && fieldAt < words.size()) typedInto = driver_.findAny(words[fieldAt]);
  const TextField* named = dynamic_cast<const TextField*>(typedInto);
  const bool secureText = named && (named->isSecureTextEntry() || named->isSensitive());
  for (size_t i = 1; i < words.size(); ++i) {
    // secretWords also counts from the first argument, hence i - 1; for a secure pw, type pw
    // hunter2 echoes as type pw ********, and each unmasked word is cut on its own.
    bool secret = it->second.form.secretWords.count(i - 1) > 0 || (secureText && i > fieldAt);
    // Appended in place: GCC 12 warns of an overflow it imagines in the insert of `" " + std::string&&`.
    out += ' ';
    out += secret ? std::string("********") : cut(words[i]);
  }
  return out;
}

CommandShell::Result CommandShell::fromDriver(bool ok) const {
  // A driver failure carries the driver's last error and does not print the screen.
  return ok ? Result{} : Result{false, false, false, driver_.lastError()};
}

std::string CommandShell::help() const {
  std::string out = "commands:\n";
  for (const auto& name : order_) {
    const auto& c = commands_.at(name);
    std::string usage = c.usage;
    // Usages are padded to 28 columns so the help texts line up; a longer usage just pushes its
    // text right.
    if (usage.size() < 28) usage.resize(28, ' ');
    out += "  " + usage + " " + c.help + "\n";
  }
  return out;
}

CommandShell::Result CommandShell::execute(const std::string& line) {
  auto words = split(line);
  if (words.empty()) return Result{true, false, false, ""};
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return failure("unknown command \"" + cut(words[0]) + "\" (try help)");
  std::vector<std::string> args(words.begin() + 1, words.end());
  if (it->second.form.arguments == Arguments::RestOfLine) {
    std::string rest = restOfLine(line);
    // A rest-of-line command gets either no argument or a single one, never the split words.
    args = rest.empty() ? std::vector<std::string>{} : std::vector<std::string>{rest};
  }
  return it->second.handler(args);
}

int CommandShell::run(std::istream& in, std::ostream& out, bool script) {
  // The first screen is printed only once the main loop has settled, after any notes raised while
  // starting.
  driver_.settle();
  printNotes(out);
  out << shown(driver_.screenText()) << std::flush;
  toastMark_ = driver_.toastMark();
  // exchange clears the work first, so it runs at most once even if run is called again.
  if (auto work = std::exchange(afterFirstScreen_, nullptr); work && !work()) return 1;
  std::string line;
  for (;;) {
    if (!script) out << "> " << std::flush;
    if (!std::getline(in, line)) break;
    line = trim(line);
    // Blank lines and lines starting with # are skipped without an echo, so scripts may carry
    // comments.
    if (line.empty() || line[0] == '#') continue;
    // Out before the command runs, so that a long one (a wait) shows what it is doing.
    if (script) out << "> " << terminalText(echo(line)) << "\n" << std::flush;
    // What happened while the user was typing (timers, replies) comes first.
    driver_.settle();
    // An end from outside breaks before or right after the command, so the run returns 0 without
    // printing more.
    if (ended()) break;
    Result r = execute(line);
    if (ended()) break;
    // The next command and the screen see where the command led, not a page on its way.
    driver_.settle();
    printNotes(out);
    printGoneToasts(out);
    toastMark_ = driver_.toastMark();
    // Notes and gone toasts are printed before the error, so a failing script still shows what led
    // up to it.
    if (!r.ok) {
      out << "error: " << shown(r.message) << "\n" << std::flush;
      if (script) return 1;
      continue;
    }
    if (!r.message.empty()) out << shown(r.message) << (r.message.back() == '\n' ? "" : "\n");
    if (r.quit) break;
    if (r.showsScreen) out << shown(driver_.screenText());
    out << std::flush;
  }
  return 0;
}

void CommandShell::addBuiltins() {
  addCommand("tap", "tap TARGET", "tap the view with that identifier, else with that text", [this](const auto& a) {
    // All arguments are joined, so tap Sign in reaches a view with that text without quotes.
    if (a.empty()) return failure("usage: tap TARGET");
    return fromDriver(driver_.tap(join(a, 0)));
  });
  // Unquoted words are typed joined by one blank, so a text of blanks alone, or one whose blanks matter, is quoted.
  addCommand("type", "type FIELD TEXT", "type the text into the field (\"TEXT\" keeps its blanks)",
             [this](const auto& a) {
               if (a.size() < 2) return failure("usage: type FIELD TEXT (quote a text of blanks: type FIELD \"  \")");
               return fromDriver(driver_.type(a[0], join(a, 1)));
             });
  // Marks argument 0 of type as its field, so echo masks the text after a secure field.
  fieldWords_["type"] = 0;
  addCommand("clear", "clear FIELD", "clear the field, as its clear button does", [this](const auto& a) {
    if (a.size() != 1) return failure("usage: clear FIELD");
    return fromDriver(driver_.clear(a[0]));
  });
  addCommand("backspace", "backspace FIELD [N]", "press the delete key N times (default once)", [this](const auto& a) {
    // N must be plain digits, at most four and not negative, so 1 to 9999; "0" passes these checks
    // and is refused by the n < 1 test below.
    if (a.empty() || a.size() > 2 || (a.size() == 2 && (!isNumber(a[1], false) || a[1].size() > 4 || a[1][0] == '-')))
      return failure("usage: backspace FIELD [N] (N from 1 to 9999)");
    const int n = a.size() == 2 ? textWholeNumber<int>(a[1]).value_or(0) : 1;
    if (n < 1) return failure("usage: backspace FIELD [N] (N from 1 to 9999)");
    return fromDriver(driver_.deleteBackward(a[0], n));
  });
  addCommand("return", "return [FIELD]", "press Return in the field (or the one being edited)",
             [this](const auto& a) { return fromDriver(driver_.pressReturn(a.empty() ? "" : a[0])); });
  addCommand("swipe", "swipe [VIEW] DIRECTION",
             "swipe left, right, up or down on the view (a row: its delete "
             "button), or from the screen's edge (right: the swipe back)",
             [this](const auto& a) {
               static const std::map<std::string, SwipeDirection> kDirections = {
                   {"left", kSwipeLeft}, {"right", kSwipeRight}, {"up", kSwipeUp}, {"down", kSwipeDown}};
               // The direction is always the last argument; with one argument the view name passed
               // is empty.
               if (a.empty() || a.size() > 2 || !kDirections.count(a.back())) {
                 return failure("usage: swipe [VIEW] left|right|up|down");
               }
               return fromDriver(driver_.swipe(a.size() == 2 ? a[0] : "", kDirections.at(a.back())));
             });
  addCommand("back", "back", "go back to the previous page",
             [this](const auto&) { return fromDriver(driver_.back()); });
  addCommand("scroll", "scroll [VIEW] DIRECTION [POINTS]",
             "scroll up, down, left or right (default 300 points); scroll WHEEL up|down [POINTS] turns a wheel (or "
             "a column or row of it) by whole rows",
             [this](const auto& a) {
               std::string view, dir;
               double points = 300;
               size_t i = 0;
               auto isDir = [](const std::string& s) {
                 return s == "up" || s == "down" || s == "left" || s == "right";
               };
               // The first argument is the view unless it is itself a direction word: scroll list
               // down 50 gives dx 0 and dy 50, and scroll up gives dy -300.
               if (i < a.size() && !isDir(a[i])) view = a[i++];
               if (i >= a.size() || !isDir(a[i])) return failure("usage: scroll [VIEW] up|down|left|right [POINTS]");
               dir = a[i++];
               if (i < a.size()) {
                 if (!isNumber(a[i], true)) return failure("usage: scroll [VIEW] up|down|left|right [POINTS]");
                 // isNumber accepts a minus here, so a negative distance reverses the direction.
                 points = std::atof(a[i].c_str());
               }
               double dx = dir == "right" ? points : dir == "left" ? -points : 0;
               double dy = dir == "down" ? points : dir == "up" ? -points : 0;
               return fromDriver(driver_.scroll(view, dx, dy));
             });
  addCommand("pull", "pull down|up [LIST]", "pull the list to refresh (down) or to load more (up)",
             [this](const auto& a) {
               if (a.empty() || (a[0] != "down" && a[0] != "up")) return failure("usage: pull down|up [LIST]");
               std::string list = a.size() > 1 ? a[1] : "";
               return fromDriver(a[0] == "down" ? driver_.pullDown(list) : driver_.pullUp(list));
             });
  addCommand("select", "select [LIST] [SECTION] ROW",
             "tap a row of the list (counted from 0); select WHEEL [COMPONENT] ROW turns the wheel's column (default "
             "0) to the row",
             [this](const auto& a) {
               std::vector<std::string> args = a;
               std::string list;
               // A first argument that is not a number names the list: select messages 3 is
               // section 0, row 3, and select 2 5 is section 2, row 5.
               if (!args.empty() && !isNumber(args[0], false)) {
                 list = args[0];
                 args.erase(args.begin());
               }
               if (args.empty() || args.size() > 2 || !isNumber(args[0], false) ||
                   (args.size() == 2 && !isNumber(args[1], false))) {
                 return failure("usage: select [LIST] [SECTION] ROW");
               }
               const auto section = args.size() == 2 ? textWholeNumber<int>(args[0]) : std::optional<int>(0);
               const auto row = textWholeNumber<int>(args.back());
               // Either number that textWholeNumber gives no value for is refused here.
               if (!section || !row) return failure("usage: select [LIST] [SECTION] ROW (numbers a list can have)");
               return fromDriver(driver_.selectRow(list, *section, *row));
             });
  addCommand("alert", "alert BUTTON", "answer the alert or sheet by button title or index", [this](const auto& a) {
    if (a.empty()) return failure("usage: alert BUTTON");
    // A title of several words needs no quotes; an argument of digits alone is taken as the
    // button's index, not its title.
    std::string b = join(a, 0);
    if (isNumber(b, false)) {
      const auto index = textWholeNumber<int>(b);
      return index ? fromDriver(driver_.answerAlert(*index)) : failure("no button " + b);
    }
    return fromDriver(driver_.answerAlert(b));
  });
  addCommand("wait", "wait SECONDS", "let the time pass (at most an hour)", [this](const auto& a) {
    if (a.size() != 1 || !isNumber(a[0], true) || a[0][0] == '-') return failure("usage: wait SECONDS");
    double seconds = std::atof(a[0].c_str());
    if (!(seconds <= kMaxWaitSeconds)) {
      return failure("wait: " + cut(a[0]) + " seconds is more than the " +
                     std::to_string(static_cast<int>(kMaxWaitSeconds)) + " a wait may take");
    }
    // The seconds become the driver's Duration, and the ended check lets a signal cut the wait
    // short.
    driver_.advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)),
                    [this] { return ended(); });
    return Result{};
  });
  addCommand(
      "push", "push JSON",
      R"(deliver a remote notification, e.g. push {"aps": {"alert": "hi", "badge": 1}, "toId": "USER-ID"})",
      [](const auto& a) {
        if (a.empty()) return failure(kPushUsage);
        nlohmann::json payload;
        // The payload arrives as one rest-of-line argument, so JSON with blanks and quotes is
        // parsed whole; it must pass parseBoundedJson and be an object.
        if (parseBoundedJson(a[0], payload) != JsonRefusal::None || !payload.is_object()) return failure(kPushUsage);
        auto& app = UiApplication::shared();
        int badgeBefore = app.applicationIconBadgeNumber();
        app.deliverRemoteNotification(payload);
        int badge = app.applicationIconBadgeNumber();
        // Example: a badge going from 2 to 3 reports 2 -> 3, while an unchanged badge of 2 reports
        // just 2.
        std::string line = "the app received the notification; icon badge " +
                           (badge == badgeBefore ? std::to_string(badge)
                                                 : std::to_string(badgeBefore) + " -> " + std::to_string(badge));
        return Result{true, false, true, line};
      },
      Form{Arguments::RestOfLine, {}});
  addCommand(
      "open", "open URL [SOURCE]", "hand a callback address to the app, as another app would", [](const auto& a) {
        if (a.empty() || a.size() > 2) return failure("usage: open URL [SOURCE]");
        bool handled = UiApplication::shared().deliverURL(a[0], a.size() > 1 ? a[1] : "");
        return Result{true, false, true, handled ? "the app took the address" : "the app did not take the address"};
      });
  addCommand("screen", "screen", "show the screen again", [](const auto&) { return Result{}; });
  addCommand("help", "help", "list the commands", [this](const auto&) { return Result{true, false, false, help()}; });
  addCommand("quit", "quit", "leave", [](const auto&) { return Result{true, true, false, ""}; });
}

}  // namespace plat
