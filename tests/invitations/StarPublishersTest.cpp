// The star publishers: users paired two to a row, paged by users with the footer counting rows, the search rules,
// and a slot opening the user's profile.

#include <gtest/gtest.h>

#include "appointments/AttendeePagesFixture.h"
#include "invitations/ITVarudazStarVIewController.h"
#include "profiles/ITUserInfoViewController.h"

namespace attendee_test {
namespace {

// Score and invite count are strings; passing empty ones tests what a slot shows when they are
// blank.
json star(int n, const std::string& score = "4.5", const std::string& inviteCount = "3") {
  return {{"userId", "u-" + std::to_string(n)},
          {"userName", "明星" + std::to_string(n)},
          {"userScore", score},
          {"inviteCount", inviteCount}};
}

// Users numbered from `from` upward, e.g. stars(21, 3) gives u-21, u-22 and u-23.
std::vector<json> stars(int from, int count) {
  std::vector<json> list;
  for (int n = from; n < from + count; ++n) list.push_back(star(n));
  return list;
}

class StarPublishers : public AttendeePages {
 protected:
  // The first search reply is queued before the page is opened, as the page requests its first
  // page when shown.
  ITVarudazStarVIewController* open(const json& result) {
    reply("searchInviteStar", result, "SUCCESS", "userService");
    auto p = std::make_shared<ITVarudazStarVIewController>();
    h.openPage(p);
    h.settle();
    return p.get();
  }
  // Takes the total before the page number, the reverse of listPage's order, and passes no further
  // value for its last argument.
  static json pageOf(const std::vector<json>& list, int total, int pageNo) {
    return testing_support::listPage(list, pageNo, total, std::nullopt);
  }
};

// Rows are the user count halved and rounded up: 5 users give 3 rows, u-3 sits second in the
// middle row, and the last row holds one user.
TEST_F(StarPublishers, UsersArePairedInTheirOrderAndTheLastOddOneStandsAlone) {
  const struct {
    int users;
    size_t rows;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 3}};
  for (const auto& c : cases) {
    std::vector<ITVarudazStar> users(c.users);
    for (int k = 0; k < c.users; ++k) users[k].userId = "u-" + std::to_string(k);
    auto rows = ITVarudazStarVIewController::dataProcessing(users);
    ASSERT_EQ(rows.size(), c.rows) << c.users;
    if (c.users == 5) {
      EXPECT_EQ(rows[1][1].userId, "u-3");
      EXPECT_EQ(rows[2].size(), 1u);
    }
  }
}

// The first page's 20 users make 10 rows and a total of 23 leaves more to load; the second page's
// 3 users add 2 rows, making 12, after which no more are wanted.
TEST_F(StarPublishers, PagesCountUsersAndTheFooterStopsAtTheLastRow) {
  auto* p = open(pageOf(stars(1, 20), 23, 1));
  EXPECT_EQ(sent("searchInviteStar", "userService").front(),
            json({{"pageSize", "20"}, {"pageNo", "1"}, {"keyword", ""}}));
  auto& table = *p->tableView;
  EXPECT_EQ(table.rowCount(), 10u);
  EXPECT_TRUE(p->tableView->isNeedPlusData(1)) << "three more users make two more rows";
  reply("searchInviteStar", pageOf(stars(21, 3), 23, 2), "SUCCESS", "userService");
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(sent("searchInviteStar", "userService").back()["pageNo"], "2");
  EXPECT_EQ(table.rowCount(), 12u) << "the second page is kept, not dropped as too many";
  EXPECT_FALSE(p->tableView->isNeedPlusData(1));
}

TEST_F(StarPublishers, ASlotShowsItsUserAndOpensTheProfile) {
  // Blank score and count show as 0.0 and 0, and a score of 4.56 is shown to one decimal as 4.6.
  open(pageOf({star(1, "", ""), star(2, "4.56", "7")}, 2, 1));
  EXPECT_EQ(labelText("oneUserNameLbl"), "姓名：明星1");
  EXPECT_EQ(labelText("oneUserscoreLbl"), "评分：0.0分");
  EXPECT_EQ(labelText("oneUserInvitenumberLbl"), "邀请次数：0次");
  EXPECT_EQ(labelText("twoUserscoreLbl"), "评分：4.6分");
  EXPECT_EQ(labelText("twoUserInvitenumberLbl"), "邀请次数：7次");
  // The second slot of the row opens the profile of its own user, u-2.
  h.tap("twoItemView");
  auto* profile = visible<ITUserInfoViewController>();
  ASSERT_NE(profile, nullptr) << top();
  EXPECT_EQ(profile->userId, "u-2");
}

// A keyword of spaces only is refused with a toast and sends nothing, so the opening load stays
// the only request; a named search with no result shows the empty-search toast and leaves the
// table with no rows.
TEST_F(StarPublishers, ABlankSearchIsRefusedAndANamedOneFindsNobody) {
  auto* p = open(pageOf(stars(1, 2), 2, 1));
  ASSERT_TRUE(h.driver.type("searchBar", "  "));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.letPass(std::chrono::seconds(1));
  EXPECT_TRUE(toasted("tips_please_input_keywords"));
  EXPECT_EQ(sent("searchInviteStar", "userService").size(), 1u);
  ASSERT_TRUE(h.driver.clear("searchBar"));
  h.letPass(std::chrono::seconds(1));  // the toast goes
  reply("searchInviteStar", pageOf({}, 0, 1), "SUCCESS", "userService");
  ASSERT_TRUE(h.driver.type("searchBar", "无名"));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_EQ(sent("searchInviteStar", "userService").back()["keyword"], "无名");
  EXPECT_TRUE(toasted("tips_varudaz_star_search_emtpy"));
  EXPECT_TRUE(p->tableView->rowCount() == 0);
}

}  // namespace
}  // namespace attendee_test
