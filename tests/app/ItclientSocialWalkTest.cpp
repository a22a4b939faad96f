// The social walk against the demo server, through the client's routes wherever it has one: the me page without its
// hidden fans-and-follows row and the own profile's count of followings; the follows grouped by initial, a person
// found by a hot word of a section open to the searcher and followed on his profile, in the follows after a refresh
// with his profile a row away, the count grown on the own profile, no longer followed from his row, and the fans list;
// then the find page's friend circle, its star publishers and a star's profile.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

TEST(ItclientSocialWalk, APersonFoundByAHotWordIsFollowedAndUnfollowed) {
  testing_support::ItclientRun run = testing_support::runWalk("social-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;

  const std::string me = commandOutput(out, "tap meBtn");
  EXPECT_NE(me.find("screen: ITMeViewController \"我\""), std::string::npos) << me;
  EXPECT_EQ(me.find("邀粉"), std::string::npos) << me;
  EXPECT_NE(commandOutput(out, "tap userNameLbl").find("Label #attentionCountLbl \"关注  1\""), std::string::npos)
      << out;

  const std::string found = commandOutput(out, "tap 投资");
  EXPECT_NE(found.find("Label #userNameLbl-u-1002 \"周毅\""), std::string::npos) << found;
  EXPECT_NE(commandOutput(out, "tap focusView").find("\"关注成功\""), std::string::npos) << out;
  // After the refresh he is in the follows, in a section of his own, last.
  const std::string refreshed = commandOutput(out, "wait 1");
  const size_t l = refreshed.find("Label #sectionLbl \"L\""), z = refreshed.find("Label #sectionLbl \"Z\"");
  ASSERT_NE(l, std::string::npos) << refreshed;
  ASSERT_NE(z, std::string::npos) << refreshed;
  EXPECT_LT(l, z);
  EXPECT_NE(refreshed.find("Button #fouceBtn-u-1002 <fans_btn_focus_ta_highlight>"), std::string::npos) << refreshed;
  // His row opens his profile, which knows she follows him; her own profile counts one more.
  const std::string his = commandOutput(out, "select tableView 1 0");
  EXPECT_NE(his.find("screen: ITUserInfoViewController \"个人主页\""), std::string::npos) << his;
  EXPECT_NE(his.find("Label #userNameLbl \"周毅\""), std::string::npos) << his;
  EXPECT_NE(his.find("Label #focusLbl \"取消关注\""), std::string::npos) << his;
  EXPECT_NE(commandOutput(out, "tap userNameLbl", 1).find("Label #attentionCountLbl \"关注  2\""), std::string::npos)
      << out;

  EXPECT_NE(commandOutput(out, "tap fouceBtn-u-1002").find("\"已取消关注\""), std::string::npos) << out;
  EXPECT_NE(commandOutput(out, "wait 3", 1).find("Button #fouceBtn-u-1002 <fans_btn_focus_ta_nomal>"),
            std::string::npos)
      << out;
  const std::string fans = commandOutput(out, "wait 1", 1);
  EXPECT_NE(fans.find("Button \"粉丝\" (selected)"), std::string::npos) << fans;
  // 林晓 and 陈冉 follow him.
  EXPECT_NE(fans.find("\"林晓\""), std::string::npos) << fans;
  EXPECT_NE(fans.find("\"陈冉\""), std::string::npos) << fans;

  EXPECT_NE(commandOutput(out, "wait 1", 2).find("screen: ITkeepanappointmentController \"好友圈\""), std::string::npos)
      << out;
  EXPECT_NE(commandOutput(out, "wait 1", 3).find("Label #oneUserNameLbl \"姓名：周毅\""), std::string::npos) << out;
  const std::string star = commandOutput(out, "tap 姓名：周毅");
  EXPECT_NE(star.find("screen: ITUserInfoViewController \"个人主页\""), std::string::npos) << star;
  EXPECT_NE(star.find("Label #userNameLbl \"周毅\""), std::string::npos) << star;
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
}

}  // namespace
