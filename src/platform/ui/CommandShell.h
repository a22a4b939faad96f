#pragma once
// The simulator's command shell: reads commands (tap, type, return, back, scroll, pull, select, alert, wait,
// screen, help, quit, and the app's own such as push and open), carries them out through the driver and prints the
// screen after each. In a script it echoes each command and stops at the first one that cannot be carried out.
// Main thread only.

#include <functional>
#include <iosfwd>
#include <map>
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

  explicit CommandShell(Driver& driver);

  // Adds or replaces a command. By default "push JSON" delivers a remote notification and "open URL [SOURCE]" a
  // callback address to the application's delegate; the app may register its own.
  void addCommand(const std::string& name, const std::string& usage, const std::string& help, Handler handler);
  Result execute(const std::string& line);
  // Runs commands until quit or the end of the input, printing the screen first and after each command. A script
  // (no terminal) echoes each command and stops at the first failure. Returns the exit code: 0, or 1 when a
  // script command failed.
  int run(std::istream& in, std::ostream& out, bool script);
  std::string help() const;

  // Words separated by blanks; a word that starts with a double quote runs to the closing quote, blanks included
  // (\" and \\ inside it); quotes inside a word are kept, so JSON passes through.
  static std::vector<std::string> split(const std::string& line);

 private:
  struct Command {
    std::string usage;
    std::string help;
    Handler handler;
  };
  static Result failure(std::string message) { return Result{false, false, false, std::move(message)}; }
  Result fromDriver(bool ok) const;
  void addBuiltins();

  Driver& driver_;
  std::map<std::string, Command> commands_;
  std::vector<std::string> order_;
};

}  // namespace plat
