// Every way into a salon of the demo server holds what a join holds, through the client's own services: joining,
// applying and accepting an invitation into it ask a password salon's password of the caller himself unless the
// invitation came from its publisher or its seat holder, and a real name as the join asks it. A salon application is
// decided by the salon's own road only, and nobody rates a salon he did not attend.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "DemoSalons.h"
#include "DemoWire.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "invitations/ITInviteMessageService.h"
#include "messages/ITMessageInfo.h"
#include "messages/ITMessageInfoService.h"
#include "support/DemoServerTest.h"

namespace salon_entry_test {
namespace {

using S = ITkeepanappointmentDetailsService;
using M = ITMessageInfoService;

constexpr long long kDay = 24 * 60 * 60, kHour = 60 * 60;
// 科技与生活 第1期: published by 周毅, who holds no certified real name.
constexpr const char* kSalonOfUncertifiedPublisher = "s-3304";

enum class Way { Join, Apply, AcceptInvitation };

struct Entry {
  const char* what;
  const char* salon;
  Way way;
  const char* inviterPhone;  // the invitation's sender, for an acceptance
  const char* phone;         // who comes in
  bool answeredPassword;     // his own right answer first
  const char* code;
};

void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.what; }

class DemoSalonEntry : public testing_support::DemoServerTest, public ::testing::WithParamInterface<Entry> {
 protected:
  // The salon two days ahead, whenever the test runs: every way into it is still open.
  void ahead(const std::string& salonId) {
    auto r = server.world().find("invites", "id", salonId);
    ASSERT_TRUE(r.is_object()) << salonId;
    r["startTime"] = demo::nowPlus(2 * kDay);
    r["endTime"] = demo::nowPlus(2 * kDay + 2 * kHour);
    server.world().put("invites", "id", r);
  }
  // The id of the invitation into the salon that the sender left the invitee, still waiting for an answer.
  std::string invitationMessage(const std::string& salon, const std::string& fromId, const std::string& toId) {
    std::string found;
    for (const auto& m : server.world().records("messages")) {
      if (m.value("type", "") == "InvitationSalon" && m.value("inviteId", "") == salon &&
          m.value("fromId", "") == fromId && m.value("toId", "") == toId && m.value("status", "") == "audit") {
        found = m.value("id", "");
      }
    }
    return found;
  }
  static bool seated(const std::string& salon, const std::string& userId) {
    const auto people = S::getSalonInviteInfoWithinviteId(salon, userId).result.appointmentUserList;
    return std::any_of(people.begin(), people.end(), [&](const ITUser& u) { return u.userId == userId; });
  }
};

TEST_P(DemoSalonEntry, TheWayInHoldsThePasswordAndTheRealNameAsAJoinDoes) {
  const Entry& c = GetParam();
  ahead(c.salon);
  std::string messageId;
  if (c.way == Way::AcceptInvitation) {
    const ITUser inviter = logIn(c.inviterPhone);
    const ITUser invitee = logIn(c.phone);
    logIn(c.inviterPhone);
    ASSERT_EQ(S::invitationSalonWithinviteId(c.salon, invitee.userId).code, "SUCCESS");
    messageId = invitationMessage(c.salon, inviter.userId, invitee.userId);
    ASSERT_FALSE(messageId.empty());
  }
  const ITUser me = logIn(c.phone);
  ASSERT_FALSE(seated(c.salon, me.userId));
  if (c.answeredPassword) {
    ASSERT_EQ(S::validateSalonPasswordWithinviteId(c.salon, demo::kDemoBeijingSalonPassword).result, "true");
  }
  std::string code;
  switch (c.way) {
    case Way::Join:
      code = S::participantsWithinviteId(c.salon, me.userId).code;
      break;
    case Way::Apply:
      code = S::applyForSalonAppointmentWithinviteId(c.salon, "想参加").code;
      break;
    case Way::AcceptInvitation:
      code = M::acceptInvitationSalonWithmessageId(messageId, messages::kAccept).code;
      break;
  }
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(seated(c.salon, me.userId), c.way != Way::Apply && code == "SUCCESS");
  if (c.way == Way::AcceptInvitation && code != "SUCCESS") {
    // A refused acceptance leaves the invitation to be answered once the invitee may come in.
    const auto m = server.world().find("messages", "id", messageId);
    EXPECT_EQ(m.value("status", ""), "audit");
  }
}

// 私享投资沙龙 (s-3208, password "2580") is 周毅's, and 陈冉 attends it; 硬件创业沙龙 (s-3201) is 王嘉's, and 周毅
// holds its seat. 林晓 holds a certified real name, 陈冉 none.
const Entry kEntries[] = {
    {"join without the password", demo::kSalonPasswordBeijing, Way::Join, nullptr, "13800138001", false,
     "SALON_PASSWORD_REQUIRED"},
    {"application without the password", demo::kSalonPasswordBeijing, Way::Apply, nullptr, "13800138001", false,
     "SALON_PASSWORD_REQUIRED"},
    {"an attendee's invitation", demo::kSalonPasswordBeijing, Way::AcceptInvitation, "13800138003", "13800138001",
     false, "SALON_PASSWORD_REQUIRED"},
    {"an attendee's invitation after the invitee's own answer", demo::kSalonPasswordBeijing, Way::AcceptInvitation,
     "13800138003", "13800138001", true, "SUCCESS"},
    {"the publisher's invitation", demo::kSalonPasswordBeijing, Way::AcceptInvitation, "13800138002", "13800138001",
     false, "SUCCESS"},
    {"the seat holder's invitation", demo::kSalonAuctionOpen, Way::AcceptInvitation, "13800138002", "13800138001",
     false, "SUCCESS"},
    {"join without a real name on either side", kSalonOfUncertifiedPublisher, Way::Join, nullptr, "13800138003", false,
     "REALNAME_REQUIRED"},
    {"the publisher's invitation without a real name on either side", kSalonOfUncertifiedPublisher,
     Way::AcceptInvitation, "13800138002", "13800138003", false, "REALNAME_REQUIRED"},
};

INSTANTIATE_TEST_SUITE_P(Ways, DemoSalonEntry, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                           return "case" + std::to_string(info.index);
                         });

