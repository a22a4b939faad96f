#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

// Runs the built simulator on a script in a fresh home against its own demo server; its output.
std::string runScript(const std::string& script, int& exitCode) {
  auto run = testing_support::runItclientScript(script);
  exitCode = run.exitCode;
  return run.output;
}

}  // namespace

TEST(ItclientCityPicker, TheHomePageOpensThePickerAndShowsTheChosenCity) {
  int exitCode = 0;
  // 上海市 shows once (among the hot cities); 北京市 also has its row in the list, so it would be refused as ambiguous.
  std::string output = runScript("login 13800138001 demo1234\ntap LeftLocation\ntap 上海市\nscreen\nquit\n", exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_NE(output.find("> tap LeftLocation\nscreen: ITSelectCityController \"选择城市\""), std::string::npos)
      << output;
  const size_t chosen = output.find("> tap 上海市\nscreen: ITHomeController");
  ASSERT_NE(chosen, std::string::npos) << output;
  EXPECT_NE(output.find("#LeftLocation \"上海市\"", chosen), std::string::npos) << output;
}

TEST(ItclientCityPicker, TheSearchFieldFindsCitiesByOneCharacter) {
  int exitCode = 0;
  std::string output =
      runScript("login 13800138001 demo1234\ntap LeftLocation\ntype searchborder xm\nquit\n", exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  const size_t typed = output.find("> type searchborder xm");
  ASSERT_NE(typed, std::string::npos) << output;
  EXPECT_NE(output.find("#searchborder \"x\"", typed), std::string::npos) << output;
  EXPECT_NE(output.find("Label \"厦门市\"", typed), std::string::npos) << output;
}
