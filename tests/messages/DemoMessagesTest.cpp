// The demo server's message centre through the client's message service: the seeded messages of every type and
// state with their paging, the unread count and marking all read, deleting, every answer changing its message's
// state and read flag and the records behind it, the messages the users' own actions leave, and the refusal of a
// caller reading or answering someone else's messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "DemoMessages.h"
#include "DemoSalons.h"
#include "DemoWire.h"
#include "accounts/ITUserService.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITServiceCall.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteMessageService.h"
#include "messages/ITMessageInfoService.h"
#include "profiles/ITMeService.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;
using S = ITMessageInfoService;
using Details = ITkeepanappointmentDetailsService;

class DemoMessagesTest : public testing_support::DemoServerTest {
 protected:
  // Every message of the user, page by page as the centre reads them.
  std::vector<ITMessageInfo> all(const std::string& userId) {
    std::vector<ITMessageInfo> found;
    for (int page = 1; page < 10; ++page) {
      auto reply = S::getMessageListWithuserId(userId, 20, page);
      EXPECT_TRUE(reply.isSuccessed()) << reply.code;
      if (reply.result.list.empty()) break;
      found.insert(found.end(), reply.result.list.begin(), reply.result.list.end());
    }
    return found;
  }
  std::optional<ITMessageInfo> find(const std::string& userId, const std::string& messageId) {
    for (auto& m : all(userId)) {
      if (m.messageId == messageId) return m;
    }
    return std::nullopt;
  }
  // The newest message of the type from the sender in the user's list.
  std::optional<ITMessageInfo> newest(const std::string& userId, const std::string& type, const std::string& fromId) {
    for (auto& m : all(userId)) {
      if (m.type == type && m.fromId == fromId) return m;
    }
    return std::nullopt;
  }
  std::string unread(const std::string& userId) { return S::getMessageInfoNotReadCountWithUser(userId).result; }
  // The state and read flag of a message, as its addressee's list shows them.
  std::pair<std::string, std::string> stateOf(const std::string& userId, const std::string& messageId) {
    auto m = find(userId, messageId);
    return m ? std::pair{m->status, m->isRead} : std::pair{std::string("gone"), std::string()};
  }
  std::string applicationState(const std::string& applicationId) {
    return server.world().find("applications", "id", applicationId).value("inviteStatus", "");
  }
};

TEST_F(DemoMessagesTest, TheSeededCentreHoldsEveryTypeAndStateOnThreePagesNewestFirst) {
  logIn("13800138001");
  auto first = S::getMessageListWithuserId(demo::kMessagesUser, 20, 1);
  ASSERT_TRUE(first.isSuccessed()) << first.code;
  EXPECT_EQ(first.result.pageModel.totalSize, 50);
  ASSERT_EQ(first.result.list.size(), 20u);
  EXPECT_EQ(S::getMessageListWithuserId(demo::kMessagesUser, 20, 3).result.list.size(), 10u);

  auto messages = all(demo::kMessagesUser);
  ASSERT_EQ(messages.size(), 50u);
  EXPECT_TRUE(
      std::is_sorted(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a.time > b.time; }));
  std::map<std::string, std::set<std::string>> states;
  for (const auto& m : messages) {
    states[m.type].insert(m.status);
    EXPECT_EQ(m.toId, demo::kMessagesUser);
    EXPECT_FALSE(m.content.empty());
    EXPECT_EQ(m.fromUser.userId, m.fromId);
    EXPECT_TRUE(m.fromUser.password.empty() && m.fromUser.token.empty()) << m.messageId;
    if (m.fromId == demo::kSystemSenderId) {
      EXPECT_EQ(m.fromUser.userName, "Velomi");
    }
  }
  // An application's message reads its application: one turned down is no longer to be answered ("invalid").
  const std::set<std::string> answered = {"audit", "accepted", "fails"};
  const std::set<std::string> applications = {"audit", "accepted", "invalid"};
  for (const char* type : {"RequestLookInformation", "Invitation", "Cancel", "InvitationSalon"}) {
    EXPECT_EQ(states[type], answered) << type;
  }
  for (const char* type : {"RequestAppointment", "RequestSalonAppointment"}) {
    EXPECT_EQ(states[type], applications) << type;
  }
  EXPECT_EQ(states["Auction"], std::set<std::string>{""});
  EXPECT_EQ(states["Money"], std::set<std::string>{""});

  // The direct invitations propose all, no time, or no place; the application points at its record.
  EXPECT_EQ(find(demo::kMessagesUser, "msg-4004")->sellerId, "m-2003");
  EXPECT_TRUE(find(demo::kMessagesUser, "msg-4005")->startTime.empty());
  EXPECT_TRUE(find(demo::kMessagesUser, "msg-4006")->sellerId.empty());
  auto application = find(demo::kMessagesUser, "msg-4001");
  EXPECT_EQ(application->appointmentId, "a-1");
  EXPECT_EQ(application->invitePublisher, demo::kMessagesUser);
  EXPECT_EQ(application->fromUser.userName, "周毅");
}

