#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "support/ItclientRun.h"

namespace {

// The words in README.md after which the walk is printed as the next indented block.
constexpr const char* kMarker = "CI runs it exactly as printed here";

// The walk's lines, as printed in the README (without their indentation).
std::vector<std::string> readmeWalk() {
  std::ifstream file(std::string(IT_SOURCE_DIR) + "/README.md");
  std::vector<std::string> walk;
  std::string line;
  bool inWalk = false;
  while (std::getline(file, line)) {
    if (!inWalk) {
      inWalk = line.find(kMarker) != std::string::npos;
      continue;
    }
    if (line.rfind("    ", 0) == 0) {
      walk.push_back(line.substr(4));
    } else if (!line.empty() && !walk.empty()) {
      break;
    }
  }
  return walk;
}

TEST(ReadmeWalk, TheSimulatorWalkOfTheReadmeRunsAsPrinted) {
  std::vector<std::string> walk = readmeWalk();
  ASSERT_GE(walk.size(), 5u) << "the README's simulator section lost its walk";
  std::string script;
  for (const auto& line : walk) {
    EXPECT_NE(line.rfind("wait", 0), 0u) << "the walk must not need a wait: " << line;
    script += line + "\n";
  }
  auto run = testing_support::runItclientScript(script);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Every command of the walk ran (the echo masks the password).
  for (const auto& line : walk) {
    std::string echoed = line.rfind("login ", 0) == 0 ? line.substr(0, line.rfind(' ')) + " ********" : line;
    EXPECT_NE(run.output.find("> " + echoed + "\n"), std::string::npos) << echoed << "\n" << run.output;
  }
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
}

}  // namespace
