#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

// The text of the first line of the block that names the view, "" when there is none.
std::string shownText(const std::string& block, const std::string& identifier) {
  const size_t at = block.find("#" + identifier + " \"");
  if (at == std::string::npos) return "";
  const size_t begin = at + identifier.size() + 3;
  return block.substr(begin, block.find('"', begin) - begin);
}

// The lines of the list's row whose theme is the text, up to the next row.
std::string rowOf(const std::string& screen, const std::string& cellClass, const std::string& theme) {
  const size_t themeAt = screen.find("#varudazThemeLbl \"" + theme + "\"");
  if (themeAt == std::string::npos) return "";
  const size_t begin = screen.rfind(cellClass + " [", themeAt);
  if (begin == std::string::npos) return "";
  const size_t end = screen.find(cellClass + " [", themeAt);
  return screen.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

TEST(ItclientPublishWalk, ANewUserPublishesAnInvitationThroughEveryStepAndFindsItsTimeOnItsPageAndRows) {
  testing_support::ItclientRun run = testing_support::runWalk("publish-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const size_t wizard = run.output.find("> goto publish\nscreen: ITIInvitationViewController \"发布邀约\"");
  ASSERT_NE(wizard, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"2人\"", wizard), std::string::npos) << run.output;
  // The demo server accepted the invitation and the wizard opened its page.
  EXPECT_NE(testing_support::commandOutput(run.output, "screen", 0).find("screen: ITInviteDetailsController"),
            std::string::npos)
      << run.output;
  const size_t published = run.log.find("publishInvite");
  ASSERT_NE(published, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SUCCESS", published), std::string::npos);
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
  // Her own profile, before and after: her 邀约 count grows by one.
  EXPECT_EQ(shownText(testing_support::commandOutput(run.output, "goto profile u-1001", 0), "inviteCountLbl"),
            "邀约9次")
      << run.output;
  EXPECT_EQ(shownText(testing_support::commandOutput(run.output, "goto profile u-1001", 1), "inviteCountLbl"),
            "邀约10次")
      << run.output;

  // The new invitation's row, the last of its list, shows the start its page shows and the time left: on the
  // publisher's 我的邀约 (published through the wizard) and on the invited person's 我的赴约 (a direct invitation).
  struct Case {
    int page;  // the invitation's own page: the walk's first or second screen
    int list;  // the list scrolled to its end
    const char* cellClass;
    const char* theme;
  };
  const Case cases[] = {
      {0, 0, "ITMyVarudazTableViewCell", "周末一起喝茶聊项目"},
      {1, 1, "ITMyAppointmentTableViewCell", "海边喝茶"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    const std::string page = testing_support::commandOutput(run.output, "screen", c.page);
    ASSERT_EQ(shownText(page, "themeLabel"), c.theme) << page;
    const std::string start = shownText(page, "dateone");
    ASSERT_NE(start, "") << page;
    const std::string list = testing_support::commandOutput(run.output, "scroll tableView down 2000", c.list);
    const std::string row = rowOf(list, c.cellClass, c.theme);
    ASSERT_NE(row, "") << list;
    EXPECT_EQ(shownText(row, "starTimeLbl"), start) << row;
    EXPECT_EQ(shownText(row, "textViewLabel"), "距开始") << row;
    EXPECT_NE(shownText(row, "surplusTimeLbl"), "") << row;
  }
}