// Each seeded message, of every seeded user, tells what the world's records show and opens a page that tells its
// addressee her own state as the message tells her story: a request names its application, in the state its answer
// left it; an invitation addressed to her by its sender is a direct invitation of his to her, in the state her answer
// left it; a salon invitation she turned down or has still to answer is of a salon she does not attend; a message of
// a bid is as old as the salon's lead.
TEST_F(DemoMessagesTest, EachSeededMessageTellsWhatTheWorldShowsAndOpensItsState) {
  std::map<std::string, std::string> states = {
      {"msg-4001", "released"}, {"msg-4002", "released"}, {"msg-4004", "special"},  {"msg-4005", "special"},
      {"msg-4006", "special"},  {"msg-4007", "accepted"}, {"msg-4012", "accepted"}, {"msg-4013", "evaluate"},
      {"msg-4014", "released"}, {"msg-4017", "accepted"}, {"msg-4018", "failure"},  {"msg-4019", "released"},
      {"msg-4020", "achieve"},  {"msg-4008", "released"}, {"msg-4009", "released"}, {"msg-4010", "accepted"},
      {"msg-4021", "released"}, {"msg-4022", "accepted"}, {"msg-4023", "released"}, {"msg-4024", "accepted"},
      {"msg-4025", "released"}, {"msg-4102", "accepted"}, {"msg-4201", "released"}, {"msg-4301", "released"}};
  // 林晓's older news each opens a salon of the city that she published or may still join.
  for (const auto& m : server.world().records("messages")) {
    if (m.value("id", "").rfind("msg-45", 0) == 0) states[m.value("id", "")] = "released";
  }
  const std::set<std::string> in = {"accepted", "endSign", "evaluate", "achieve"};
  // What an application is in once its message is answered, by the message's type and answer.
  const std::map<std::pair<std::string, std::string>, std::set<std::string>> applicationStates = {
      {{"RequestAppointment", "audit"}, {"audit"}},
      {{"RequestAppointment", "accepted"}, in},
      {{"RequestAppointment", "fails"}, {"invalid"}},
      {{"RequestSalonAppointment", "audit"}, {"audit"}},
      {{"RequestSalonAppointment", "accepted"}, in},
      {{"RequestSalonAppointment", "fails"}, {"invalid"}},
      {{"Cancel", "audit"}, in},
      {{"Cancel", "accepted"}, {"cancel"}},
      {{"Cancel", "fails"}, in}};
  const auto applicationOf = [&](const std::string& inviteId, const std::string& userId) {
    for (const auto& a : server.world().records("applications")) {
      if (a.value("inviteId", "") == inviteId && a.value("applicant", "") == userId) return a;
    }
    return Json::object();
  };
  size_t opened = 0;
  for (const char* phone : {"13800138001", "13800138002", "13800138003", "13800138004"}) {
    const std::string me = logIn(phone).userId;
    for (const auto& m : all(me)) {
      if (m.inviteId.empty()) continue;
      SCOPED_TRACE(m.messageId + " " + m.content);
      ++opened;
      const bool salon = m.inviteId.rfind("s-", 0) == 0;
      const auto shown = [](const auto& details) {
        return details.isSuccessed() ? details.result.status : "refused " + details.code;
      };
      EXPECT_EQ(salon ? shown(Details::getSalonInviteInfoWithinviteId(m.inviteId, me))
                      : shown(Details::keepanappointmentDetailsWithinviteId(m.inviteId, me)),
                states.count(m.messageId) ? states.at(m.messageId) : "?");
      const auto invitation = server.world().find("invites", "id", m.inviteId);
      ASSERT_TRUE(invitation.is_object());
      if (const auto told = applicationStates.find({m.type, m.status}); told != applicationStates.end()) {
        const auto application = server.world().find("applications", "id", m.appointmentId);
        if (!application.is_object()) {
          ADD_FAILURE() << "the message names no application";
          continue;
        }
        EXPECT_EQ(application.value("inviteId", ""), m.inviteId);
        const std::string publisher = invitation.value("userId", "");
        EXPECT_TRUE(m.fromId == publisher || m.toId == publisher);
        EXPECT_EQ(application.value("applicant", ""), m.fromId == publisher ? m.toId : m.fromId);
        EXPECT_EQ(told->second.count(application.value("inviteStatus", "")), 1u) << application.dump();
      }
      if (m.type == "Invitation") {
        EXPECT_EQ(invitation.value("inviteType", ""), "special");
        EXPECT_EQ(invitation.value("userId", ""), m.fromId);
        EXPECT_EQ(invitation.value("toId", ""), me);
      }
      if (m.type == "Invitation" || m.type == "InvitationSalon") {
        const auto own = applicationOf(m.inviteId, me);
        EXPECT_EQ(in.count(own.value("inviteStatus", "")) == 1, m.status == "accepted") << own.dump();
      }
      if (m.content.find("出价") != std::string::npos) {
        const std::string bidder = invitation.value("bidUserId", "");
        if (m.content.find("暂列第一") != std::string::npos) {
          EXPECT_EQ(bidder, me);
        }
        const std::string price = "-" + invitation.value("bidPrice", "") + ".00";
        size_t leads = 0;
        for (const auto& bill : server.world().records("bills")) {
          if (bill.value("userId", "") != bidder || bill.value("type", "") != "SalonChargeback") continue;
          if (bill.value("money", "") != price) continue;
          ++leads;
          const auto bidAgo = demo::secondsUntil(bill.value("date", "")), toldAgo = demo::secondsUntil(m.time);
          ASSERT_TRUE(bidAgo && toldAgo);
          EXPECT_LE(std::abs(*bidAgo - *toldAgo), 60) << "the message is as old as the lead";
        }
        EXPECT_EQ(leads, 1u);
      }
    }
  }
  EXPECT_EQ(opened, states.size());
  logIn("13800138001");
  const auto turnedDown = find(demo::kMessagesUser, "msg-4018");
  ASSERT_TRUE(turnedDown);
  const auto direct = server.world().find("invites", "id", turnedDown->inviteId);
  EXPECT_EQ(direct.value("inviteTitie", ""), "周末骑行");
  EXPECT_EQ(turnedDown->content, "陈冉邀请你见面：周末骑行");
  EXPECT_EQ(turnedDown->startTime, direct.value("startTime", ""));
  EXPECT_EQ(turnedDown->sellerId, direct.value("sellerId", ""));
}

