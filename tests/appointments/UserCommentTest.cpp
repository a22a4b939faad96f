// The evaluations a user received: the header's counts and score, the request, and rows that grow with their text.

#include <gtest/gtest.h>

#include "AttendeePagesFixture.h"
#include "appointments/ITUserCommentViewController.h"
#include "platform/ui/Label.h"
#include "salons/ITSalonCommentViewController.h"

namespace attendee_test {
namespace {

// Builds one evaluation row. Only content and score vary; type, time and author are fixed.
json comment(const std::string& content, const std::string& score) {
  return {{"id", "c-1"},
          {"type", "USER"},
          {"content", content},
          {"score", score},
          {"time", "2030-06-02 10:00:00"},
          {"fromUser", {{"userId", "u-9"}, {"userName", "周毅"}}}};
}

class UserComments : public AttendeePages {
 protected:
  // getComment is queued on commentService before the page is built with initWithUser, since the
  // page asks on open.
  ITUserCommentViewController* open(const ITUser& user, const std::vector<json>& rows) {
    reply("getComment", page(rows), "SUCCESS", "commentService");
    auto p = ITUserCommentViewController::initWithUser(user);
    h.openPage(p);
    h.settle();
    return p.get();
  }
};

TEST_F(UserComments, TheHeaderCountsMissingAsZeroAndTheListAsksForTheUsersEvaluations) {
  ITUser user;
  user.userId = "u-5";
  user.KAACount = "5";
  user.failsCount = "1";
  // The user has KAACount 5 and failsCount 1 but no invitation count, and the header shows that
  // missing count as 0.
  auto* p = open(user, {comment("准时 靠谱", "96.67")});
  EXPECT_EQ(labelText("invteAppointmentLbl"), "赴约:5次");
  EXPECT_EQ(labelText("invitationLbl"), "邀约:0次");
  EXPECT_EQ(labelText("inviteMissLbl"), "爽约:1次");
  // The user has no userScore, so no star views are added.
  EXPECT_TRUE(p->inviteNumberView->subviews().empty()) << "no score, no stars";
  // The request asks for this user's USER evaluations: parentId is the user's id, newest first
  // (sort desc), page 1 of 20.
  EXPECT_EQ(sent("getComment", "commentService").back(),
            json({{"parentId", "u-5"}, {"type", "USER"}, {"sort", "desc"}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_TRUE(shows("准时 靠谱"));
  // A score of "96.67" is shown rounded to one place.
  EXPECT_TRUE(shows("96.7分"));
  // The time "2030-06-02 10:00:00" shows month and day only.
  EXPECT_EQ(labelText("timeLbl"), "06月02日");
}

TEST_F(UserComments, ALongTextGrowsItsRowAndNoneKeepsTheLayoutHeight) {
  ITUser user;
  user.userId = "u-5";
  user.userScore = "88";
  std::string longText;
  // 120 repeats of a two-character word give 240 characters.
  for (int i = 0; i < 120; ++i) longText += "很好";
  auto* p = open(user, {comment("", ""), comment(longText, "80")});
  // userScore "88" is set here, so star views are added.
  EXPECT_FALSE(p->inviteNumberView->subviews().empty());
  auto& table = *p->tableView;
  // A row with empty content keeps the fixed layout height. The long text grows its row by more
  // than 20 points.
  EXPECT_DOUBLE_EQ(p->heightForRowAtIndexPath(table, {0, 0}), ITUserCommentTableViewCell::kHeight);
  EXPECT_GT(p->heightForRowAtIndexPath(table, {0, 1}), ITUserCommentTableViewCell::kHeight + 20);
}

TEST_F(UserComments, NoEvaluationsShowTheEmptyViewUnderTheHeader) {
  ITUser user;
  user.userId = "u-5";
  user.userScore = "88";
  user.KAACount = "3";
  auto* p = open(user, {});
  EXPECT_TRUE(seen(plat::localized("tips_user_comment_emtpy"))) << h.screen();
  // The score and the counters stay in sight above the placeholder.
  for (const char* counter : {"赴约:3次", "邀约:0次", "爽约:0次"}) EXPECT_TRUE(seen(counter)) << counter << h.screen();
  // The score "88" is shown with one decimal place.
  EXPECT_TRUE(seen("88.0分")) << h.screen();
  EXPECT_FALSE(p->inviteNumberView->subviews().empty());
}

// The speaker's evaluations share the list: his score and five counts stay in sight over the placeholder too.
TEST_F(UserComments, NoSpeakerEvaluationsShowTheEmptyViewUnderTheScoreAndTheCounts) {
  ITUser user;
  user.userId = "u-5";
  // The speaker page reads salonScore and salonCount. The four counts it does not set show as 0.
  user.salonScore = "90";
  user.salonCount = "2";
  reply("getComment", page({}), "SUCCESS", "commentService");
  h.openPage(ITSalonCommentViewController::initWithUser(user));
  h.settle();
  EXPECT_TRUE(seen(plat::localized("tips_user_comment_emtpy"))) << h.screen();
  for (const char* shown : {"90.0分", "主讲2次", "爽约0次", "参与0次", "迟到0次", "早退0次"}) {
    EXPECT_TRUE(seen(shown)) << shown << h.screen();
  }
}

}  // namespace
}  // namespace attendee_test
