#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace

// Cold start of the simulator: a new process on a fresh app home, from its start to the first screen it prints
// (its own demo server included, as a newcomer runs it), with a script that quits at once.
static void BM_ColdStartToFirstScreen(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "itbench-start-XXXXXX").string();
  std::filesystem::path dir = ::mkdtemp(pattern.data());
  std::filesystem::path script = dir / "quit.txt";
  std::ofstream(script) << "quit\n";
  std::string binary = IT_CLIENT_BINARY;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string home = (dir / ("home" + std::to_string(run++))).string();
    std::vector<std::string> args = {binary, "--home", home, "--script", script.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    state.ResumeTiming();

    pid_t pid = 0;
    bool started = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    ::close(out[1]);
    bool shown = started && readFirstScreen(out[0]);

    state.PauseTiming();
    drain(out[0]);
    ::close(out[0]);
    int status = 0;
    if (!shown || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("itclient did not show its first screen and quit cleanly");
    }
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove_all(home);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
