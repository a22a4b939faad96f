// One walk of the whole client against the demo server, through its own routes only: every row of the me page and
// every entry of the find page opens its page and back returns, a salon from the hub's salon list, a message from
// the centre, a person's profile from the hub's search with the evaluations he received, and the logout. No screen
// of the walk shows a bare text key, a raw server code or a toast without its text.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

struct Step {
  std::string command;
  std::string output;  // what the command printed, from its echo on
};

// The run's output cut at each command's echo.
std::vector<Step> steps(const std::string& output) {
  std::vector<Step> list;
  for (size_t at = output.find("> "); at != std::string::npos;) {
    const size_t next = output.find("\n> ", at + 1);
    const std::string block = output.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    list.push_back({block.substr(2, block.find('\n') - 2), block});
    at = next == std::string::npos ? next : next + 1;
  }
  return list;
}

// The page a step left on screen: its class and title as the screen's first line gives them.
std::string pageOf(const Step& step) {
  const size_t at = step.output.find("\nscreen: ");
  if (at == std::string::npos) return "";
  const size_t from = at + 9;
  return step.output.substr(from, step.output.find('\n', from) - from);
}

// What a user must never read: a strings-table key shown as it is ("tips_focus_ok"), a server's code word
// ("NO_PERMISSION", "FAIL") in any quoted text of a screen or on an alert's button, and a toast drawn with its icon
// alone, on the screen or come and gone during a command.
std::vector<std::string> bareTexts(const std::string& output) {
  // A quoted text, or an alert's button ("[1:OK]").
  static const std::regex key(R"re(("|\[[0-9]+:)([a-z]+_[A-Za-z0-9_]+|[A-Z][A-Z0-9_]{2,})("|\]))re");
  static const std::regex iconOnlyToast(R"re(^toast: (<[^>]*>)?\s*(\(gone\))?$)re");
  std::vector<std::string> found;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("> ", 0) == 0) continue;  // the command's own echo
    if (std::regex_search(line, key) || std::regex_match(line, iconOnlyToast)) found.push_back(line);
  }
  return found;
}

TEST(ItclientClientWalk, BareTextsAreFoundWhereverAScreenShowsThem) {
  const std::string clean =
      "screen: ITMeViewController \"我\"\n  Label #x \"关注成功\" placeholder=\"名字/手机号\"\n"
      "toast: <icon_complete> \"已接受报名\" (gone)\ntoast: <icon_complete> \"已退出登录\"\nalert: \"提示\" "
      "\"没有安装QQ\" [0:OK]\n"
      "> tap FAIL_BUTTON\n";
  EXPECT_TRUE(bareTexts(clean).empty());
  for (const char* line : {"  Label #x \"tips_focus_ok\"", "toast: <icon_close> \"NO_PERMISSION\"", "  Label \"FAIL\"",
                           "toast: <icon_close>", "toast: <icon_close> ", "toast: <icon_close> (gone)",
                           "alert: \"提示\" \"没有安装QQ\" [0:tips_ok]"}) {
    EXPECT_EQ(bareTexts(line), std::vector<std::string>{line}) << line;
  }
}

