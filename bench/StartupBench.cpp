#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BenchRatio.h"

extern char** environ;

namespace {

// Reads the simulator's output until its first screen has been printed whole; false when it ended before.
bool readFirstScreen(int fd) {
  std::string seen;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
    // The first screen comes in one flushed write that ends with a line break.
    if (seen.find("screen: ") != std::string::npos && seen.back() == '\n') return true;
  }
}

void drain(int fd) {
  char buffer[4096];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// The simulator built beside the benchmarks, or another build of it (IT_BENCH_CLIENT), to compare two in the same
// minutes of a busy machine.
std::string clientBinary() {
  const char* other = std::getenv("IT_BENCH_CLIENT");
  return other && *other ? other : IT_CLIENT_BINARY;
}

// Runs of the simulator on fresh app homes in one temporary folder, with a script that quits at once.
class ColdStarts {
 public:
  ColdStarts() {
    std::string pattern = (std::filesystem::temp_directory_path() / "itbench-start-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    std::ofstream(dir_ / "quit.txt") << "quit\n";
  }
  ~ColdStarts() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // One run: the time from the spawn to the first screen; nothing when the simulator did not show its first screen
  // and quit cleanly.
  std::optional<double> run() {
    std::string home = (dir_ / ("home" + std::to_string(run_++))).string();
    std::vector<std::string> args = {clientBinary(), "--home", home, "--script", (dir_ / "quit.txt").string()};
    auto argv = argvOf(args);
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    bool started = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) == 0;
    ::close(out[1]);
    bool shown = started && readFirstScreen(out[0]);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    drain(out[0]);
    ::close(out[0]);
    int status = 0;
    bool clean = started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove_all(home);
    if (!shown || !clean) return std::nullopt;
    return seconds;
  }

 private:
  std::filesystem::path dir_;
  int run_ = 0;
};

// The floor of any start on this machine: a process that does nothing.
bool startTrue() {
  std::vector<std::string> args = {"true"};
  auto argv = argvOf(args);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "true", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Cold start of the simulator: a new process on a fresh app home, from its start to the first screen it prints
// (its own demo server included, as a newcomer runs it), with a script that quits at once.
static void BM_ColdStartToFirstScreen(benchmark::State& state) {
  ColdStarts starts;
  for (auto _ : state) {
    auto seconds = starts.run();
    if (!seconds) {
      state.SkipWithError("itclient did not show its first screen and quit cleanly");
      break;
    }
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(BM_ColdStartToFirstScreen)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same next to the start of `true`, alternating, as the ratio of the medians (the figure we track).
static void BM_ColdStartVersusTrue(benchmark::State& state) {
  ColdStarts starts;
  for (auto _ : state) {
    auto measured = bench::measureSideBySide([&] { return starts.run(); }, bench::timed(startTrue), 15);
    if (!measured) {
      state.SkipWithError("a start failed");
      break;
    }
    state.SetIterationTime(measured->first);
    state.counters["start_ms"] = measured->first * 1e3;
    state.counters["true_ms"] = measured->second * 1e3;
    state.counters["start/true"] = measured->ratio();
  }
}
BENCHMARK(BM_ColdStartVersusTrue)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
