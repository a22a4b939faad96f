#pragma once
// Runs the built simulator as a user would from a shell, for the end-to-end tests: a fresh app home, its own demo
// server unless the arguments name one, a given standard input; what it printed and how it ended.

#include <string>
#include <vector>

namespace testing_support {

struct ItclientRun {
  int exitCode = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
  std::string log;     // the client's log file in its app home
};

// `arguments` are added after --home (each already quoted for the shell); `input` is the standard input.
ItclientRun runItclient(const std::string& arguments, const std::string& input = "");
// The script given by --script FILE.
ItclientRun runItclientScript(const std::string& script);
// The walk kept in the tree as tests/app/NAME; a missing script is a failed run that says so.
ItclientRun runWalk(const std::string& name);

// What a script's run printed for one of its commands: from the echo of its `nth` use (counted from 0) up to the
// next command's echo; empty when the command was not run that often.
std::string commandOutput(const std::string& output, const std::string& command, int nth = 0);

// The printed lines of a run that show a control a user can tap without a reference to tap it by or without a
// label or picture to know it by (the screen marks them "(no reference)" or "(no label)"), wherever they appear.
std::vector<std::string> unreachableControls(const std::string& output);

// Whether a run's text holds `part`.
inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace testing_support