TEST_F(DemoMessagesTest, AllReadClearsTheUnreadCountOfTheCallerOnly) {
  logIn("13800138002");
  EXPECT_EQ(unread("u-1002"), "2");
  logIn("13800138001");
  EXPECT_EQ(unread(demo::kMessagesUser), "11");
  ASSERT_TRUE(S::changeIsReadAllWithUser(demo::kMessagesUser).isSuccessed());
  EXPECT_EQ(unread(demo::kMessagesUser), "0");
  for (const auto& m : all(demo::kMessagesUser)) EXPECT_EQ(m.isRead, "1") << m.messageId;
  logIn("13800138002");
  EXPECT_EQ(unread("u-1002"), "2");
}

TEST_F(DemoMessagesTest, DeletingTakesTheCallersMessagesAllOrNothing) {
  logIn("13800138001");
  ASSERT_TRUE(S::deleteMessageWithMessageId("msg-4010;msg-4011;msg-4500").isSuccessed());
  auto left = all(demo::kMessagesUser);
  EXPECT_EQ(left.size(), 47u);
  EXPECT_FALSE(find(demo::kMessagesUser, "msg-4010"));
  EXPECT_EQ(unread(demo::kMessagesUser), "9");
  // Someone else's message, or one that does not exist, in the list deletes none.
  EXPECT_EQ(S::deleteMessageWithMessageId("msg-4001;msg-4101").code, "NO_PERMISSION");
  EXPECT_EQ(S::deleteMessageWithMessageId("msg-4001;msg-9999").code, "RECORD_NOT_EXIST");
  EXPECT_EQ(S::deleteMessageWithMessageId("").code, "PARAM_ERROR");
  EXPECT_EQ(all(demo::kMessagesUser).size(), 47u);
}

