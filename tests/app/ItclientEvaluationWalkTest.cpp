#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

// The output of the first "screen" after the command `after`, up to the next command.
std::string firstScreenAfter(const std::string& out, const std::string& after) {
  const size_t at = out.find("> screen", out.find(after));
  if (at == std::string::npos) return "";
  return out.substr(at, out.find("\n> ", at + 1) - at);
}

}  // namespace

TEST(ItclientEvaluationWalk, BothSidesFindTheirMeetingEvaluateItAndReadWhatTheyReceived) {
  auto run = testing_support::runWalk("evaluation-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // The attendee signs in first: his own two parts done, the publisher not yet signed in, no evaluation is offered
  // but the wait for him; the publisher's last scan opens the meeting to it.
  const std::string attendeeSigned = commandOutput(out, "wait 3", 1);
  EXPECT_NE(attendeeSigned.find("Button #statusBtn \"你已签到，等对方也签到后就能评价了\""), std::string::npos)
      << attendeeSigned;
  EXPECT_NE(commandOutput(out, "back").find("#meKeepan \"签到\""), std::string::npos) << commandOutput(out, "back");
  const std::string publisherSigned = commandOutput(out, "wait 3", 2);
  EXPECT_NE(publisherSigned.find("Button #statusBtn \"签到完成\""), std::string::npos) << publisherSigned;
  EXPECT_NE(commandOutput(out, "back", 2).find("#meKeepan \"评价\""), std::string::npos)
      << commandOutput(out, "back", 2);
  // The publisher's search finds the signed-in meeting, ready to evaluate.
  const std::string found = firstScreenAfter(out, "> return searchBar");
  EXPECT_NE(found.find("一起看展"), std::string::npos) << found;
  EXPECT_NE(found.find("评价"), std::string::npos) << found;
  // After his two evaluations both marks are done, and his row reads finished.
  const std::string publisherDone = firstScreenAfter(out, "> type textView 准时 健谈");
  EXPECT_NE(publisherDone.find("已评价"), std::string::npos) << publisherDone;
  EXPECT_EQ(publisherDone.find("去评价"), std::string::npos) << publisherDone;
  // The attendee's two evaluations finish the meeting for both.
  const std::string attendeeDone = firstScreenAfter(out, "> type textView 很有收获");
  EXPECT_EQ(attendeeDone.find("去评价"), std::string::npos) << attendeeDone;
  const std::string attendeeRow = firstScreenAfter(out.substr(out.find("> type textView 很有收获")), "> back");
  EXPECT_NE(attendeeRow.find("已完成"), std::string::npos) << attendeeRow;
  // What the publisher wrote reaches the attendee, through his own profile's invitation record.
  const std::string received = firstScreenAfter(out, "> tap invitView");
  EXPECT_NE(received.find("screen: ITUserCommentViewController \"个人评价\""), std::string::npos) << received;
  EXPECT_NE(received.find("准时 健谈"), std::string::npos) << received;
  const std::string stars = firstScreenAfter(out, "> tap celebrityView");
  EXPECT_NE(stars.find("邀约明星"), std::string::npos) << stars;
  const std::string searched = firstScreenAfter(out, "> goto search-invitations 一起看展");
  EXPECT_NE(searched.find("一起看展"), std::string::npos) << searched;
  for (const char* secret : {"demo1234"}) {
    EXPECT_EQ(out.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.log.find(secret), std::string::npos) << secret;
  }
}
