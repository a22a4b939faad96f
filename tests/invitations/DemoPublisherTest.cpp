// The publisher's side of the demo world, walked through the client's services: the seeded invitations, messages
// and applications, and the server deciding who may accept, cancel and write.

#include <gtest/gtest.h>

#include <set>

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITServiceCall.h"
#include "invitations/ITInviteMessageService.h"
#include "support/DemoServerTest.h"

namespace {

using Details = ITkeepanappointmentDetailsService;
using Messages = ITInviteMessageService;

using DemoPublisherTest = testing_support::DemoServerTest;

// Logged in as the publisher of i-3121. With page size 5 and page 1, the six messages fill a page
// of five while pageModel.totalSize still reports 6, so the total counts the whole set and not
// just the page. Passing the message id c-14 with page size 999 returns its two entries in
// ascending order.
TEST_F(DemoPublisherTest, ThePublishersInvitationHoldsMessagesRepliesAndApplicationsInEveryState) {
  logIn("13800138001");
  auto preview = Messages::CommentWithparentId("i-3121", "INVITE", 5, 1, "desc");
  ASSERT_EQ(preview.result.list.size(), 5u);
  EXPECT_EQ(preview.result.pageModel.totalSize, 6);
  EXPECT_EQ(Messages::CommentWithparentId("c-14", "INVITE", 999, 1, "asc").result.list.size(), 2u);

  // An empty state filter gives the publisher every application, whatever its state: one each in
  // audit, invalid and cancel.
  auto applications = Details::inviteapplyforWithinviteId("i-3121", 20, 1, "");
  ASSERT_EQ(applications.result.list.size(), 3u);
  std::set<std::string> states;
  for (const auto& a : applications.result.list) states.insert(a.inviteStatus);
  EXPECT_EQ(states, (std::set<std::string>{"audit", "invalid", "cancel"}));
  // Each application carries its own proposed start time and place, apart from the invitation's.
  EXPECT_EQ(applications.result.list[0].startTime, "2030-07-05 08:00:00");  // a proposed time
  EXPECT_EQ(applications.result.list[0].KAASite.sellerId, "m-2001");        // and place
  // The states argument is a semicolon-separated filter, and of i-3122's applications only one
  // falls in accepted, evaluate or achieve.
  auto participants = Details::inviteapplyforWithinviteId("i-3122", 6, 1, "accepted;evaluate;achieve");
  ASSERT_EQ(participants.result.list.size(), 1u);
  EXPECT_EQ(participants.result.list[0].applicantUser.userName, "周毅");
}

// 13800138002 is not the publisher. His accept and his attempt to cancel or write in the name of
// u-1001 are refused. i-3122 staying accepted shows the refused cancel changed nothing.
TEST_F(DemoPublisherTest, OnlyThePublisherAcceptsAndEveryoneActsOnlyForHimself) {
  logIn("13800138002");
  EXPECT_EQ(Details::invitationtoapplyforWithapplicationId("a-21", "", Details::kAcceptFromApplications).code,
            "NO_PERMISSION");
  // The raw ITServiceCall lets the test put another user's id in the parameters, so the refusal
  // has to come from the server rather than the client wrapper.
  EXPECT_EQ((ITServiceCall::call<ITBaseResponse>("inviteService", "cancellationOfApplication",
                                                 {{"inviteId", "i-3122"}, {"userId", "u-1001"}})
                 .code),
            "NO_PERMISSION");
  EXPECT_EQ((ITServiceCall::call<ITBaseResponse>(
                 "commentService", "saveComment",
                 {{"str", {{"inviteId", "i-3101"}, {"fromId", "u-1001"}, {"type", "INVITE"}, {"content", "冒名"}}}})
                 .code),
            "NO_PERMISSION");
  EXPECT_EQ(Details::InviteDetailsWithinviteId("i-3122").result.status, "accepted");

  // The publisher's accept moves i-3121 from released to accepted. He can then write on it and
  // cancel i-3122, which turns the earlier accepted state into cancel.
  logIn("13800138001");
  EXPECT_EQ(Details::invitationtoapplyforWithapplicationId("a-21", "", Details::kAcceptFromApplications).code,
            "SUCCESS");
  EXPECT_EQ(Details::InviteDetailsWithinviteId("i-3121").result.status, "accepted");
  EXPECT_EQ(Messages::saveCommentWithinviteId("i-3121", "u-1004", "谢谢", "INVITE", "c-17").code, "SUCCESS");
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId("i-3122").code, "SUCCESS");
  EXPECT_EQ(Details::InviteDetailsWithinviteId("i-3122").result.status, "cancel");
}

// The applications of an invitation, with their messages, proposals and accept buttons, are the publisher's;
// anyone else sees no more than who takes part.
TEST_F(DemoPublisherTest, OnlyThePublisherReadsTheApplications) {
  // phone picks the login, states is passed as the filter, and applications holds the exact ids
  // that caller must see.
  struct Case {
    const char* phone;
    const char* inviteId;
    const char* states;
    std::set<std::string> applications;
  };
  const Case cases[] = {
      {"13800138001", "i-3121", "", {"a-21", "a-22", "a-23"}},
      {"13800138002", "i-3121", "", {}},  // his own pending application included
      {"13800138004", "i-3121", "audit", {}},
      {"13800138001", "i-3122", "", {"a-24", "a-25"}},
      {"13800138004", "i-3122", "", {"a-24"}},  // a participant's list for the details page
      {"13800138003", "i-3122", "accepted;evaluate;achieve", {"a-24"}},
  };
  // Each case logs in again so the token matches its phone. Comparing totalSize with the expected
  // set shows the hidden applications are left out of the count too, not only out of the list.
  for (const auto& c : cases) {
    logIn(c.phone);
    auto reply = Details::inviteapplyforWithinviteId(c.inviteId, 20, 1, c.states);
    ASSERT_TRUE(reply.isSuccessed()) << reply.msg;
    std::set<std::string> seen;
    for (const auto& a : reply.result.list) seen.insert(a.applyforId);
    EXPECT_EQ(seen, c.applications) << c.phone << " " << c.inviteId << " " << c.states;
    EXPECT_EQ(reply.result.pageModel.totalSize, static_cast<int>(c.applications.size()));
  }
}

// No logIn has run yet, so both calls carry no known token and get TOKEN_INVALID. i-3121 still
// being released afterwards shows the refused accept left no trace.
TEST_F(DemoPublisherTest, ACallWithoutAKnownTokenActsForNobody) {
  EXPECT_EQ(Details::inviteapplyforWithinviteId("i-3121", 20, 1, "").code, "TOKEN_INVALID");
  EXPECT_EQ(Details::invitationtoapplyforWithapplicationId("a-21", "", Details::kAcceptFromApplications).code,
            "TOKEN_INVALID");
  logIn("13800138001");
  EXPECT_EQ(Details::InviteDetailsWithinviteId("i-3121").result.status, "released");
}

}  // namespace