// Each answer sets its message's state and read flag and changes the records it is about; an answered message is
// not answered again.
TEST_F(DemoMessagesTest, EveryAnswerChangesItsMessageAndItsRecords) {
  logIn("13800138001");
  const std::string me = demo::kMessagesUser;
  using Pair = std::pair<std::string, std::string>;

  EXPECT_EQ(S::acceptLookRequestWithmessageId("msg-4003", messages::kRefuse).code, "SUCCESS");
  EXPECT_EQ(stateOf(me, "msg-4003"), (Pair{"fails", "1"}));
  EXPECT_EQ(S::acceptLookRequestWithmessageId("msg-4003", messages::kAccept).code, "HAS_BEEN_PROCESSED");
  EXPECT_EQ(S::acceptLookRequestWithmessageId("msg-4001", messages::kAccept).code, "PARAM_ERROR");  // not one

  // Accepting 周毅 takes the one seat of the invitation: 陈冉's application and its message are closed too, as no
  // longer to be answered rather than refused, as his application reads.
  EXPECT_EQ(S::receiveApplicationWithapplicationId("a-1", "msg-4001", messages::kAccept).code, "SUCCESS");
  EXPECT_EQ(stateOf(me, "msg-4001"), (Pair{"accepted", "1"}));
  EXPECT_EQ(applicationState("a-1"), "accepted");
  EXPECT_EQ(stateOf(me, "msg-4002"), (Pair{"invalid", "1"}));
  EXPECT_EQ(applicationState("a-6"), "invalid");
  EXPECT_EQ(S::receiveApplicationWithapplicationId("a-6", "msg-4002", messages::kAccept).code, "HAS_BEEN_PROCESSED");

  EXPECT_EQ(S::receiveSalonApplicationWithapplicationId("a-3202-u-1002", "msg-4008", messages::kAccept).code,
            "SUCCESS");
  EXPECT_EQ(stateOf(me, "msg-4008"), (Pair{"accepted", "1"}));
  auto people = ITkeepanappointmentDetailsService::getSalonInviteInfoWithinviteId(demo::kSalonWithoutSpeaker, me)
                    .result.appointmentUserList;
  ASSERT_EQ(people.size(), 1u);
  EXPECT_EQ(people[0].userId, "u-1002");

  EXPECT_EQ(S::acceptCancelApplicationWithMessageId("msg-4007", messages::kAccept).code, "SUCCESS");
  EXPECT_EQ(stateOf(me, "msg-4007"), (Pair{"accepted", "1"}));
  EXPECT_EQ(applicationState("a-2"), "cancel");

  EXPECT_EQ(S::acceptInvitationSalonWithmessageId("msg-4009", messages::kAccept).code, "SUCCESS");
  EXPECT_EQ(stateOf(me, "msg-4009"), (Pair{"accepted", "1"}));
  auto mine = Details::getMySalonInviteWithuserId(me, std::nullopt, 60, 1).result.list;
  EXPECT_TRUE(
      std::any_of(mine.begin(), mine.end(), [](const auto& r) { return r.inviteID == demo::kSalonPasswordBeijing; }));

  // A direct invitation without a time is accepted with the chosen one and the proposed place; the invitation
  // then is no longer open to its other messages.
  EXPECT_EQ(
      S::acceptInvitationWithMessageId("msg-4005", messages::kAccept, std::nullopt, std::nullopt, std::nullopt).code,
      "PARAM_ERROR");
  EXPECT_EQ(
      S::acceptInvitationWithMessageId("msg-4005", messages::kAccept, "2030-06-05 14:00:00", "2030-06-05 16:00:00", "")
          .code,
      "SUCCESS");
  EXPECT_EQ(stateOf(me, "msg-4005"), (Pair{"accepted", "1"}));
  auto invitation = server.world().find("invites", "id", "i-3103");
  EXPECT_EQ(invitation.value("status", ""), "accepted");
  EXPECT_EQ(invitation.value("startTime", ""), "2030-06-05 14:00:00");
  EXPECT_EQ(invitation.value("sellerId", ""), "m-2003");
  // Its other messages took the answer with it: none is answered again.
  for (const char* other : {"msg-4004", "msg-4006"}) {
    EXPECT_EQ(stateOf(me, other), (Pair{"accepted", "1"})) << other;
  }
  EXPECT_EQ(
      S::acceptInvitationWithMessageId("msg-4004", messages::kAccept, std::nullopt, std::nullopt, std::nullopt).code,
      "HAS_BEEN_PROCESSED");
  EXPECT_EQ(S::acceptInvitationWithMessageId("msg-4006", messages::kRefuse, "", "", "").code, "HAS_BEEN_PROCESSED");
  EXPECT_EQ(server.world().find("invites", "id", "i-3103").value("status", ""), "accepted");
}