class DemoSalonRules : public testing_support::DemoServerTest {};

// 周毅's application to 林晓's salon without speaker waits on her answer: the invitations' road does not decide it,
// nor changes the salon; the salon's own does.
TEST_F(DemoSalonRules, ASalonApplicationIsDecidedOnlyByTheSalonsOwnRoad) {
  logIn("13800138001");
  EXPECT_EQ(M::receiveApplicationWithapplicationId("a-3202-u-1002", "msg-4008", messages::kAccept).code,
            "INVITE_NOT_EXIST");
  EXPECT_EQ(server.world().find("invites", "id", demo::kSalonWithoutSpeaker).value("status", ""), "released");
  EXPECT_EQ(server.world().find("applications", "id", "a-3202-u-1002").value("inviteStatus", ""), "audit");
  EXPECT_EQ(M::receiveSalonApplicationWithapplicationId("a-3202-u-1002", "msg-4008", messages::kAccept).code,
            "SUCCESS");
  EXPECT_EQ(server.world().find("invites", "id", demo::kSalonWithoutSpeaker).value("status", ""), "released");
}

// 设计与增长沙龙 (s-3205) ended without a bid: its publisher 王嘉 is its speaker. 周毅's full attendance was confirmed,
// 林晓 checked in and left before it; at 路演快闪沙龙 (s-3210), ended here, 林晓 never checked in. Only 周毅 rates its
// speaker or its venue, by either of the evaluation routes.
TEST_F(DemoSalonRules, NobodyRatesASalonHeDidNotAttend) {
  for (const char* salon : {demo::kSalonFullAttendance, demo::kSalonMeetingUnderway}) {
    auto r = server.world().find("invites", "id", salon);
    r["startTime"] = demo::nowPlus(-3 * kHour);
    r["endTime"] = demo::nowPlus(-kHour);
    server.world().put("invites", "id", r);
  }
  struct Case {
    const char* phone;
    const char* salon;
    const char* speaker;
    bool attended;
  };
  const Case cases[] = {
      {"13800138001", demo::kSalonFullAttendance, "u-1004", false},   // checked in only
      {"13800138001", demo::kSalonMeetingUnderway, "u-1002", false},  // never checked in
      {"13800138002", demo::kSalonFullAttendance, "u-1004", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.salon);
    const ITUser me = logIn(c.phone);
    const auto kept = [&] {
      const auto all = server.world().records("comments");
      return std::count_if(all.begin(), all.end(), [&](const auto& comment) {
        return comment.value("inviteId", "") == c.salon && comment.value("fromId", "") == me.userId;
      });
    };
    const auto person =
        ITInviteMessageService::saveCommentUserWithinviteId(c.salon, "", "", "0", "0", "0", "90", "false", c.speaker);
    const auto venue =
        ITInviteMessageService::saveCommentSiteWithinviteId(c.salon, "", "", "80", "80", "80", "80", "m-2004", "false");
    EXPECT_EQ(person.isSuccessed(), c.attended) << person.code;
    EXPECT_EQ(venue.isSuccessed(), c.attended) << venue.code;
    if (!c.attended) {
      EXPECT_FALSE(
          ITInviteMessageService::saveUserCommentWithinviteId(c.salon, "", "", "0", "0", "0", "90", c.speaker, "false")
              .isSuccessed());
    }
    EXPECT_EQ(kept(), c.attended ? 2 : 0);
  }
}

}  // namespace
}  // namespace salon_entry_test