TEST(ItclientClientWalk, EveryPageOpensThroughItsRouteAndShowsOnlyRealTexts) {
  testing_support::ItclientRun run = testing_support::runWalk("client-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  const std::vector<Step> walk = steps(out);

  // The pages in the order the walk meets them: each command and the page it leaves on screen.
  const std::string me = R"(ITMeViewController "我")", hub = R"(ITHomeController "Velomi")",
                    find = R"(ITFindViewController "发现")";
  std::vector<std::pair<std::string, std::string>> route = {{"tap meBtn", me}};
  const std::pair<const char*, const char*> meRows[] = {
      {"userNameLbl", R"(ITUserInfoViewController "个人主页")"},
      {"mysalonView", R"(ITMySalonViewController "我的沙龙")"},
      {"myWalletView", R"(ITMyWalletViewController "我的钱包")"},
      {"myCodeView", R"(ITMyCodeViewController "我的二维码")"},
      {"myInvitView", R"(ITMyVarudazViewController "我的邀约")"},
      {"myGoInvitView", R"(ITMyAppointmentViewController "我的赴约")"},
      {"updateInfoView", R"(ITPermissionSettingViewController "隐私权限")"},
      {"certificationView", R"(ITCertificationViewController "资质认证")"},
      {"setView", R"(ITSetViewController "权限设置")"},
      {"aboutView", R"(ITAboutViewsController "关于我们")"},
      {"adviceFeedbackView", R"(ITAdviceFeedbackViewController "意见反馈")"},
  };
  for (const auto& [row, page] : meRows) {
    route.push_back({std::string("tap ") + row, page});
    route.push_back({"back", me});
  }
  const std::vector<std::pair<std::string, std::string>> rest = {
      {"back", hub},
      {"tap foundBtn", find},
      {"tap friendView", R"(ITkeepanappointmentController "好友圈")"},
      {"back", find},
      {"tap celebrityView", R"(ITVarudazStarVIewController "邀约明星")"},
      {"back", find},
      {"back", hub},
      {"tap meetOfflineBtn", "ITGuideViewController"},
      {"tap guideImage3", R"(ITsalonViewController "主讲人")"},
      {"tap 北京市", R"(ITsalonViewController "主讲人")"},
      {"select tableView 0", R"(ITsalonDetailsViewController "活动详情")"},
      {"back", R"(ITsalonViewController "主讲人")"},
      {"back", hub},
      {"tap messageBtn", R"(ITMessageViewController "消息")"},
      {"select tableview 0", R"(ITsalonDetailsViewController "活动详情")"},
      {"back", R"(ITMessageViewController "消息")"},
      {"back", hub},
      {"tap searchBar", R"(ITHomeSearchController "首页搜索")"},
      {"select contactsinfo 0", R"(ITUserInfoViewController "个人主页")"},
      {"tap invitView", R"(ITUserCommentViewController "个人评价")"},
      {"back", R"(ITUserInfoViewController "个人主页")"},
      {"tap salonView", R"(ITSalonCommentViewController "主讲人评分")"},
      {"back", R"(ITUserInfoViewController "个人主页")"},
      {"back", R"(ITHomeSearchController "首页搜索")"},
      {"back", hub},
      {"tap meBtn", me},
      {"tap setView", R"(ITSetViewController "权限设置")"},
      {"wait 4", "ITLoginViewController"},
  };
  route.insert(route.end(), rest.begin(), rest.end());
  size_t next = 0;
  for (const auto& [command, page] : route) {
    while (next < walk.size() && walk[next].command != command) ++next;
    ASSERT_LT(next, walk.size()) << "no \"" << command << "\" where " << page << " was to show";
    EXPECT_EQ(pageOf(walk[next]), page) << walk[next].output;
    ++next;
  }

  // What the pages show on the way.
  struct Seen {
    const char* command;
    int nth;
    const char* text;
  };
  const Seen seen[] = {
      {"tap meBtn", 0, "Label #EscapistOneViewLabel \"商家办公\""},
      {"tap meBtn", 0, "Label #InvitationtoregisterViewLabel \"Velomi邀请注册\""},
      {"tap userNameLbl", 0, "Label #userNameLbl \"王嘉\""},
      {"tap myWalletView", 0, "Label #balanceLabel \"3,520.00元\""},
      {"tap myCodeView", 0, "ImageView #codeImageView"},
      {"tap InvitationtoregisterView", 0, "Button #weixinFriendBtn \"微信好友\""},
      {"tap aboutView", 0, "Label #versionLbl \"版本 "},
      {"wait 1", 0, "Label #middleLabel "},  // a row of the friend circle
      {"wait 1", 1, "Label #oneUserNameLbl \"姓名：王嘉\""},
      {"wait 1", 2, "Label #salonThemeLbl \"读书分享沙龙\""},
      {"select tableView 0", 0, "Label #themeLabel \"读书分享沙龙\""},
      {"wait 1", 3, "Label #content \"沙龙「硬件创业沙龙」的主讲席位有了新出价\""},
      {"select tableview 0", 0, "Label #themeLabel \"硬件创业沙龙\""},
      {"return searchBar", 0, "Label #userName \"林晓\""},
      {"select contactsinfo 0", 0, "Label #userNameLbl \"林晓\""},
      {"wait 1", 4, "Label #invteAppointmentLbl \"赴约:18次\""},
      {"wait 1", 4, "Label #contentLbl \"准时，聊得很好\""},
      {"wait 1", 5, "Label #emptyLabel \"还没有收到评价\""},
      {"tap loginOutView", 0, "toast: <icon_complete> \"已退出登录\""},
      {"wait 4", 0, "TextField #userNameTxt"},
  };
  for (const auto& s : seen) {
    const std::string shown = commandOutput(out, s.command, s.nth);
    EXPECT_NE(shown.find(s.text), std::string::npos) << s.command << " #" << s.nth << "\n" << shown;
  }
  // The me page keeps its fans-and-follows and requirements rows hidden; the share sheet closes on cancel.
  for (const char* hidden : {"邀粉", "邀约条件"}) {
    EXPECT_EQ(commandOutput(out, "tap meBtn").find(hidden), std::string::npos) << hidden;
  }
  EXPECT_EQ(commandOutput(out, "tap cancelBtn").find("#weixinFriendBtn"), std::string::npos);
  // The web office opened in the browser with the user name alone (masked in the log, as every phone number).
  EXPECT_NE(run.log.find("loginValidate.do?username=138****8004"), std::string::npos) << run.log;

  EXPECT_EQ(bareTexts(out), std::vector<std::string>{});
  for (const std::string* text : std::vector<const std::string*>{&out, &run.log, &run.errors})
    EXPECT_EQ(text->find("demo1234"), std::string::npos);
}

}  // namespace