// A no to one message of a direct invitation needs nothing beyond the message, and answers every message of it: the
// invitation is refused, and none of them is accepted afterwards.
TEST_F(DemoMessagesTest, ANoToOneMessageOfADirectInvitationAnswersThemAll) {
  using Pair = std::pair<std::string, std::string>;
  const std::string me = logIn("13800138001").userId;
  EXPECT_EQ(S::acceptInvitationWithMessageId("msg-4006", messages::kRefuse, "", "", "").code, "SUCCESS");
  for (const char* message : {"msg-4004", "msg-4005", "msg-4006"}) {
    EXPECT_EQ(stateOf(me, message), (Pair{"fails", "1"})) << message;
  }
  EXPECT_EQ(server.world().find("invites", "id", "i-3103").value("status", ""), "reject");
  EXPECT_EQ(
      S::acceptInvitationWithMessageId("msg-4004", messages::kAccept, std::nullopt, std::nullopt, std::nullopt).code,
      "HAS_BEEN_PROCESSED");
}

// An application, a salon application, a salon invitation and a look request each leave their addressee a message
// to answer, and the answer reaches the record.
TEST_F(DemoMessagesTest, TheUsersActionsLeaveMessagesThatTheirAddresseesAnswer) {
  logIn("13800138001");
  ASSERT_EQ(
      ITInviteMessageService::saveMessageWithinviteId("i-3102", "想聊聊融资", std::nullopt, std::nullopt, std::nullopt)
          .code,
      "SUCCESS");
  logIn("13800138003");
  ASSERT_EQ(Details::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "想参加").code, "SUCCESS");
  ASSERT_TRUE(ITMeService::requestLookInformationMessageWithFromId("u-1004").isSuccessed());

  logIn("13800138002");
  EXPECT_EQ(unread("u-1002"), "3");
  auto application = newest("u-1002", "RequestAppointment", "u-1001");
  ASSERT_TRUE(application);
  EXPECT_EQ(application->status, "audit");
  EXPECT_EQ(application->isRead, "0");
  EXPECT_EQ(application->inviteId, "i-3102");
  EXPECT_EQ(application->invitePublisher, "u-1002");
  EXPECT_EQ(application->fromUser.userName, "林晓");
  ASSERT_EQ(
      S::receiveApplicationWithapplicationId(application->appointmentId, application->messageId, messages::kAccept)
          .code,
      "SUCCESS");
  EXPECT_EQ(applicationState(application->appointmentId), "accepted");
  EXPECT_EQ(stateOf("u-1002", application->messageId), (std::pair<std::string, std::string>{"accepted", "1"}));

  logIn("13800138001");
  auto salonApplication = newest(demo::kMessagesUser, "RequestSalonAppointment", "u-1003");
  ASSERT_TRUE(salonApplication);
  EXPECT_EQ(salonApplication->inviteId, demo::kSalonWithoutSpeaker);
  EXPECT_EQ(salonApplication->status, "audit");
  ASSERT_EQ(S::receiveSalonApplicationWithapplicationId(salonApplication->appointmentId, salonApplication->messageId,
                                                        messages::kRefuse)
                .code,
            "SUCCESS");
  EXPECT_EQ(applicationState(salonApplication->appointmentId), "invalid");
  EXPECT_EQ(stateOf(demo::kMessagesUser, salonApplication->messageId).first, "invalid");
  ASSERT_EQ(Details::invitationSalonWithinviteId(demo::kSalonWithoutSpeaker, "u-1004").code, "SUCCESS");

  logIn("13800138004");
  auto look = newest("u-1004", "RequestLookInformation", "u-1003");
  ASSERT_TRUE(look);
  EXPECT_EQ(look->status, "audit");
  ASSERT_TRUE(S::acceptLookRequestWithmessageId(look->messageId, messages::kAccept).isSuccessed());
  auto salonInvitation = newest("u-1004", "InvitationSalon", demo::kMessagesUser);
  ASSERT_TRUE(salonInvitation);
  EXPECT_EQ(salonInvitation->inviteId, demo::kSalonWithoutSpeaker);
  EXPECT_EQ(salonInvitation->invitePublisher, demo::kMessagesUser);
  ASSERT_TRUE(S::acceptInvitationSalonWithmessageId(salonInvitation->messageId, messages::kAccept).isSuccessed());
  auto mine = Details::getMySalonInviteWithuserId("u-1004", std::nullopt, 60, 1).result.list;
  EXPECT_TRUE(
      std::any_of(mine.begin(), mine.end(), [](const auto& r) { return r.inviteID == demo::kSalonWithoutSpeaker; }));

  // The owner's yes opens his hidden profile to the one who asked.
  logIn("13800138003");
  EXPECT_TRUE(ITUserService::getUserHomepageWithUserId("u-1004", std::nullopt).result.isPass);
}

