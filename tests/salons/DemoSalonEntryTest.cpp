// Every way into a salon of the demo server holds what a join holds, through the client's own services: joining,
// applying and accepting an invitation into it ask a password salon's password of the caller himself unless the
// invitation came from one who was its publisher or its seat holder when he sent it, and a real name as the join asks
// it. A speaker salon is entered by its join alone, a salon without speaker by its publisher's decision (his
// invitation, or his yes to an application, which anyone else's invitation leaves him), and no salon by its own
// publisher. A salon application is decided by the salon's own road only; nobody rates a salon he did not attend, and
// the speaker rates exactly those who checked in.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "DemoMessages.h"
#include "DemoRequirements.h"
#include "DemoSalons.h"
#include "DemoWallet.h"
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
  // The salon two days ahead, whenever the test runs: every way into it is still open. 林晓's salon without speaker
  // is a password salon here, with the Beijing salon's password.
  void ahead(const std::string& salonId) {
    auto r = server.world().find("invites", "id", salonId);
    ASSERT_TRUE(r.is_object()) << salonId;
    r["startTime"] = demo::nowPlus(2 * kDay);
    r["endTime"] = demo::nowPlus(2 * kDay + 2 * kHour);
    if (salonId == demo::kSalonWithoutSpeaker) r["invitePassword"] = demo::kDemoBeijingSalonPassword;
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
// holds its seat; 摄影爱好者沙龙 (s-3202, locked here with "2580") is 林晓's, without speaker. 林晓 holds a certified
// real name, 陈冉 none.
const Entry kEntries[] = {
    {"join without the password", demo::kSalonPasswordBeijing, Way::Join, nullptr, "13800138001", false,
     "SALON_PASSWORD_REQUIRED"},
    {"application without the password", demo::kSalonWithoutSpeaker, Way::Apply, nullptr, "13800138003", false,
     "SALON_PASSWORD_REQUIRED"},
    {"application after the applicant's own answer", demo::kSalonWithoutSpeaker, Way::Apply, nullptr, "13800138004",
     true, "SUCCESS"},
    {"application to a speaker salon, password answered", demo::kSalonPasswordBeijing, Way::Apply, nullptr,
     "13800138001", true, "NO_PERMISSION"},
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
                         [](const ::testing::TestParamInfo<Entry>& param) {
                           return "case" + std::to_string(param.index);
                         });

class DemoSalonRules : public testing_support::DemoServerTest {
 protected:
  nlohmann::json record(const char* kind, const std::string& id) { return server.world().find(kind, "id", id); }
  void change(const std::string& salonId, const nlohmann::json& members) {
    auto r = record("invites", salonId);
    r.update(members);
    server.world().put("invites", "id", r);
  }
  void attend(const std::string& salonId, const std::string& userId, const char* status) {
    const auto r = record("invites", salonId);
    server.world().put("applications", "id",
                       {{"id", "a-" + salonId + "-" + userId},
                        {"inviteId", salonId},
                        {"publisher", r.value("userId", "")},
                        {"applicant", userId},
                        {"inviteStatus", status}});
  }
  static std::vector<std::string> attendees(const std::string& salonId, const std::string& viewer) {
    std::vector<std::string> out;
    for (const auto& u : S::getSalonInviteInfoWithinviteId(salonId, viewer).result.appointmentUserList) {
      out.push_back(u.userId);
    }
    return out;
  }
  static bool among(const std::vector<std::string>& people, const std::string& userId) {
    return std::find(people.begin(), people.end(), userId) != people.end();
  }
  // The salon invitation from `fromId` to `toId` still waiting, as the server left it.
  nlohmann::json waitingInvitation(const std::string& salonId, const std::string& fromId, const std::string& toId) {
    nlohmann::json found;
    for (const auto& m : server.world().records("messages")) {
      if (m.value("type", "") == "InvitationSalon" && m.value("inviteId", "") == salonId &&
          m.value("fromId", "") == fromId && m.value("toId", "") == toId && m.value("status", "") == "audit") {
        found = m;
      }
    }
    return found;
  }
};

// 陈冉 applying to 早期融资沙龙, a speaker salon, is refused before its start and after it, and leaves its publisher
// nothing; a salon without speaker takes no join, and no application once it has started.
TEST_F(DemoSalonRules, ASpeakerSalonRefusesAnApplication) {
  logIn("13800138003");
  const size_t applications = server.world().records("applications").size();
  const size_t messages = server.world().records("messages").size();
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonWithoutSpeaker, "u-1003").code, "NO_PERMISSION");
  EXPECT_EQ(S::applyForSalonAppointmentWithinviteId(demo::kSalonAuctionClosed, "想参加").code, "NO_PERMISSION");
  change(demo::kSalonAuctionClosed, {{"startTime", demo::nowPlus(-kHour)}, {"endTime", demo::nowPlus(kHour)}});
  EXPECT_EQ(S::applyForSalonAppointmentWithinviteId(demo::kSalonAuctionClosed, "想参加").code, "NO_PERMISSION");
  change(demo::kSalonWithoutSpeaker, {{"startTime", demo::nowPlus(-kHour)}, {"endTime", demo::nowPlus(kHour)}});
  EXPECT_EQ(S::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "想参加").code,
            "INVITE_ALREADY_STARTED");
  EXPECT_EQ(server.world().records("applications").size(), applications);
  EXPECT_EQ(server.world().records("messages").size(), messages);
  EXPECT_FALSE(among(attendees(demo::kSalonAuctionClosed, "u-1003"), "u-1003"));
}

