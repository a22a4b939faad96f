/*
 * Runs the built simulator as a child of /bin/sh in a fresh temporary folder, in two ways.
 * `runItclient` writes all of its input to a file and reads standard output through popen until
 * the child exits. `FedSimulator` starts it with pipes, so a test can feed commands a part at a
 * time and block on what it prints. That feeding relies on the simulator echoing each command as
 * "> command" and answering whoami in order, so an answered whoami shows that every earlier
 * command is done. After either kind of run, `collect` reads the error file, the client log and
 * any requested home files, and then the folder is removed.
 */
#include "support/ItclientRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "DemoServer.h"
#include "support/BuildPaths.h"
#include "support/TestApp.h"

// `posix_spawn` passes this environment to the shell, which is how the child inherits the test's
// own variables.
extern char** environ;

namespace testing_support {

namespace {

// The shell command that starts the simulator in `dir` with a home of its own there, its errors kept in a file; the
// shell gives way to it, so that a signal to the child reaches the simulator itself. `environment` is set for it
// ("NAME='value' ...", each quoted for the shell).
std::string simulatorCommand(const std::filesystem::path& dir, const std::string& arguments,
                             const std::string& environment = "") {
  // `env -u` strips these two variables from the inherited environment, so the test runner's
  // settings cannot reach the simulator. `exec` replaces the shell, so the spawned pid is the
  // simulator's own.
  return "cd '" + dir.string() + "' && exec env -u IT_SERVER_HOST -u IT_PHOTOS_FOLDER " + environment + " '" +
         std::string(IT_BINARY_DIR) + "/src/itclient' --home '" + (dir / "home").string() + "' " + arguments;
}

// What a run left in its folder: its errors, the client's log and the home files asked for.
void collect(ItclientRun& run, const std::filesystem::path& dir, const std::vector<std::string>& homeFiles) {
  // A file that is missing leaves the field empty, because a failed ifstream yields an empty
  // iterator range.
  std::ifstream errors(dir / "errors.txt");
  run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
  std::ifstream log(dir / "home" / "Library" / "Logs" / "client.log");
  run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  for (const std::string& name : homeFiles) {
    std::ifstream file(dir / "home" / name);
    // Each requested name gets an entry, and a missing file gets an empty text.
    run.homeFiles[name].assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
}

// The simulator as a child whose standard input the test feeds a part at a time and whose output it reads as it
// comes: reading blocks until the simulator prints, so the test waits for what it did, never for a time.
class FedSimulator {
 public:
  FedSimulator(const std::filesystem::path& dir, const std::string& arguments, const std::string& environment = "") {
    int in[2], out[2];
    // When a pipe fails, `pid_` stays -1, so `running()` is false and `feed` fails on the closed
    // descriptor.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // `dup2` clears close-on-exec on descriptors 0 and 1. The original pipe ends close in the
    // child, so it never holds the write end of its own input and does see end of file.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The redirect belongs to the exec'd command, which runs after the `cd`, so errors.txt lands
    // in `dir`.
    const std::string command = simulatorCommand(dir, arguments, environment) + " 2>errors.txt";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The parent keeps only its own ends. Without the earlier closes, reading `out_` would never
    // see end of file after the simulator exits.
    in_ = in[1];
    out_ = out[0];
    // A simulator that ended early must not end the test with it when the test feeds it more.
    ::signal(SIGPIPE, SIG_IGN);
  }
  // Destruction always reaps the child, so a test that returns early leaves no running simulator
  // behind.
  ~FedSimulator() { finish(); }
  FedSimulator(const FedSimulator&) = delete;
  FedSimulator& operator=(const FedSimulator&) = delete;

  bool running() const { return pid_ > 0; }
  void signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
  }
  // Partial writes are continued and EINTR is retried. Because SIGPIPE is ignored, a simulator
  // that has ended makes `write` fail, and the result is false.
  bool feed(const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
      const ssize_t n = ::write(in_, text.data() + sent, text.size() - sent);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // Reads until `done(output)` holds; false when the simulator ended first.
  template <class Done>
  bool readUntil(Done done) {
    while (!done(output)) {
      if (!readSome()) return false;
    }
    return true;
  }
  // Closes the input, reads what is left and answers the exit code.
  int finish() {
    // Closing the input gives a simulator reading `--script -` its end of file. The output is
    // drained before waiting, so a child blocked on a full pipe can still exit.
    if (in_ >= 0) ::close(std::exchange(in_, -1));
    while (readSome()) {
    }
    if (out_ >= 0) ::close(std::exchange(out_, -1));
    if (pid_ > 0) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
      // A child killed by a signal reports -1. Later calls return the stored code without waiting
      // again.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exitCode_;
  }

  std::string output;

 private:
  bool readSome() {
    if (out_ < 0) return false;
    char buffer[4096];
    ssize_t n;
    // Blocks until the simulator prints or closes its output. End of file and errors both return
    // false.
    while ((n = ::read(out_, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return false;
    output.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  int exitCode_ = -1;
};

// "  whoami \r" becomes "whoami", and a line of only blanks becomes "".
std::string trimmed(const std::string& line) {
  const size_t from = line.find_first_not_of(" \t\r");
  if (from == std::string::npos) return "";
  return line.substr(from, line.find_last_not_of(" \t\r") - from + 1);
}

// Whether the simulator has answered the `count`-th whoami of its run: it carries out commands in order, so every
// command before it is done.
bool answeredWhoami(const std::string& output, size_t count) {
  size_t at = std::string::npos;
  // For `count` 2, the second "> whoami\n" echo is searched for, starting just past the first.
  for (size_t from = 0; count > 0; --count, from = at + 1) {
    at = output.find("> whoami\n", from);
    if (at == std::string::npos) return false;
  }
  // Lines printed between the echo and the answer are skipped. A last line without its newline yet
  // returns false, so the caller reads more.
  for (size_t line = output.find('\n', at) + 1; line < output.size();) {
    const size_t end = output.find('\n', line);
    if (end == std::string::npos) return false;
    const std::string text = output.substr(line, end - line);
    if (text.rfind("logged in as ", 0) == 0 || text == "nobody is logged in") return true;
    line = end + 1;
  }
  return false;
}

std::optional<std::filesystem::path> walkScript(const std::string& name) {
  auto script = std::filesystem::path(IT_SOURCE_DIR) / "tests" / "app" / name;
  if (std::filesystem::is_regular_file(script)) return script;
  ADD_FAILURE() << "no walk script tests/app/" + name;
  return std::nullopt;
}

void expectEveryControlReachable(const std::string& name, const ItclientRun& run) {
  EXPECT_EQ(unreachableControls(run.output), std::vector<std::string>{})
      << "the walk " << name << " shows controls that cannot be tapped by a reference or known by a label";
}

}  // namespace

ItclientRun runItclient(const std::string& arguments, const std::string& input,
                        const std::vector<std::string>& homeFiles, const std::string& environment) {
  // The input goes to a file that the shell redirects in, so the whole standard input is available
  // from the start.
  auto dir = makeTempDir("itclient-");
  std::ofstream(dir / "input.txt") << input;
  const std::string command = simulatorCommand(dir, arguments, environment) + " <input.txt 2>errors.txt";
  ItclientRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    // When popen fails or the child does not exit normally, `exitCode` keeps -1.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  collect(run, dir, homeFiles);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return run;
}

ItclientRun runItclientScript(const std::string& script) {
  auto dir = makeTempDir("itclient-script-");
  std::ofstream(dir / "script.txt") << script;
  // The script sits in a folder of its own, and `runItclient` makes a separate one for the run.
  ItclientRun run = runItclient("--script '" + (dir / "script.txt").string() + "'");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return run;
}

ItclientRun runWalk(const std::string& name, const std::vector<std::string>& homeFiles) {
  const auto script = walkScript(name);
  // The message goes into the `errors` field, with the exit code -1.
  if (!script) return ItclientRun{-1, "", "no walk script tests/app/" + name, "", {}};
  ItclientRun run = runItclient("--script '" + script->string() + "'", "", homeFiles);
  expectEveryControlReachable(name, run);
  return run;
}

ItclientRun runWalk(const std::string& name, demo::DemoServer& server, const WalkHooks& hooks) {
  const auto script = walkScript(name);
  if (!script) return ItclientRun{-1, "", "no walk script tests/app/" + name, "", {}};
  auto dir = makeTempDir("itclient-");
  ItclientRun run;
  {
    FedSimulator simulator(dir, "--server " + server.host() + ":" + std::to_string(server.port()) + " --script -");
    EXPECT_TRUE(simulator.running()) << "the simulator did not start";
    std::ifstream lines(*script);
    std::string pending;
    std::set<std::string> ran;
    size_t whoamis = 0;
    // A simulator that did not start skips the loop entirely, and nothing is fed.
    bool going = simulator.running();
    for (std::string line; going && std::getline(lines, line);) {
      const std::string command = trimmed(line);
      if (command.rfind("#@", 0) != 0) {
        // Whoami lines written in the script are counted, so the count matches the echoes. Take
        // "whoami", then "#@ open": `whoamis` becomes 1, then 2 at the hook, and the feed waits
        // for the second answer.
        if (command == "whoami") ++whoamis;
        pending += line + "\n";
        continue;
      }
      // The commands so far, then a whoami: its answer says they are all done.
      ++whoamis;
      going = simulator.feed(pending + "whoami\n") &&
              simulator.readUntil([whoamis](const std::string& out) { return answeredWhoami(out, whoamis); });
      pending.clear();
      if (!going) break;
      const std::string hook = trimmed(command.substr(2));
      auto it = hooks.find(hook);
      if (it == hooks.end()) {
        ADD_FAILURE() << "the walk " << name << " has the hook \"" << hook << "\", which its test does not hold";
        // An unknown hook fails the test, but the walk goes on to its next lines.
        continue;
      }
      ran.insert(hook);
      it->second();
    }
    // The lines after the last hook are sent, and `finish` then closes the input so the script
    // ends.
    if (going) simulator.feed(pending);
    run.exitCode = simulator.finish();
    run.output = simulator.output;
    for (const auto& hook : hooks) {
      // A hook that was never reached is excused only when the simulator exited with a non-zero
      // code.
      EXPECT_TRUE(ran.count(hook.first) || run.exitCode != 0)
          << "the walk " << name << " never reached the hook " << hook.first;
    }
  }
  // `collect` runs after the block, whose end has already reaped the simulator, so its files are
  // complete.
  collect(run, dir, {});
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  expectEveryControlReachable(name, run);
  return run;
}

namespace {

// A simulator on its embedded demo server: started, then `beside` runs with that server's address and the
// simulator's app home once it takes commands, then `end` ends it.
ItclientRun runItclientUntil(
    const std::string& environment,
    const std::function<void(const std::string& serverAddress, const std::filesystem::path& home)>& beside,
    const std::function<void(FedSimulator&)>& end) {
  auto dir = makeTempDir("itclient-");
  ItclientRun run;
  {
    FedSimulator simulator(dir, "--script -", environment);
    EXPECT_TRUE(simulator.running()) << "the simulator did not start";
    // It names its server before it takes the first command.
    const bool taking = simulator.feed("whoami\n") &&
                        simulator.readUntil([](const std::string& out) { return answeredWhoami(out, 1); });
    // errors.txt is read only after the first whoami is answered, by which point the simulator has
    // named its server.
    std::ifstream errors(dir / "errors.txt");
    const std::string said((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    const std::string lead = "itclient: server http://";
    const size_t from = said.find(lead);
    const size_t to = from == std::string::npos ? from : said.find_first_of(" \n", from + lead.size());
    const std::string address = to == std::string::npos ? "" : said.substr(from + lead.size(), to - from - lead.size());
    EXPECT_TRUE(taking && !address.empty()) << simulator.output << said;
    // `beside` runs even with an empty address. The expectation above has already recorded that
    // failure.
    beside(address, dir / "home");
    end(simulator);
    run.exitCode = simulator.finish();
    run.output = simulator.output;
  }
  collect(run, dir, {});
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return run;
}

}  // namespace

ItclientRun runItclientBeside(const std::function<void(const std::string& serverAddress)>& beside) {
  return runItclientBesideHome([&](const std::string& address, const std::filesystem::path&) { beside(address); });
}

ItclientRun runItclientBesideHome(
    const std::function<void(const std::string& serverAddress, const std::filesystem::path& home)>& beside) {
  return runItclientUntil("", beside, [](FedSimulator& simulator) { simulator.feed("quit\n"); });
}

ItclientRun runItclientEndedBy(int signal, const std::string& environment,
                               const std::function<void(const std::string& serverAddress)>& beside) {
  return runItclientUntil(
      environment, [&](const std::string& address, const std::filesystem::path&) { beside(address); },
      [signal](FedSimulator& simulator) { simulator.signal(signal); });
}

ItclientRun runItclientEndedDuring(const std::string& command, int signal) {
  return runItclientUntil(
      "", [](const std::string&, const std::filesystem::path&) {},
      [&](FedSimulator& simulator) {
        // The signal is sent only after the echo appears, so the simulator has read the command by
        // then.
        const std::string echo = "> " + command + "\n";
        if (simulator.feed(command + "\n") &&
            simulator.readUntil([&](const std::string& out) { return out.find(echo) != std::string::npos; })) {
          simulator.signal(signal);
        }
      });
}

std::string commandOutput(const std::string& output, const std::string& command, int nth) {
  size_t at = std::string::npos;
  // `nth` counts from 0, so the loop finds the echo `nth` + 1 times.
  for (size_t from = 0; nth >= 0; --nth, from = at + 1) {
    at = output.find("> " + command + "\n", from);
    if (at == std::string::npos) return "";
  }
  const size_t next = output.find("\n> ", at + 1);
  // For "> a\nx\n> a\ny\n" with `nth` 1, the result is "> a\ny\n". The echo is included, and the
  // text ends before the next echo's newline.
  return output.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

std::vector<std::string> unreachableControls(const std::string& output) {
  std::vector<std::string> found;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // A line that echoes a command is skipped, so a typed command containing either marker is not
    // counted.
    if (line.rfind("> ", 0) == 0) continue;  // the command's own echo
    if (has(line, "(no reference)") || has(line, "(no label)")) found.push_back(line);
  }
  return found;
}

}  // namespace testing_support