// A message reads the record it concerns whenever it is read: what settled that record settled the message, which
// then offers no answer the server would refuse, wherever it was settled.
TEST_F(DemoMessagesTest, AMessageShowsTheStateOfWhatItConcerns) {
  using Pair = std::pair<std::string, std::string>;
  // 陈冉 applies to 林晓's salon without speaker; her own invitation, which he accepts, seats him: his application's
  // message is settled with it, and so is her invitation's older message to him.
  logIn("13800138003");
  ASSERT_EQ(Details::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "想参加").code, "SUCCESS");
  logIn("13800138001");
  auto application = newest(demo::kMessagesUser, "RequestSalonAppointment", "u-1003");
  ASSERT_TRUE(application);
  EXPECT_EQ(application->status, "audit");
  ASSERT_EQ(Details::invitationSalonWithinviteId(demo::kSalonWithoutSpeaker, "u-1003").code, "SUCCESS");
  logIn("13800138003");
  auto invitation = newest("u-1003", "InvitationSalon", demo::kMessagesUser);
  ASSERT_TRUE(invitation);
  ASSERT_NE(invitation->messageId, "msg-4201");
  ASSERT_EQ(S::acceptInvitationSalonWithmessageId(invitation->messageId, messages::kAccept).code, "SUCCESS");
  EXPECT_EQ(applicationState(application->appointmentId), "accepted");
  EXPECT_EQ(stateOf("u-1003", "msg-4201").first, "accepted") << "the older invitation into the salon he sits in";
  EXPECT_EQ(S::acceptInvitationSalonWithmessageId("msg-4201", messages::kAccept).code, "HAS_BEEN_PROCESSED");
  logIn("13800138001");
  EXPECT_EQ(stateOf(demo::kMessagesUser, application->messageId).first, "accepted");
  EXPECT_EQ(
      S::receiveSalonApplicationWithapplicationId(application->appointmentId, application->messageId, messages::kAccept)
          .code,
      "HAS_BEEN_PROCESSED");

  // Called off: the invitation into it reads so, and is not answered.
  ASSERT_EQ(Details::cancelSalonInviteWithinviteId(demo::kSalonWithoutSpeaker).code, "SUCCESS");
  logIn("13800138003");
  EXPECT_EQ(stateOf("u-1003", "msg-4201").first, "cancel");
  EXPECT_EQ(S::acceptInvitationSalonWithmessageId("msg-4201", messages::kRefuse).code, "HAS_BEEN_PROCESSED");

  // Begun: an invitation into it waits no longer.
  logIn("13800138001");
  EXPECT_EQ(stateOf(demo::kMessagesUser, "msg-4009").first, "audit");
  Json salon = server.world().find("invites", "id", demo::kSalonPasswordBeijing);
  salon["startTime"] = demo::nowPlus(-60);
  server.world().put("invites", "id", salon);
  EXPECT_EQ(stateOf(demo::kMessagesUser, "msg-4009").first, "invalid");
  EXPECT_EQ(S::acceptInvitationSalonWithmessageId("msg-4009", messages::kAccept).code, "HAS_BEEN_PROCESSED");

  // A direct invitation its publisher called off: every message of it reads so.
  logIn("13800138004");
  ASSERT_EQ(Details::cancellationOfApplicationWithinviteId("i-3103").code, "SUCCESS");
  logIn("13800138001");
  for (const char* message : {"msg-4004", "msg-4005", "msg-4006"}) {
    EXPECT_EQ(stateOf(demo::kMessagesUser, message), (Pair{"cancel", "0"})) << message;
  }
  EXPECT_EQ(
      S::acceptInvitationWithMessageId("msg-4004", messages::kAccept, std::nullopt, std::nullopt, std::nullopt).code,
      "HAS_BEEN_PROCESSED");
}

