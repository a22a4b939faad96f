#pragma once
// Runs the built simulator as a user would from a shell, for the end-to-end tests: a fresh app home, its own demo
// server unless the arguments name one, a given standard input; what it printed and how it ended.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DemoServer.h"

namespace testing_support {

struct ItclientRun {
  int exitCode = -1;
  std::string output;                            // standard output
  std::string errors;                            // standard error
  std::string log;                               // the client's log file in its app home
  std::map<std::string, std::string> homeFiles;  // the files asked for, by their path in the app home
};

// `arguments` are added after --home (each already quoted for the shell); `input` is the standard input;
// `homeFiles` are read from the app home before it goes; `environment` is set for it ("NAME='value' ...", each
// quoted for the shell). The sample photo library is the tree's own (IT_PHOTOS_FOLDER is not passed on), so every
// run sees the same pictures.
ItclientRun runItclient(const std::string& arguments, const std::string& input = "",
                        const std::vector<std::string>& homeFiles = {}, const std::string& environment = "");
// The script given by --script FILE.
ItclientRun runItclientScript(const std::string& script);
// The walk kept in the tree as tests/app/NAME; a missing script is a failed run that says so. Every walk runs
// here, and here it fails its test on each printed control that a user could not tap by a reference or know by a
// label or picture (unreachableControls), so that no walk can forget to look.
ItclientRun runWalk(const std::string& name, const std::vector<std::string>& homeFiles = {});
// The walk run against a demo server the test holds, its lines fed one part at a time: at each line "#@ HOOK" the
// feeding stops until the simulator has carried out every command before it, then hooks[HOOK] runs (the test puts a
// phase into the server's world, a salon's times afresh) and the walk goes on. So a walk reads the phase its test
// holds, never one the seed placed relative to the start of a run that a busy machine may have slowed. Run by itself
// (itclient --script), a hook line is a comment. The same check of unreachable controls as runWalk.
using WalkHooks = std::map<std::string, std::function<void()>>;
ItclientRun runWalk(const std::string& name, demo::DemoServer& server, const WalkHooks& hooks);

// A simulator on its embedded demo server, as a user leaves one running in a terminal: started, then `beside` runs
// with that server's address ("127.0.0.1:PORT", empty when the simulator named none) once the simulator takes
// commands, then the simulator quits. The run of the simulator started first.
ItclientRun runItclientBeside(const std::function<void(const std::string& serverAddress)>& beside);

// The same, `beside` also given the first one's app home.
ItclientRun runItclientBesideHome(
    const std::function<void(const std::string& serverAddress, const std::filesystem::path& home)>& beside);

// The same, ended by `signal` (as a kill or a closed terminal ends one) rather than by quit, with `environment` set
// for it ("NAME='value' ...", each quoted for the shell). The exit code of a run the signal ended is 128 + the signal
// when the simulator ended itself, -1 when the signal killed it.
ItclientRun runItclientEndedBy(int signal, const std::string& environment,
                               const std::function<void(const std::string& serverAddress)>& beside);

// A simulator on its embedded demo server given `command` once it takes commands, and ended by `signal` as soon as
// it has echoed the command (so while it carries it out, or just before).
ItclientRun runItclientEndedDuring(const std::string& command, int signal);

// What a script's run printed for one of its commands: from the echo of its `nth` use (counted from 0) up to the
// next command's echo; empty when the command was not run that often.
std::string commandOutput(const std::string& output, const std::string& command, int nth = 0);

// The printed lines of a run that show a control a user can tap without a reference to tap it by or without a
// label or picture to know it by (the screen marks them "(no reference)" or "(no label)"), wherever they appear.
std::vector<std::string> unreachableControls(const std::string& output);

// Whether a run's text holds `part`.
inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace testing_support
