// The demo server's salon without speaker through the client's own services: an application leaves the publisher a
// "RequestSalonAppointment" message, check-in opens an hour before the start with no end and is the last step, and
// only its publisher calls it off.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DemoSalons.h"
#include "DemoWire.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITServiceCall.h"
#include "messages/ITMessageInfoService.h"
#include "support/DemoServerTest.h"

namespace salons_test {
namespace {

using S = ITkeepanappointmentDetailsService;

// Fixture whose helpers read and rewrite the demo server's world records directly, so tests can
// check stored messages and move a salon's timing without going through the services.
class DemoNospeakerSalonTest : public testing_support::DemoServerTest {
 protected:
  // Keeps each stored message of type "RequestSalonAppointment" addressed to userId. A missing
  // field reads as "", so it never matches a nonempty id.
  std::vector<nlohmann::json> requestsTo(const std::string& userId) {
    std::vector<nlohmann::json> found;
    for (const auto& m : server.world().records("messages")) {
      if (m.value("type", "") == "RequestSalonAppointment" && m.value("toId", "") == userId) found.push_back(m);
    }
    return found;
  }
  // Moves the salon's start to `seconds` from now and gives the user an accepted place in it.
  void acceptedAt(const std::string& userId, long long seconds) {
    // The record is a copy: the new times take effect only once `put` stores it back.
    auto r = server.world().find("invites", "id", demo::kSalonWithoutSpeaker);
    r["startTime"] = demo::nowPlus(seconds);
    // The end stays two hours after the start. A negative `seconds` of three days therefore puts
    // the whole salon in the past.
    r["endTime"] = demo::nowPlus(seconds + 7200);
    server.world().put("invites", "id", r);
    // Each matching application is changed on a copy and written back. If the user has not applied
    // yet, nothing is accepted, so apply first.
    for (auto a : server.world().records("applications")) {
      if (a.value("inviteId", "") == demo::kSalonWithoutSpeaker && a.value("applicant", "") == userId) {
        a["inviteStatus"] = "accepted";
        server.world().put("applications", "id", a);
      }
    }
  }
};

TEST_F(DemoNospeakerSalonTest, AnApplicationLeavesThePublisherOneRequestMessage) {
  // Seeded requests to the publisher may already exist, so the test counts growth from this
  // baseline.
  const size_t before = requestsTo("u-1001").size();
  auto me = logIn("13800138004");
  auto seen = S::getSalonInviteInfoWithinviteId(demo::kSalonWithoutSpeaker, me.userId);
  ASSERT_TRUE(seen.isSuccessed()) << seen.code;
  // A salon without speaker has no seat to bid for, and its info says so.
  EXPECT_FALSE(seen.result.allowBidding);
  ASSERT_TRUE(S::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "想来听听").isSuccessed());
  // A second application by the same user is refused, which is why the count grows by exactly one.
  EXPECT_FALSE(S::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "再来一次").isSuccessed());
  auto requests = requestsTo("u-1001");
  ASSERT_EQ(requests.size(), before + 1);
  const auto& m = requests.back();
  EXPECT_EQ(m["fromId"], me.userId);
  EXPECT_EQ(m["inviteId"], demo::kSalonWithoutSpeaker);
  EXPECT_NE(m.value("content", "").find("报名了你的沙龙"), std::string::npos) << m.dump();
  // A fresh request waits on the publisher with status "audit" and is unread ("0").
  EXPECT_EQ(m["status"], "audit");
  EXPECT_EQ(m["isRead"], "0");
}

