#pragma once
// The simulator's command shell: reads commands (tap, type, clear, backspace, return, back, scroll, pull, select,
// alert, wait, screen, help, quit, and the app's own such as push and open), carries them out through the driver,
// lets the main loop settle and prints the screen after each. In a script it echoes each command (secret arguments
// masked) and stops at the first one that cannot be carried out. Main thread only, but note() may be called from
// any thread.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"

namespace plat {

class CommandShell {
 public:
  struct Result {
    bool ok = true;
    bool quit = false;
    bool showsScreen = true;  // print the screen after it
    std::string message;
  };
  using Handler = std::function<Result(const std::vector<std::string>& args)>;

  enum class Arguments {
    Words,       // split into words (see split)
    RestOfLine,  // one argument: the rest of the line as typed, blanks and quotes kept
  };
  struct Form {
    Arguments arguments = Arguments::Words;
    std::set<size_t> secretWords;  // arguments the echo masks (counted from 0 after the command's name)
  };

  // The longest wait a command may ask for; more is refused, as a slip of the keyboard.
  static constexpr double kMaxWaitSeconds = 3600;

  explicit CommandShell(Driver& driver);

  // Adds or replaces a command. By default "push JSON" delivers a remote notification and "open URL [SOURCE]" a
  // callback address to the application's delegate; the app may register its own.
  void addCommand(const std::string& name, const std::string& usage, const std::string& help, Handler handler);
  void addCommand(const std::string& name, const std::string& usage, const std::string& help, Handler handler,
                  Form form);
  Result execute(const std::string& line);
  // A line for the user about something that happened in the app (a failed exchange), printed after the command
  // that was running. Any thread.
  void note(std::string line);
  // The line as a script run echoes it: secret arguments masked, long arguments cut.
  std::string echo(const std::string& line) const;
  // Runs commands until quit or the end of the input, printing the screen first and after each command. A script
  // echoes each command and stops at the first failure; an interactive session reports errors and goes on.
  // Returns the exit code: 0, or 1 when a script command failed.
  int run(std::istream& in, std::ostream& out, bool script);
  // Work that must be done before the first command but need not delay the first screen: run once, right after it
  // is printed. When it returns false the run ends there with exit code 1 (it says why itself).
  void setAfterFirstScreen(std::function<bool()> work) { afterFirstScreen_ = std::move(work); }
  // Whether the run has been ended from outside (a signal), asked from the main thread: a wait under way then stops
  // at once, and the run ends after the command under way as at the end of its input, printing nothing more.
  void setEnded(std::function<bool()> ended) { ended_ = std::move(ended); }
  std::string help() const;

  // Words separated by blanks; a word that starts with a double quote runs to the closing quote, blanks included
  // (\" and \\ inside it); quotes inside a word are kept, so JSON passes through.
  static std::vector<std::string> split(const std::string& line);

 private:
  struct Command {
    std::string usage;
    std::string help;
    Handler handler;
    Form form;
  };
  static Result failure(std::string message) { return Result{false, false, false, std::move(message)}; }
  Result fromDriver(bool ok) const;
  void addBuiltins();
  void printNotes(std::ostream& out);
  // The toasts shown since the screen was last printed and gone before this one, each on its line as a screen shows
  // a toast, marked "(gone)": what a command led to is read whole however long its calls took on the real clock.
  void printGoneToasts(std::ostream& out);
  bool ended() const { return ended_ && ended_(); }

  Driver& driver_;
  std::function<bool()> afterFirstScreen_;
  std::function<bool()> ended_;
  // Toasts from this mark on showed after the screen was last printed.
  uint64_t toastMark_ = 0;
  // Per command, the argument that names a text field: when that field is secure (a password, a code), the echo
  // masks every argument after it, so a typed secret never reaches a script's output.
  std::map<std::string, size_t> fieldWords_;
  std::map<std::string, Command> commands_;
  std::vector<std::string> order_;
  std::mutex notesMutex_;
  std::vector<std::string> notes_;
};

}  // namespace plat
