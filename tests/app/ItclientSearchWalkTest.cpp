// The searches that match a theme alone, walked through the simulator: each field says what it searches, a word of a
// theme finds its row, and a search that finds nothing says so, never that an invitation is gone.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;
using testing_support::has;

struct Field {
  const char* page;
  const char* placeholder;
  const char* found;    // a row the theme word finds, gone after the search that finds nothing
  const char* nothing;  // what the search that finds nothing shows
};

TEST(ItclientSearchWalk, EachThemeSearchSaysWhatItSearchesAndWhenItFindsNothing) {
  auto run = testing_support::runWalk("search-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // In the walk's order; each field is searched twice, by a theme word and by a word no theme holds.
  const Field fields[] = {
      {"ITMyAppointmentViewController \"我的赴约\"", "搜索邀约主题", "创业团队见面会", "没有找到相关的内容"},
      {"ITMyVarudazViewController \"我的邀约\"", "搜索邀约主题", "硬件创业交流", "没有找到相关的内容"},
      {"ITMySalonViewController \"我的沙龙\"", "搜索沙龙主题", "早期融资沙龙", "没有找到相关的内容"},
      {"ITsalonViewController \"主讲人\"", "搜索沙龙主题", "硬件创业沙龙", "没有找到相关的内容"},
      {"ITSearchinviteController \"信息\"", "搜索邀约或沙龙主题", "周末咖啡聊产品", "没有找到相关的结果"},
  };
  int k = 0;
  for (const auto& f : fields) {
    SCOPED_TRACE(f.page);
    const std::string cleared = commandOutput(out, "clear searchBar", k);
    EXPECT_TRUE(has(cleared, std::string("screen: ") + f.page)) << cleared;
    EXPECT_TRUE(has(cleared, std::string("placeholder=\"") + f.placeholder + "\"")) << cleared;
    const std::string found = commandOutput(out, "return searchBar", 2 * k);
    EXPECT_TRUE(has(found, f.found)) << found;
    const std::string nothing = commandOutput(out, "return searchBar", 2 * k + 1);
    EXPECT_TRUE(has(nothing, std::string("#emptyLabel \"") + f.nothing + "\"")) << nothing;
    EXPECT_FALSE(has(nothing, f.found)) << nothing;
    EXPECT_FALSE(has(nothing, "这个邀约不存在了")) << nothing;
    ++k;
  }
  // The invitation search's theme word replaced the keyword it was opened with.
  EXPECT_FALSE(has(commandOutput(out, "return searchBar", 8), "一起看展"));
  // The hub's search finds people, by name and number: its field keeps offering them.
  EXPECT_TRUE(has(commandOutput(out, "back", 3), "placeholder=\"姓名 / 手机号 / 关键字\""));
}

}  // namespace