TEST_F(DemoNospeakerSalonTest, CheckInOpensAnHourBeforeTheStartWithNoEndAndIsTheLastStep) {
  auto me = logIn("13800138004");
  ASSERT_TRUE(S::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "报名").isSuccessed());
  // A start two hours ahead is outside the one-hour check-in window.
  acceptedAt(me.userId, 2 * 3600);
  auto early = S::salonInviteSellerSignWithInviteId(demo::kSalonWithoutSpeaker, "m-2001", me.userId);
  EXPECT_EQ(early.code, "PREMATURE_SIGN_IN");
  // The end is long past, yet check-in is still taken: the window has no closing side.
  acceptedAt(me.userId, -3 * 86400);  // long after the end
  // Only the salon's own code is accepted: "m-2999" is refused while "m-2001" passes.
  EXPECT_EQ(S::salonInviteSellerSignWithInviteId(demo::kSalonWithoutSpeaker, "m-2999", me.userId).code,
            "SIGN_CODE_ERROR");
  ASSERT_TRUE(S::salonInviteSellerSignWithInviteId(demo::kSalonWithoutSpeaker, "m-2001", me.userId).isSuccessed());
  auto after = S::getSalonInviteInfoWithinviteId(demo::kSalonWithoutSpeaker, me.userId);
  ASSERT_TRUE(after.isSuccessed());
  // After check-in the user's status is "haveAccepted", with no later step to reach.
  EXPECT_EQ(after.result.status, "haveAccepted");
}

TEST_F(DemoNospeakerSalonTest, OnlyThePublisherCallsItOffAndItsApplicantsSeeItCancelled) {
  // One applicant the publisher turned down first: his answer stands once the salon is called off.
  const ITUser refused = logIn("13800138003");
  const auto applied = S::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "报名");
  ASSERT_TRUE(applied.isSuccessed()) << applied.code;
  nlohmann::json request;
  // If the user has more than one matching request, the last one wins.
  for (const auto& m : requestsTo("u-1001")) {
    if (m.value("fromId", "") == refused.userId) request = m;
  }
  // Stays a null json if no request was found, so the lookups below would read empty ids.
  ASSERT_TRUE(request.is_object());
  logIn("13800138001");
  ASSERT_EQ(ITMessageInfoService::receiveSalonApplicationWithapplicationId(request.value("appointmentId", ""),
                                                                           request.value("id", ""), "false")
                .code,
            "SUCCESS");

  auto applicant = logIn("13800138004");
  ASSERT_TRUE(S::applyForSalonAppointmentWithinviteId(demo::kSalonWithoutSpeaker, "报名").isSuccessed());
  // An applicant may not cancel.
  EXPECT_EQ(S::cancelSalonInviteWithinviteId(demo::kSalonWithoutSpeaker).code, "NO_PERMISSION");
  // Naming the publisher does not make the caller the publisher: the token says who calls.
  auto forged = ITServiceCall::call<ITBaseResponse>("inviteService", "cancelSalonInvite",
                                                    {{"inviteId", demo::kSalonWithoutSpeaker}, {"userId", "u-1001"}});
  // Passing a `userId` in the call's parameters does not let the applicant cancel either.
  EXPECT_EQ(forged.code, "NO_PERMISSION");
  // Neither refused call touched the salon, which is still "released".
  EXPECT_EQ(server.world().find("invites", "id", demo::kSalonWithoutSpeaker)["status"], "released");

  auto publisher = logIn("13800138001");
  auto done = S::cancelSalonInviteWithinviteId(demo::kSalonWithoutSpeaker);
  ASSERT_TRUE(done.isSuccessed()) << done.code;
  EXPECT_EQ(done.msg, "沙龙已取消");
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(demo::kSalonWithoutSpeaker, publisher.userId).result.status, "cancel");
  logIn("13800138004");
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(demo::kSalonWithoutSpeaker, applicant.userId).result.status, "cancel");
  // The request's appointmentId is the application's id. The refusal's "invalid" survives the
  // cancellation rather than turning into "cancel".
  const auto answered = server.world().find("applications", "id", request.value("appointmentId", ""));
  EXPECT_EQ(answered.value("applicant", ""), refused.userId);
  EXPECT_EQ(answered.value("inviteStatus", ""), "invalid");
}

}  // namespace
}  // namespace salons_test
