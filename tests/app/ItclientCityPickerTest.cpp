#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestApp.h"

namespace {

// Runs the built simulator on a script in a fresh home against its own demo server; its output.
std::string runScript(const std::string& script, int& exitCode) {
  auto dir = testing_support::makeTempDir("itclient-city-");
  std::ofstream(dir / "script.txt") << script;
  std::string command = "env -u IT_SERVER_HOST '" + std::string(IT_BINARY_DIR) + "/src/itclient' --home '" +
                        (dir / "home").string() + "' --script '" + (dir / "script.txt").string() +
                        "' 2>/dev/null </dev/null";
  std::string output;
  exitCode = -1;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = ::pclose(pipe);
    if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return output;
}

}  // namespace

TEST(ItclientCityPicker, TheHomePageOpensThePickerAndShowsTheChosenCity) {
  int exitCode = 0;
  std::string output = runScript("login 13800138001 demo1234\ntap cityBtn\ntap 北京市\nscreen\nquit\n", exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_NE(output.find("> tap cityBtn\nscreen: ITSelectCityController \"选择城市\""), std::string::npos) << output;
  const size_t chosen = output.find("> tap 北京市\nscreen: ITHomeController");
  ASSERT_NE(chosen, std::string::npos) << output;
  EXPECT_NE(output.find("#cityBtn \"北京市\"", chosen), std::string::npos) << output;
}

TEST(ItclientCityPicker, TheSearchFieldFindsCitiesByOneCharacter) {
  int exitCode = 0;
  std::string output = runScript("login 13800138001 demo1234\ntap cityBtn\ntype searchborder xm\nquit\n", exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  const size_t typed = output.find("> type searchborder xm");
  ASSERT_NE(typed, std::string::npos) << output;
  EXPECT_NE(output.find("#searchborder \"x\"", typed), std::string::npos) << output;
  EXPECT_NE(output.find("Label \"厦门市\"", typed), std::string::npos) << output;
}
