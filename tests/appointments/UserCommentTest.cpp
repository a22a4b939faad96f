// The evaluations a user received: the header's counts and score, the request, and rows that grow with their text.

#include <gtest/gtest.h>

#include "AttendeePagesFixture.h"
#include "appointments/ITUserCommentViewController.h"
#include "platform/ui/Label.h"

namespace attendee_test {
namespace {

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
  auto* p = open(user, {comment("准时 靠谱", "96.67")});
  EXPECT_EQ(labelText("invteAppointmentLbl"), "赴约:5次");
  EXPECT_EQ(labelText("invitationLbl"), "邀约:0次");
  EXPECT_EQ(labelText("inviteMissLbl"), "爽约:1次");
  EXPECT_TRUE(p->inviteNumberView->subviews().empty()) << "no score, no stars";
  EXPECT_EQ(sent("getComment", "commentService").back(),
            json({{"parentId", "u-5"}, {"type", "USER"}, {"sort", "desc"}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_TRUE(shows("准时 靠谱"));
  EXPECT_TRUE(shows("96.7分"));
  EXPECT_EQ(labelText("timeLbl"), "06月02日");
}

TEST_F(UserComments, ALongTextGrowsItsRowAndNoneKeepsTheLayoutHeight) {
  ITUser user;
  user.userId = "u-5";
  user.userScore = "88";
  std::string longText;
  for (int i = 0; i < 120; ++i) longText += "很好";
  auto* p = open(user, {comment("", ""), comment(longText, "80")});
  EXPECT_FALSE(p->inviteNumberView->subviews().empty());
  auto& table = *p->tableView;
  EXPECT_DOUBLE_EQ(p->heightForRowAtIndexPath(table, {0, 0}), ITUserCommentTableViewCell::kHeight);
  EXPECT_GT(p->heightForRowAtIndexPath(table, {0, 1}), ITUserCommentTableViewCell::kHeight + 20);
}

TEST_F(UserComments, NoEvaluationsShowTheEmptyView) {
  ITUser user;
  user.userId = "u-5";
  open(user, {});
  EXPECT_TRUE(toasted("tips_user_comment_emtpy"));
}

}  // namespace
}  // namespace attendee_test
