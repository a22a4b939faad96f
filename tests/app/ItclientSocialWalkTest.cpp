// The social walk against the demo server: the follows grouped by initial, a person found by a hot word and followed
// on his profile, in the follows after a refresh, no longer followed from his row, and the empty fans list.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/BuildPaths.h"
#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

TEST(ItclientSocialWalk, APersonFoundByAHotWordIsFollowedAndUnfollowed) {
  std::ifstream file(std::string(IT_SOURCE_DIR) + "/tests/app/social-walk.txt");
  std::stringstream script;
  script << file.rdbuf();
  testing_support::ItclientRun run = testing_support::runItclientScript(script.str());
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;

  const std::string found = commandOutput(out, "tap 投资");
  EXPECT_NE(found.find("Label #userNameLbl-u-1002 \"周毅\""), std::string::npos) << found;
  EXPECT_NE(commandOutput(out, "tap focusView").find("\"关注成功\""), std::string::npos) << out;
  // After the refresh he is in the follows, in a section of his own, last.
  const std::string refreshed = commandOutput(out, "screen");
  EXPECT_NE(refreshed.find("Label #sectionLbl \"L\""), std::string::npos) << refreshed;
  const size_t w = refreshed.find("Label #sectionLbl \"W\""), z = refreshed.find("Label #sectionLbl \"Z\"");
  ASSERT_NE(z, std::string::npos) << refreshed;
  EXPECT_LT(w, z);
  EXPECT_NE(refreshed.find("Button #fouceBtn-u-1002 <fans_btn_focus_ta_highlight>"), std::string::npos) << refreshed;
  const std::string unfollowed = commandOutput(out, "tap fouceBtn-u-1002");
  EXPECT_NE(unfollowed.find("\"已取消关注\""), std::string::npos) << unfollowed;
  const size_t lastFollows = out.rfind("> goto fans");
  ASSERT_NE(lastFollows, std::string::npos);
  const std::string beforeFans = out.substr(0, lastFollows);
  EXPECT_NE(beforeFans.rfind("Button #fouceBtn-u-1002 <fans_btn_focus_ta_nomal>"), std::string::npos);
  const std::string fans = out.substr(lastFollows);
  EXPECT_NE(fans.find("Button \"粉丝\" (selected)"), std::string::npos) << fans;
  EXPECT_NE(fans.find("这里还没有内容"), std::string::npos) << fans;
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
}

}  // namespace
