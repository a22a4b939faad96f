// The evaluations a speaker received, as a visitor of the speaker's profile meets them: the header from the user
// record, the pages of the list (twenty, then the rest on pull-up), the empty look and the failures.

#include <gtest/gtest.h>

#include "appointments/AttendeePagesFixture.h"
#include "core/ITBaseTableView.h"
#include "invitations/ITCommentModel.h"
#include "salons/ITSalonCommentViewController.h"

namespace attendee_test {
namespace {

// Builds evaluation row k, with its id and evaluator derived from k. For example, evaluation(21)
// has id "c-21" and evaluator "u-121" named "听众21". Every row has the same time, and the score
// defaults to "90".
json evaluation(int k, const std::string& score = "90") {
  return {{"id", "c-" + std::to_string(k)},
          {"type", "SALON"},
          {"parentId", "u-5"},
          {"score", score},
          {"time", "2030-06-02 10:00:00"},
          {"fromUser", {{"userId", "u-" + std::to_string(100 + k)}, {"userName", "听众" + std::to_string(k)}}}};
}

class SalonComments : public AttendeePages {
 protected:
  // `total` evaluations of u-5 served in the pages asked.
  void serve(int total) {
    // Reads pageNo and pageSize from the request, defaulting to 1 and 20, and serves rows
    // (pageNo-1)*pageSize+1 through min(total, pageNo*pageSize). With total 21, page 1 yields rows
    // 1..20 and page 2 yields only row 21. A page past the end yields an empty loop and no rows.
    h.server.on("commentService", "getComment", [total](const demo::ApiRequest& r) {
      const int pageNo = std::stoi(r.params().value("pageNo", "1"));
      const int pageSize = std::stoi(r.params().value("pageSize", "20"));
      std::vector<json> rows;
      for (int k = (pageNo - 1) * pageSize + 1; k <= std::min(total, pageNo * pageSize); ++k)
        rows.push_back(evaluation(k));
      return demo::ApiReply::success(testing_support::listPage(rows, pageNo, total));
    });
  }
  // Settles before returning, so the first page request has been answered when the caller reads
  // the rows.
  ITSalonCommentViewController* open(const ITUser& user) {
    auto p = ITSalonCommentViewController::initWithUser(user);
    h.openPage(p);
    h.settle();
    return p.get();
  }
  size_t rowCount(ITSalonCommentViewController& p) {
    const auto* rows = p.tableView->rows<ITCommentModel>();
    // A table that holds no comment vector yet counts as zero rows rather than failing.
    return rows ? rows->size() : 0;
  }
  static ITUser speaker() {
    ITUser user;
    user.userId = "u-5";
    return user;
  }
};

TEST_F(SalonComments, TheHeaderShowsTheScoreAndCountsWithEmptyOnesAsZero) {
  serve(1);
  ITUser user = speaker();
  user.salonScore = "87";
  user.salonCount = "4";
  user.salonLateCount = "1";
  auto* p = open(user);
  EXPECT_EQ(top(), "主讲人评分");
  // Only the score, the count and the late count are set. Every count left empty must read as 0,
  // and the score is shown to one decimal: "87" becomes "87.0分".
  for (const char* text : {"87.0分", "主讲4次", "爽约0次", "参与0次", "迟到1次", "早退0次"}) {
    EXPECT_TRUE(shows(text)) << text << "\n" << h.screen();
  }
  // The header's height is its label's height plus 38, and the head view's frame follows that
  // constraint.
  EXPECT_DOUBLE_EQ(p->salonViewHeightConstraint, p->salonLabelHeight + 38);
  EXPECT_DOUBLE_EQ(p->headView->frame().height(), p->salonViewHeightConstraint);
  // The first request asks for page 1 of 20 of u-5's SALON evaluations, newest first.
  EXPECT_EQ(sent("getComment", "commentService").front(),
            json({{"parentId", "u-5"}, {"type", "SALON"}, {"sort", "desc"}, {"pageNo", "1"}, {"pageSize", "20"}}));
}

TEST_F(SalonComments, AUserWithoutScoreOrEvaluationsSeesEmptyStarsAndThePlaceholder) {
  serve(0);
  open(speaker());
  EXPECT_TRUE(shows("0.0分"));
  EXPECT_TRUE(toasted("tips_user_comment_emtpy"));
}

TEST_F(SalonComments, TwentyOneEvaluationsLoadAsTwentyRowsThenOneMore) {
  serve(21);
  auto* p = open(speaker());
  EXPECT_EQ(rowCount(*p), 20u);
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(rowCount(*p), 21u);
  const auto asked = sent("getComment", "commentService");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]["pageNo"], "2");
  // A row: the evaluator, the stars with the score and the day.
  auto cell = ITSalonCommentTableViewCell::cellWithTableView(*p->tableView, {0, 20});
  EXPECT_EQ(cell->userNameLbl->text(), "听众21");
  // The full timestamp is cut to month and day.
  EXPECT_EQ(cell->timeLbl->text(), "06月02日");
  EXPECT_FALSE(cell->scroeView->subviews().empty());
  EXPECT_DOUBLE_EQ(p->heightForRowAtIndexPath(*p->tableView, {0, 0}), 85);
}

TEST_F(SalonComments, AnEmptyScoreDrawsNoStarsAndAReusedRowDropsItsOldOnes) {
  ITSalonCommentTableViewCell cell;
  ITCommentModel scored, blank;
  scored.score = "80";
  // The same cell is given a scored model and then a blank one, as a reused row would be. The
  // blank one must remove the star view the first one added.
  cell.setModel(scored);
  EXPECT_EQ(cell.scroeView->subviews().size(), 1u);
  cell.setModel(blank);
  EXPECT_TRUE(cell.scroeView->subviews().empty());
  EXPECT_TRUE(cell.timeLbl->text().empty());
}

TEST_F(SalonComments, AFailedNextPageSaysItsMessageAndKeepsTheRows) {
  serve(25);
  auto* p = open(speaker());
  ASSERT_EQ(rowCount(*p), 20u);
  // From here on, getComment answers SYSTEM_ERROR, so the pull-up's page 2 fails.
  reply("getComment", nullptr, "SYSTEM_ERROR", "commentService");
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.driver.runUntilIdle();
  h.driver.advance(1s);
  EXPECT_TRUE(shows("失败了")) << h.screen();
  h.settle();
  // The failure leaves the 20 rows of the first page in place.
  EXPECT_EQ(rowCount(*p), 20u);
}

}  // namespace
}  // namespace attendee_test
