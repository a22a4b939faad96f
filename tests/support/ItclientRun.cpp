#include "support/ItclientRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/BuildPaths.h"
#include "support/TestApp.h"

namespace testing_support {

ItclientRun runItclient(const std::string& arguments, const std::string& input,
                        const std::vector<std::string>& homeFiles) {
  auto dir = makeTempDir("itclient-");
  std::ofstream(dir / "input.txt") << input;
  std::string command = "cd '" + dir.string() + "' && env -u IT_SERVER_HOST -u IT_PHOTOS_FOLDER '" +
                        std::string(IT_BINARY_DIR) + "/src/itclient' --home '" + (dir / "home").string() + "' " +
                        arguments + " <input.txt 2>errors.txt";
  ItclientRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  std::ifstream errors(dir / "errors.txt");
  run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
  std::ifstream log(dir / "home" / "Library" / "Logs" / "client.log");
  run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  for (const std::string& name : homeFiles) {
    std::ifstream file(dir / "home" / name);
    run.homeFiles[name].assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return run;
}

ItclientRun runItclientScript(const std::string& script) {
  auto dir = makeTempDir("itclient-script-");
  std::ofstream(dir / "script.txt") << script;
  ItclientRun run = runItclient("--script '" + (dir / "script.txt").string() + "'");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return run;
}

ItclientRun runWalk(const std::string& name, const std::vector<std::string>& homeFiles) {
  const auto script = std::filesystem::path(IT_SOURCE_DIR) / "tests" / "app" / name;
  if (!std::filesystem::is_regular_file(script)) {
    ItclientRun missing;
    missing.errors = "no walk script tests/app/" + name;
    ADD_FAILURE() << missing.errors;
    return missing;
  }
  ItclientRun run = runItclient("--script '" + script.string() + "'", "", homeFiles);
  EXPECT_EQ(unreachableControls(run.output), std::vector<std::string>{})
      << "the walk " << name << " shows controls that cannot be tapped by a reference or known by a label";
  return run;
}

std::string commandOutput(const std::string& output, const std::string& command, int nth) {
  size_t at = std::string::npos;
  for (size_t from = 0; nth >= 0; --nth, from = at + 1) {
    at = output.find("> " + command + "\n", from);
    if (at == std::string::npos) return "";
  }
  const size_t next = output.find("\n> ", at + 1);
  return output.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

std::vector<std::string> unreachableControls(const std::string& output) {
  std::vector<std::string> found;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("> ", 0) == 0) continue;  // the command's own echo
    if (has(line, "(no reference)") || has(line, "(no label)")) found.push_back(line);
  }
  return found;
}

}  // namespace testing_support
