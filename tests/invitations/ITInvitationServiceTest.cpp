/*
 * Checks ITInvitationService's static wrappers against a fake server, using a table of cases that
 * runTable works through. Each case names the service and method a wrapper must call, the
 * parameters it must send, a canned result and the response it must map that result into. The
 * fixture logs in before every test, so wrappers that take the acting user from the login state
 * send a user id nobody passes in. Two further tests follow the user id across a change of login
 * and check that the salon password is sent to the server but kept out of the log text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "invitations/ITInvitationService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;
using S = ITInvitationService;

namespace {

// SetUp must run the base fixture first and only then log in, so that every case starts with an
// acting user.
class InvitationServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
  }
};

// Shared page model for the list cases. startNum 20 agrees with (pageNo − 1) × pageSize = (2 − 1)
// × 20, and totalSize 23 leaves three entries for page 2.
const json kPage = {{"pageNo", 2}, {"totalSize", 23}, {"pageSize", 20}, {"startNum", 20}};

TEST_F(InvitationServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  const json shop = {{"sellerId", "m-1"}, {"sellerName", "花间茶室"}, {"logoImages", {{{"imageName", "l.jpg"}}}}};
  const json invite = {{"id", "i-1"}, {"status", "released"}, {"seller", shop}, {"user", {{"userId", "u-1"}}}};
  // In the merchant-list case, all whitespace is removed from the keyword and the city code, not
  // just trimmed at the ends: " 茶 室\n" is sent as "茶室" and "110 100" as "110100". The page size
  // and page number leave as strings.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITNearbyShopsResp>(
          "merchant list", "sellerService", "getSellerList",
          {{"latitude", "39.9"},
           {"longitude", "116.4"},
           {"pageSize", "20"},
           {"pageNo", "2"},
           {"keyword", "茶室"},
           {"code", "110100"}},
          {{"pageModel", kPage}, {"list", {shop}}}, {{"result", {{"pageModel", kPage}, {"list", {shop}}}}},
          [] { return S::getSellerListWithLatitude("39.9", "116.4", 20, 2, " 茶 室\n", "110 100"); }),
      serviceCase<ITBaseResultResp>("publish", "inviteService", "publishInvite",
                                    {{"str",
                                      {{"userId", "u-1"},
                                       {"type", "FindFund"},
                                       {"inviteTitie", "聊聊 融资"},
                                       {"startTime", "2026-03-05 18:00:00"},
                                       {"endTime", "2026-03-05 20:00:00"},
                                       {"status", "released"},
                                       {"pattern", "AA"},
                                       {"demand", "1;5"},
                                       {"code", "110100"},
                                       {"inviteCount", "-1"},
                                       {"imageId", "im1;im2"},
                                       {"inviteType", ""},
                                       {"allowBidding", "false"},
                                       {"bidEndTime", ""}}}},
                                    "i-9", {{"result", "i-9"}},
                                    [] {
                                      // The std::nullopt seller leaves sellerId out of str
                                      // altogether. userId "u-1" is not an argument and comes from
                                      // the login. The title keeps its inner space, unlike search
                                      // keywords, and "-1" and "false" are sent as the strings
                                      // they are.
                                      return S::publishInviteWithUserId("FindFund", "聊聊 融资", "2026-03-05 18:00:00",
                                                                        "2026-03-05 20:00:00", "released", "AA",
                                                                        std::nullopt, "1;5", "110100", "-1", "im1;im2",
                                                                        "", "false", "");
                                    }),
      serviceCase<ITBaseResultResp>("direct invitation", "inviteService", "directInvite",
                                    {{"str",
                                      {{"userId", "u-1"},
                                       {"type", "MakeFriends"},
                                       {"inviteTitie", "喝茶"},
                                       {"startTime", ""},
                                       {"endTime", ""},
                                       {"status", "special"},
                                       {"pattern", "MyTreat"},
                                       {"sellerId", "m-1"},
                                       {"demand", ""},
                                       {"inviteType", "special"},
                                       {"imageId", ""}}},
                                     {"toId", "u-7"}},
                                    "i-10", {{"result", "i-10"}},
                                    [] {
                                      // toId travels beside str rather than inside it, empty times
                                      // go out as empty strings, and a direct invitation sends no
                                      // code or inviteCount.
                                      return S::directInviteWithUserId("MakeFriends", "喝茶", "", "", "special",
                                                                       "MyTreat", "m-1", "", "u-7", "special", "");
                                    }),
      serviceCase<ITBaseResultResp>("edit", "inviteService", "editInviteInfo",
                                    {{"str",
                                      {{"id", "i-1"},
                                       {"userId", "u-1"},
                                       {"type", "FindProject"},
                                       {"inviteTitie", "项目"},
                                       {"startTime", "2026-03-05 18:00:00"},
                                       {"endTime", "2026-03-05 20:00:00"},
                                       {"status", "released"},
                                       {"pattern", "He(She)Treat"},
                                       {"sellerId", "m-1"},
                                       {"demand", "2"},
                                       {"code", "110100"},
                                       {"inviteCount", "3"},
                                       {"imageId", ""},
                                       {"inviteType", ""}}}},
                                    "SUCCESS", {{"result", "SUCCESS"}},
                                    [] {
                                      // For edits, the invitation id goes inside str next to the
                                      // logged-in userId, and the reply "SUCCESS" becomes the
                                      // mapped result.
                                      return S::editInviteInfoWithId(
                                          "i-1", "FindProject", "项目", "2026-03-05 18:00:00", "2026-03-05 20:00:00",
                                          "released", "He(She)Treat", "m-1", "2", "110100", "3", "", "");
                                    }),
      serviceCase<ITMyInviteInfoResp>(
          "my invitations", "inviteService", "getMyInviteInfo",
          {{"userId", "u-1"}, {"keyword", "ab"}, {"pageSize", "20"}, {"pageNo", "1"}},
          {{"pageModel", kPage}, {"list", {invite}}},
          {{"result", {{"pageModel", kPage}, {"list", {{{"id", "i-1"}, {"seller", {{"sellerName", "花间茶室"}}}}}}}}},
          [] { return S::getMyInviteInfoWithUserId("u-1", " a b ", 20, 1); }),
      serviceCase<ITMyInviteInfoResp>("my appointments", "inviteService", "getMyKeepAnAppointment",
                                      {{"userId", "u-1"}, {"keyword", ""}, {"pageSize", "20"}, {"pageNo", "3"}},
                                      {{"pageModel", kPage}, {"list", {invite}}},
                                      {{"result", {{"list", {{{"status", "released"}}}}}}},
                                      [] { return S::getMyKeepAnAppointmentWithUserId("u-1", std::nullopt, 20, 3); }),
      serviceCase<ITBaseResponse>("delete", "inviteService", "deleteInvite", {{"inviteId", "i-1"}, {"userId", "u-1"}},
                                  nullptr, json::object(), [] { return S::deleteInviteWithinviteId("i-1"); }),
      serviceCase<ITBaseResultResp>("publish salon", "inviteService", "publishSalonInvite",
                                    {{"str",
                                      {{"userId", "u-1"},
                                       {"sellerId", "m-1"},
                                       {"day", "2026-03-05"},
                                       {"conferenceTimeId", "t-3"},
                                       {"invitePassword", "4711"},
                                       {"versionType", "demo"},
                                       {"startTime", "2026-03-05 14:00:00"},
                                       {"endTime", "2026-03-05 16:00:00"}}}},
                                    "s-1", {{"result", "s-1"}},
                                    [] {
                                      // The password is the last argument and ends up in str as
                                      // invitePassword. The arguments run time id, seller, day,
                                      // start, end, version type, so the order differs from the
                                      // fields sent.
                                      return S::publishSalonInviteWithTimeID("t-3", "m-1", "2026-03-05",
                                                                             "2026-03-05 14:00:00",
                                                                             "2026-03-05 16:00:00", "demo", "4711");
                                    }),
  };
  // The cases that follow edit also check that " a b " is sent as "ab", that a std::nullopt
  // keyword goes out as an empty string, and that a delete with a null result maps to an empty
  // object.
  runTable(cases);
}

// Publishing and deleting act for the login state alone: with nobody logged in no user id travels.
TEST_F(InvitationServiceTest, TheActingUserComesFromTheLoginState) {
  // The first delete runs under the user that SetUp logged in as kUserId.
  app.server().reply("inviteService", "deleteInvite", R"({"code":"SUCCESS"})");
  S::deleteInviteWithinviteId("i-1");
  EXPECT_EQ(sent()["userId"], kUserId);
  // app.logIn reports success as a bool. After it, the same call sends the new user's id with no
  // change to its arguments.
  ASSERT_TRUE(app.logIn("u-2", "tok-2"));
  S::deleteInviteWithinviteId("i-1");
  EXPECT_EQ(sent()["userId"], "u-2");
}

// The salon password is a secret: the log of the exchange never holds it.
TEST_F(InvitationServiceTest, TheSalonPasswordNeverReachesTheLog) {
  app.server().reply("inviteService", "publishSalonInvite", R"({"code":"SUCCESS","result":"s-1"})");
  // Empty start, end and version type are enough here, because only what happens to the password
  // is checked.
  S::publishSalonInviteWithTimeID("t-3", "m-1", "2026-03-05", "", "", "", "P-93517");
  EXPECT_EQ(sent()["str"]["invitePassword"], "P-93517");
  // The password is sent verbatim, yet a search of the whole log text finds no trace of it.
  EXPECT_EQ(app.logText().find("P-93517"), std::string::npos);
}

}  // namespace
