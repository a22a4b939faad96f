// The speaker's evaluation of a salon's participants: reached from the page's evaluate step after the end, one
// participant or several at once rated with one score and one save.

#include <gtest/gtest.h>

#include "SalonPagesFixture.h"
#include "appointments/ITevaluateMultiTableViewCell.h"
#include "core/ITRateView.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITsalonEvaluateMultiController.h"

namespace salons_test {
namespace {

using std::chrono_literals::operator""ms;

// Clock time that lies after the salon's end; 11:00 on the same day, used in the first test, lies
// before it and is refused.
constexpr const char* kEvaluationAfterEnd = "2030-06-02 12:30:00";

// One row of the participant list, whose appointment id is "a-" plus the user id. open true marks
// a participant still to be rated; false shows the row as done.
json participant(const std::string& id, bool open) {
  return {{"id", "a-" + id}, {"applicantUser", person(id, "听众" + id)}, {"isEvaluate", open}};
}

class SpeakerEvaluation : public SalonPages {
 protected:
  // The seat holder's page of an ended salon, its evaluate step taken.
  ITsalonEvaluateMultiController* openAsSpeaker() {
    // The current user becomes the seat holder by being the salon's bid user.
    json r = salon("evaluate", 6, true);
    r["bidUser"] = person(kMe);
    r["bidPrice"] = "300";
    r["systemTime"] = kEvaluationAfterEnd;
    // Four participants, the last already rated, so rows 0 to 2 are open and row 3 is done.
    testing_support::answer(h.server, "commentService", "getSalonKeepAnAppointment",
                            testing_support::listPage({participant("u-11", true), participant("u-12", true),
                                                       participant("u-13", true), participant("u-14", false)},
                                                      1, 4));
    // Saves succeed unless a test answers the call again.
    reply("saveUserComment", "SUCCESS", "SUCCESS", "", "commentService");
    open(r, kEvaluationAfterEnd);
    // The evaluate step opens the rating page, and the second's advance lets it appear. A null
    // return means it never did.
    h.tap("joinButton");
    advance(1s);
    return visible<ITsalonEvaluateMultiController>();
  }
  std::vector<json> saves() { return sent("saveUserComment", "commentService"); }
  // The cell of row r in the only section, or null when that cell is not an evaluation row.
  ITevaluateMultiTableViewCell* row(ITsalonEvaluateMultiController* p, int r) {
    return dynamic_cast<ITevaluateMultiTableViewCell*>(
        p->tableview->plat::TableView::cellForRow(plat::IndexPath{0, r}));
  }
};

TEST_F(SpeakerEvaluation, OnlyAfterTheEndDoesTheSeatHolderReachIt) {
  json r = salon("evaluate", 6, true);
  r["bidUser"] = person(kMe);
  r["bidPrice"] = "300";
  open(r, "2030-06-02 11:00:00");
  h.tap("joinButton");
  // Before the end, the step is refused with a toast and no rating page opens.
  EXPECT_TRUE(toasted("COMMENT_TIME_ERROR"));
  EXPECT_EQ(visible<ITsalonEvaluateMultiController>(), nullptr);
}

TEST_F(SpeakerEvaluation, OneParticipantRatedWithoutTouchingTheStarsGetsAHundred) {
  auto* p = openAsSpeaker();
  ASSERT_NE(p, nullptr) << h.screen();
  EXPECT_EQ(p->title(), "评价TA");
  auto asked = sent("getSalonKeepAnAppointment", "commentService");
  ASSERT_EQ(asked.size(), 1u);
  // The list is asked for with the salon's id and the current user's id.
  EXPECT_EQ(asked[0]["inviteId"], "s-1");
  EXPECT_EQ(asked[0]["userId"], kMe);
  // A row's own button rates that one participant; with the stars untouched, the score starts at
  // 100.
  ASSERT_TRUE(h.driver.tap(row(p, 0)->evaluateOperateBtn.get())) << h.driver.lastError();
  h.runUntilIdle();
  EXPECT_EQ(p->commentScoresLabel->text(), "100");
  h.tap("confirmTheRating");
  ASSERT_EQ(saves().size(), 1u);
  const json str = saves()[0]["str"];
  EXPECT_EQ(str["score"], "100");
  // parentId is the participant's user id, not the a- prefixed appointment id.
  EXPECT_EQ(str["parentId"], "u-11");
  EXPECT_EQ(str["inviteId"], "s-1");
  EXPECT_EQ(str["attitudeScore"], "0");
  EXPECT_EQ(str["isCryptonym"], "false");
  EXPECT_TRUE(shows("评价成功！"));
  advance(3s);
  // Three seconds after the success, the participant list is fetched a second time.
  EXPECT_EQ(sent("getSalonKeepAnAppointment", "commentService").size(), 2u);
}

TEST_F(SpeakerEvaluation, SeveralChosenInTurnAreSavedOnceInThatOrderWithTheChosenScore) {
  auto* p = openAsSpeaker();
  ASSERT_NE(p, nullptr);
  h.tap("multiBtn");
  advance(1s);
  // Row 2 adds u-13, row 0 adds u-11 and row 1 adds u-12. Row 3 is skipped because it is done, and
  // row 0 again removes u-11, leaving u-13 then u-12.
  for (int r : {2, 0, 1, 3, 0}) {  // 3 is rated already; 0 is unchecked again
    ASSERT_TRUE(h.driver.selectRow("tableview", r));
    h.runUntilIdle();
  }
  EXPECT_EQ(p->chechedArray, (std::vector<std::string>{"u-13", "u-12"}));
  h.tap("affirmBtn");
  auto* stars = dynamic_cast<ITRateView*>(h.driver.findAny("rateView"));
  ASSERT_NE(stars, nullptr);
  // 4.3 stars show as 86, which is 4.3 × 20, the scale on which untouched stars give 100.
  p->rateViewDidUpdateRating(*stars, 4.3f);
  EXPECT_EQ(p->commentScoresLabel->text(), "86");
  h.tap("confirmTheRating");
  ASSERT_EQ(saves().size(), 1u);
  // All chosen ids go in one save, joined by semicolons in the order they were chosen.
  EXPECT_EQ(saves()[0]["str"]["parentId"], "u-13;u-12");
  EXPECT_EQ(saves()[0]["str"]["score"], "86");
  advance(3s);
  // After the success, the choice is emptied but the page stays in choosing mode.
  EXPECT_TRUE(p->chechedArray.empty());
  EXPECT_TRUE(p->choosing());
}

TEST_F(SpeakerEvaluation, NothingChosenIsRefusedAndARatedRowsButtonDoesNothing) {
  auto* p = openAsSpeaker();
  ASSERT_NE(p, nullptr);
  h.tap("multiBtn");
  advance(1s);
  h.tap("affirmBtn");
  // With nothing chosen, the confirm step is refused and the rating panel never appears.
  EXPECT_TRUE(toasted("tips_empty_selected_data"));
  EXPECT_EQ(h.driver.findAny("confirmTheRating"), nullptr);
  advance(3s);
  // Cancel leaves choosing mode. After that, a row tap opens the participant's profile instead of
  // choosing the row.
  h.tap("cancelBtn");
  advance(3s);
  // A done row's button takes no touches and is titled as finished.
  EXPECT_FALSE(row(p, 3)->evaluateOperateBtn->isUserInteractionEnabled());
  EXPECT_EQ(row(p, 3)->evaluateOperateBtn->currentTitle(), "已完成");
  ASSERT_TRUE(h.driver.selectRow("tableview", 1));
  h.runUntilIdle();
  EXPECT_NE(visible<ITUserInfoViewController>(), nullptr);
  EXPECT_TRUE(saves().empty());
}

TEST_F(SpeakerEvaluation, ARefusedSaveShowsTheServersWordsAndKeepsTheChoice) {
  auto* p = openAsSpeaker();
  ASSERT_NE(p, nullptr);
  // From here on, the save fails with a message of the server's own.
  reply("saveUserComment", nullptr, "COMMENT_ERROR", "已经评价过了", "commentService");
  h.tap("multiBtn");
  advance(1s);
  ASSERT_TRUE(h.driver.selectRow("tableview", 0));
  h.runUntilIdle();
  h.tap("affirmBtn");
  h.tap("confirmTheRating");
  EXPECT_TRUE(shows("已经评价过了"));
  // A failed save leaves the choice as it was, so the same participants can be rated again.
  EXPECT_EQ(p->chechedArray, (std::vector<std::string>{"u-11"}));
}

}  // namespace
}  // namespace salons_test
