/*
 * Tests the static operations of ITkeepanappointmentDetailsService against a stubbed server. One
 * table pairs each operation with the service and method it must call, the parameters it must send
 * and the reply it gets, and runTable runs every case. Two further tests check that the list's
 * method name is only taken from a fixed set of sorts, and that a blank salon application never
 * reaches the server. Every test logs in first, so operations that send the user's id without
 * taking it as an argument send "u-1".
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITServiceCall.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;
using S = ITkeepanappointmentDetailsService;

namespace {

class AppointmentDetailsServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The logged-in session is where cancel gets the userId u-1 it sends, since that call is only
    // given the invite id.
    logIn();
  }
};

TEST_F(AppointmentDetailsServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  const json page = {{"pageNo", 1}, {"totalSize", 1}, {"pageSize", 20}, {"startNum", 0}};
  const json row = {{"id", "i-1"}, {"isOK", true}, {"seller", {{"sellerId", "m-1"}, {"produces", json::array()}}}};
  const json merchant = {{"sellerId", "m-1"}, {"produces", {{{"id", "p1"}, {"presentPrice", 38}}}}};
  const json application = {{"id", "a1"}, {"inviteStatus", "audit"}, {"applicantUser", {{"userId", "u-2"}}}};
  // Numbers and flags travel as text. The raw replies wrap their data in "result" and give isOK as
  // "1" and presentPrice as "38", while the expected models hold true and 38. Outgoing values are
  // reshaped too: a missing messageId goes as an empty text, and the salon application content
  // loses its outer spaces but keeps its inner newline.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITkeepanappointmentListResp>(
          "attendable list", "inviteService", "getNearestPublish",
          {{"latitude", "39.9"},
           {"longitude", "116.4"},
           {"type", "FindFund"},
           {"pattern", "AA"},
           {"userId", "u-1"},
           {"pageNo", "1"},
           {"pageSize", "20"},
           {"code", "110100"},
           {"sexDemand", "1"},
           {"ageDemand", "3;4"},
           {"educationDemand", ""},
           {"fixedassetsDemand", ""}},
          {{"pageModel", page}, {"list", {row}}},
          {{"result", {{"pageModel", page}, {"list", {{{"id", "i-1"}, {"isOK", "1"}}}}}}},
          [] {
            // The list call takes pageSize before pageNo, so 20 and 1 go out as pageSize "20" and
            // pageNo "1". getNearestPublish is one of the allowed sorts, so it is used as given.
            return S::keepanappointmentListWithLatitude("39.9", "116.4", std::nullopt, "FindFund", "AA", 20, 1,
                                                        "110100", "getNearestPublish", "u-1", "1", "3;4", "", "");
          }),
      serviceCase<ITkeepanappointmentDetailsResp>("details for the viewer", "inviteService", "getKeepAnAppointmentInfo",
                                                  {{"inviteId", "i-1"}, {"userId", "u-1"}},
                                                  {{"id", "i-1"}, {"status", "audit"}},
                                                  {{"result", {{"id", "i-1"}, {"status", "audit"}}}},
                                                  [] { return S::keepanappointmentDetailsWithinviteId("i-1", "u-1"); }),
      serviceCase<ITkeepanappointmentDetailsResp>("details for the publisher", "inviteService", "getInviteInfo",
                                                  {{"inviteId", "i-1"}}, {{"id", "i-1"}}, {{"result", {{"id", "i-1"}}}},
                                                  [] { return S::InviteDetailsWithinviteId("i-1"); }),
      serviceCase<ITMerchantDetailsResponse>(
          "merchant", "sellerService", "getSeller", {{"sellerId", "m-1"}}, merchant,
          {{"result", {{"sellerId", "m-1"}, {"produces", {{{"id", "p1"}, {"presentPrice", "38"}}}}}}},
          [] { return S::merchantDetailsWithsellerId("m-1"); }),
      serviceCase<ITMerchantDetailsResponse>("salon venue", "sellerService", "getConferenceRoom", {{"sellerId", "m-1"}},
                                             merchant, {{"result", {{"sellerId", "m-1"}}}},
                                             [] { return S::getConferenceRoomWithsellerId("m-1"); }),
      serviceCase<ITinviteApplyforResponse>(
          "applications", "inviteService", "getKeepAnAppointmentList",
          {{"inviteId", "i-1"}, {"status", "accepted;evaluate;achieve"}, {"pageNo", "1"}, {"pageSize", "6"}},
          {{"pageModel", page}, {"list", {application}}},
          {{"result", {{"list", {{{"id", "a1"}, {"applicantUser", {{"userId", "u-2"}}}}}}}}},
          [] { return S::inviteapplyforWithinviteId("i-1", 6, 1, "accepted;evaluate;achieve"); }),
      serviceCase<ITBaseResponse>(
          "accept", "inviteService", "receiveApplication",
          {{"applicationId", "a1"}, {"messageId", ""}, {"isAccept", "isAccept"}}, nullptr, json::object(),
          [] { return S::invitationtoapplyforWithapplicationId("a1", std::nullopt, S::kAcceptFromApplications); }),
      serviceCase<ITBaseResponse>("cancel", "inviteService", "cancellationOfApplication",
                                  {{"inviteId", "i-1"}, {"userId", "u-1"}}, nullptr, json::object(),
                                  [] { return S::cancellationOfApplicationWithinviteId("i-1"); }),
      serviceCase<ITBaseResultResp>("salon password", "inviteService", "validateSalonPassword",
                                    {{"inviteId", "s-1"}, {"invitePassword", "4711"}}, "true", {{"result", "true"}},
                                    [] { return S::validateSalonPasswordWithinviteId("s-1", "4711"); }),
      serviceCase<ITBaseResponse>("salon application", "inviteService", "applyForSalonAppointment",
                                  {{"inviteId", "s-1"}, {"userId", "u-1"}, {"content", "想参加\n谢谢"}}, nullptr,
                                  json::object(),
                                  [] { return S::applyForSalonAppointmentWithinviteId("s-1", " 想参加\n谢谢 "); }),
  };
  runTable(cases);
}

// The list's method goes into the address: only a plain-letter name of the bundle's sort list is taken.
TEST_F(AppointmentDetailsServiceTest, TheListMethodIsASortOfTheBundleOrTheNewest) {
  // Only the three sort names pass unchanged. Nothing, an empty text, other letters, a query
  // suffix, a path and a trailing space all fall back to getNewestPublish.
  const std::pair<Text, const char*> cases[] = {
      {"getNewestPublish", "getNewestPublish"},
      {"getNearestPublish", "getNearestPublish"},
      {"getHottestPublish", "getHottestPublish"},
      {std::nullopt, "getNewestPublish"},
      {"", "getNewestPublish"},
      {"getSecretList", "getNewestPublish"},               // letters, but no sort of the list
      {"getNearestPublish&method=x", "getNewestPublish"},  // not plain letters
      {"../admin", "getNewestPublish"},
      {"getNearestPublish ", "getNewestPublish"},
  };
  for (const auto& [name, method] : cases) {
    EXPECT_EQ(S::listMethod(name), method) << name.value_or("(nothing)");
  }
  // Only getNewestPublish has a reply, so a successful call shows that "get%20Evil" was replaced
  // rather than sent.
  app.server().reply("inviteService", "getNewestPublish", R"({"code":"SUCCESS","result":{"list":[]}})");
  auto reply =
      S::keepanappointmentListWithLatitude("1", "2", "", "", "", 20, 1, "", "get%20Evil", std::nullopt, "", "", "", "");
  EXPECT_TRUE(reply.isSuccessed());
  EXPECT_EQ(app.server().requests().back().method, "getNewestPublish");
  // The user id was passed as nothing, and the keyword as an empty text.
  EXPECT_EQ(sent()["userId"], "");  // a missing user id goes as an empty text
  EXPECT_EQ(sent()["keyword"], "");
}

TEST_F(AppointmentDetailsServiceTest, ABlankSalonApplicationIsRefusedBeforeAnyCall) {
  size_t before = app.server().requests().size();
  // The blank text is refused with kBlankTextCode, and the request count stays the same.
  EXPECT_EQ(S::applyForSalonAppointmentWithinviteId("s-1", " \n ").code, ITServiceCall::kBlankTextCode);
  EXPECT_EQ(app.server().requests().size(), before);
}

}  // namespace
