#pragma once
// Runs the built simulator as a user would from a shell, for the end-to-end tests: a fresh app home, its own demo
// server unless the arguments name one, a given standard input; what it printed and how it ended.

#include <string>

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

}  // namespace testing_support