// 约TA leaves the one invited a message to accept, counted among his unread ones; an addressee the server does not
// know gets no invitation.
TEST_F(DemoMessagesTest, ADirectInvitationLeavesItsAddresseeAMessageToAccept) {
  logIn("13800138003");
  const std::string before = unread("u-1003");
  logIn("13800138001");
  EXPECT_EQ(ITInvitationService::directInviteWithUserId("MakeFriends", "喝茶", "", "", "special", "MyTreat", "m-2001",
                                                        "", "u-0", "special", "")
                .code,
            "USER_NOT_EXIST");
  auto direct =
      ITInvitationService::directInviteWithUserId("MakeFriends", "喝茶", "2030-06-05 14:00:00", "2030-06-05 16:00:00",
                                                  "special", "MyTreat", "m-2001", "", "u-1003", "special", "");
  ASSERT_TRUE(direct.isSuccessed()) << direct.code;

  logIn("13800138003");
  EXPECT_EQ(unread("u-1003"), std::to_string(std::stoi(before) + 1));
  auto invitation = newest("u-1003", "Invitation", demo::kMessagesUser);
  ASSERT_TRUE(invitation);
  EXPECT_EQ(invitation->content, "林晓邀请你见面：喝茶");
  EXPECT_EQ(invitation->status, "audit");
  EXPECT_EQ(invitation->isRead, "0");
  EXPECT_EQ(invitation->inviteId, direct.result);
  EXPECT_EQ(invitation->invitePublisher, demo::kMessagesUser);
  EXPECT_EQ(invitation->sellerId, "m-2001");
  ASSERT_EQ(S::acceptInvitationWithMessageId(invitation->messageId, messages::kAccept, std::nullopt, std::nullopt,
                                             std::nullopt)
                .code,
            "SUCCESS");
  auto accepted = server.world().find("invites", "id", direct.result);
  EXPECT_EQ(accepted.value("status", ""), "accepted");
  EXPECT_EQ(accepted.value("startTime", ""), "2030-06-05 14:00:00");
  EXPECT_EQ(stateOf("u-1003", invitation->messageId), (std::pair<std::string, std::string>{"accepted", "1"}));
}