// A red packet is shared among those who hold a seat: an application that waits on the publisher, or that he
// refused, holds none, and the shares of the three listeners still add up to the seat's price.
TEST_F(DemoSalonRules, TheRedPacketIsSharedAmongThoseWhoHoldASeat) {
  const std::string salon = "s-9002";
  auto r = record("invites", demo::kSalonFinished);
  r.update({{"id", salon}, {"userId", "u-1005"}, {"bidPrice", "100"}, {"bidUserId", "u-1004"}});
  server.world().put("invites", "id", r);
  for (const char* who : {"u-1004", "u-1001", "u-1002", "u-1003"}) attend(salon, who, "evaluate");
  attend(salon, "u-1006", "audit");
  attend(salon, "u-1007", "invalid");
  demo::holdBid(server.world(), salon, "u-1004", 10000, demo::now());
  const std::pair<const char*, const char*> shares[] = {
      {"13800138001", "33.33"}, {"13800138002", "33.33"}, {"13800138003", "33.34"}};
  for (const auto& [phone, share] : shares) {
    SCOPED_TRACE(phone);
    logIn(phone);
    const auto rated =
        ITInviteMessageService::saveUserCommentWithinviteId(salon, "", "", "0", "0", "0", "100", "u-1004", "false");
    ASSERT_TRUE(rated.isSuccessed()) << rated.code;
    EXPECT_EQ(rated.result, share);
  }
}

// 林晓's salon without speaker, for women here: 陈冉, who attends it, invites 王嘉. His yes seats nobody: it is an
// application, held to the requirements as his own would be, and once they allow it it waits on 林晓, whose yes seats
// him. Her own invitation seats 周毅 at once.
TEST_F(DemoSalonRules, AnAttendeesInvitationIntoASalonWithoutSpeakerIsThePublishersDecision) {
  const std::string salon = demo::kSalonWithoutSpeaker;
  change(salon, {{"requirements", demo::requirementsOfDemand("b86454f4-c186-42c8-8ea8-d82b26127cc7")}});
  attend(salon, "u-1003", "accepted");
  logIn("13800138003");
  ASSERT_EQ(S::invitationSalonWithinviteId(salon, "u-1004").code, "SUCCESS");
  const std::string invitation = waitingInvitation(salon, "u-1003", "u-1004").value("id", "");
  ASSERT_FALSE(invitation.empty());

  logIn("13800138004");
  EXPECT_EQ(M::acceptInvitationSalonWithmessageId(invitation, messages::kAccept).code, "REQUIREMENT_NOT_MET");
  EXPECT_EQ(record("messages", invitation).value("status", ""), "audit");
  change(salon, {{"requirements", nlohmann::json::array()}});
  const auto accepted = M::acceptInvitationSalonWithmessageId(invitation, messages::kAccept);
  EXPECT_EQ(accepted.code, "SUCCESS");
  EXPECT_EQ(record("messages", invitation).value("status", ""), "accepted");
  EXPECT_FALSE(among(attendees(salon, "u-1004"), "u-1004"));
  nlohmann::json application, request;
  for (const auto& a : server.world().records("applications")) {
    if (a.value("inviteId", "") == salon && a.value("applicant", "") == "u-1004") application = a;
  }
  ASSERT_TRUE(application.is_object());
  EXPECT_EQ(application.value("inviteStatus", ""), "audit");
  for (const auto& m : server.world().records("messages")) {
    if (m.value("type", "") == "RequestSalonAppointment" && m.value("appointmentId", "") == application["id"]) {
      request = m;
    }
  }
  ASSERT_TRUE(request.is_object());
  EXPECT_EQ(request.value("toId", ""), "u-1001");
  EXPECT_EQ(request.value("fromId", ""), "u-1004");

  logIn("13800138001");
  EXPECT_EQ(M::receiveSalonApplicationWithapplicationId(application["id"], request["id"], messages::kAccept).code,
            "SUCCESS");
  EXPECT_TRUE(among(attendees(salon, "u-1001"), "u-1004"));
  ASSERT_EQ(S::invitationSalonWithinviteId(salon, "u-1002").code, "SUCCESS");
  const std::string own = waitingInvitation(salon, "u-1001", "u-1002").value("id", "");
  logIn("13800138002");
  EXPECT_EQ(M::acceptInvitationSalonWithmessageId(own, messages::kAccept).code, "SUCCESS");
  EXPECT_TRUE(among(attendees(salon, "u-1002"), "u-1002"));
}

// 王嘉 publishes 硬件创业沙龙, whose seat 周毅 holds, and 林晓 摄影爱好者沙龙: neither is invited into his own salon,
// an invitation left from before seats neither, and 王嘉 bids for no seat of his, whatever record says he attends.
TEST_F(DemoSalonRules, ThePublisherNeverSitsInHisOwnSalon) {
  logIn("13800138002");
  EXPECT_EQ(S::invitationWithinviteId(demo::kSalonAuctionOpen, "u-1004").code, "PARAM_ERROR");
  attend(demo::kSalonWithoutSpeaker, "u-1003", "accepted");
  logIn("13800138003");
  EXPECT_EQ(S::invitationSalonWithinviteId(demo::kSalonWithoutSpeaker, "u-1001").code, "PARAM_ERROR");

  const std::pair<const char*, const char*> kept[] = {{demo::kSalonAuctionOpen, "u-1002"},
                                                      {demo::kSalonWithoutSpeaker, "u-1003"}};
  for (const auto& [salon, from] : kept) {
    const std::string publisher = record("invites", salon).value("userId", "");
    demo::sendMessage(server.world(),
                      {{"type", "InvitationSalon"}, {"fromId", from}, {"toId", publisher}, {"inviteId", salon}});
    const std::string id = waitingInvitation(salon, from, publisher).value("id", "");
    ASSERT_FALSE(id.empty());
    logIn(publisher == "u-1004" ? "13800138004" : "13800138001");
    EXPECT_EQ(M::acceptInvitationSalonWithmessageId(id, messages::kAccept).code, "NO_PERMISSION") << salon;
    EXPECT_FALSE(among(attendees(salon, publisher), publisher)) << salon;
  }
  attend(demo::kSalonAuctionOpen, "u-1004", "accepted");
  logIn("13800138004");
  EXPECT_EQ(S::salonBiddingWithuserId("u-1004", demo::kSalonAuctionOpen, "50", "200").code, "NO_PERMISSION");
  EXPECT_EQ(record("invites", demo::kSalonAuctionOpen).value("bidUserId", ""), "u-1002");
}

// Whether an invitation opens a password salon is decided as it is sent: 陈冉's, sent to 林晓 while she attended
// 私享投资沙龙 without its seat, opens nothing after she takes the seat; 周毅's into 硬件创业沙龙, sent while he held
// its seat, still opens it after another outbid him.
TEST_F(DemoSalonRules, TheSeatHolderTestIsMadeWhenTheInvitationIsSent) {
  struct Case {
    const char* salon;
    const char* inviterPhone;
    const char* inviter;
    const char* holderAfter;
    const char* code;
  } cases[] = {{demo::kSalonPasswordBeijing, "13800138003", "u-1003", "u-1003", "SALON_PASSWORD_REQUIRED"},
               {demo::kSalonAuctionOpen, "13800138002", "u-1002", "u-1005", "SUCCESS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salon);
    logIn(c.inviterPhone);
    ASSERT_EQ(S::invitationWithinviteId(c.salon, "u-1001").code, "SUCCESS");
    const std::string id = waitingInvitation(c.salon, c.inviter, "u-1001").value("id", "");
    ASSERT_FALSE(id.empty());
    change(c.salon, {{"bidUserId", c.holderAfter}, {"bidPrice", "500"}});
    logIn("13800138001");
    EXPECT_EQ(M::acceptInvitationSalonWithmessageId(id, messages::kAccept).code, c.code);
    EXPECT_EQ(among(attendees(c.salon, "u-1001"), "u-1001"), std::string(c.code) == "SUCCESS");
  }
}

// At 路演快闪沙龙, over here, 林晓 joined and never checked in and 陈冉 checked in: its seat holder 周毅 is offered
// 陈冉 alone to rate, and his save takes her and refuses 林晓.
TEST_F(DemoSalonRules, TheSpeakerRatesExactlyThoseWhoCheckedIn) {
  change(demo::kSalonMeetingUnderway, {{"startTime", demo::nowPlus(-3 * kHour)}, {"endTime", demo::nowPlus(-kHour)}});
  logIn("13800138002");
  const auto listed = ITInviteMessageService::getSalonKeepAnAppointmentWithinviteId(demo::kSalonMeetingUnderway,
                                                                                    std::nullopt, "u-1002", 20, 1);
  ASSERT_TRUE(listed.isSuccessed()) << listed.code;
  std::vector<std::string> offered;
  for (const auto& row : listed.result.list) offered.push_back(row.applicantUser.userId);
  EXPECT_EQ(offered, std::vector<std::string>{"u-1003"});
  const auto rate = [](const char* who) {
    return ITInviteMessageService::saveUserCommentWithinviteId(demo::kSalonMeetingUnderway, "", "", "0", "0", "0", "90",
                                                               who, "false");
  };
  EXPECT_EQ(rate("u-1001").code, "NO_PERMISSION");
  EXPECT_TRUE(rate("u-1003").isSuccessed());
}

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