// Every call that reads or answers someone else's messages, made with another user's token, is refused and changes
// nothing.
TEST_F(DemoMessagesTest, AnotherUsersTokenGetsNoPermission) {
  logIn("13800138003");
  struct Case {
    const char* service;
    const char* method;
    Json params;
  };
  const Case cases[] = {
      {"messageService", "getMessageList", {{"userId", "u-1001"}, {"isRead", ""}, {"pageNo", "1"}, {"pageSize", "20"}}},
      {"messageService", "getMessageListCount", {{"userId", "u-1001"}, {"isRead", "0"}}},
      {"messageService", "changeIsReadAll", {{"userId", "u-1001"}}},
      {"messageService", "deleteMessage", {{"messageId", "msg-4001"}}},
      {"messageService", "acceptLookRequest", {{"messageId", "msg-4003"}, {"isAccept", "true"}}},
      {"messageService", "requestLookInformationMessage", {{"fromId", "u-1001"}, {"toId", "u-1004"}}},
      {"inviteService",
       "receiveApplication",
       {{"applicationId", "a-1"}, {"messageId", "msg-4001"}, {"isAccept", "true"}}},
      {"inviteService",
       "receiveSalonApplication",
       {{"applicationId", "a-3202-u-1002"}, {"messageId", "msg-4008"}, {"isAccept", "true"}}},
      {"inviteService", "acceptCancelApplication", {{"messageId", "msg-4007"}, {"isAccept", "true"}}},
      {"inviteService", "acceptInvitationSalon", {{"messageId", "msg-4009"}, {"isAccept", "true"}}},
      {"inviteService", "acceptInvitation", {{"messageId", "msg-4004"}, {"isAccept", "true"}}},
  };
  const auto before = server.world().records("messages");
  const auto applications = server.world().records("applications");
  for (const auto& c : cases) {
    auto reply = ITModelMapper::map<ITBaseResponse>(ITServiceCall::exchange(c.service, c.method, c.params));
    EXPECT_EQ(reply.code, "NO_PERMISSION") << c.method;
  }
  EXPECT_EQ(server.world().records("messages"), before);
  EXPECT_EQ(server.world().records("applications"), applications);
}

}  // namespace
