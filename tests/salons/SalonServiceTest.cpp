/*
 * Checks the salon service calls against a scripted server. Each table case names the service and
 * method, the parameters expected on the wire, the raw reply, the mapped response and the call
 * that sends the request, and runTable takes the whole list. The other tests cover further rules:
 * optional parameters that are left out versus sent as empty text, padded replies cleaned for some
 * operations only, and passwords kept out of the log text. SetUp logs in before each test, and
 * several expected parameters rely on that login.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "invitations/ITInvitationService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;
using S = ITkeepanappointmentDetailsService;

namespace salons_test {
namespace {

class SalonServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The login comes first because some cases expect userId u-1 without passing it: cancel and
    // leave pass no user at all, and check-in passes u-9.
    logIn();
  }
};

// A paging block shared by the list replies; it appears unchanged in the mapped results.
const json kPage = {{"pageNo", 1}, {"totalSize", 1}, {"pageSize", 20}, {"startNum", 0}};

TEST_F(SalonServiceTest, EachSalonOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  const json salon = {{"id", "s-1"},
                      {"inviteType", "salon"},
                      {"allowBidding", true},
                      {"versionType", "demo"},
                      {"isPassword", true},
                      {"bidPrice", "300"},
                      {"bidUser", {{"userId", "u-2"}}},
                      {"appointmentUserList", {{{"userId", "u-2"}}, {{"userId", "u-3"}}}},
                      {"seller", {{"sellerId", "m-1"}, {"sellerName", "海岸会议中心"}}}};
  // The raw body of a list reply; mappedList is the same body wrapped under result, which is the
  // shape the response types are compared against.
  const json list = {{"pageModel", kPage}, {"list", {salon}}};
  const json mappedList = {{"result", {{"pageModel", kPage}, {"list", {salon}}}}};
  // Arguments in order: label, service, method, expected parameters as text, scripted reply,
  // expected mapped response, and the call that makes the request.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITSalonResponse>("speaker salons", "inviteService", "getSalonNewestPublish",
                                   {{"latitude", "39.9"},
                                    {"longitude", "116.4"},
                                    {"code", "110100"},
                                    {"keyword", "创业"},
                                    {"cellphone", "13800138001"},
                                    {"allowBidding", "true"},
                                    {"pageNo", "2"},
                                    {"pageSize", "20"}},
                                   list, mappedList,
                                   [] {
                                     // Paging is passed pageSize first, then pageNo, and goes out
                                     // as text: 20 and 2 become "20" and "2".
                                     return S::getSalonNewestPublishWithlatitude("39.9", "116.4", "110100", "创业", 20,
                                                                                 2, "13800138001", "true");
                                   }),
      serviceCase<ITSalonDetailResponse>("details", "inviteService", "getSalonInviteInfo",
                                         {{"inviteId", "s-1"}, {"userId", "u-1"}}, salon, {{"result", salon}},
                                         [] { return S::getSalonInviteInfoWithinviteId("s-1", "u-1"); }),
      serviceCase<ITBaseResultResp>("may publish", "inviteService", "validatePublishSalonInvite",
                                    {{"cellphone", "13800138001"}}, "true", {{"result", "true"}},
                                    [] { return S::validatePublishSalonInviteWithcellphone("13800138001"); }),
      serviceCase<ITBaseResponse>("join", "inviteService", "participants", {{"inviteId", "s-1"}, {"userId", "u-1"}},
                                  nullptr, json::object(), [] { return S::participantsWithinviteId("s-1", "u-1"); }),
      serviceCase<ITSalonResponse>("my salons", "inviteService", "getMySalonInvite",
                                   {{"userId", "u-1"}, {"keyword", ""}, {"pageNo", "1"}, {"pageSize", "20"}}, list,
                                   mappedList, [] { return S::getMySalonInviteWithuserId("u-1", "", 20, 1); }),
      // The third argument is never sent: the check-in is the logged-in user's.
      serviceCase<ITBaseResultResp>("check-in", "inviteService", "salonInviteSellerSign",
                                    {{"inviteId", "s-1"}, {"sellerId", "m-1"}, {"userId", "u-1"}}, "12",
                                    {{"result", "12"}},
                                    [] { return S::salonInviteSellerSignWithInviteId("s-1", "m-1", "u-9"); }),
      serviceCase<ITBaseResultResp>("server time", "inviteService", "getSysdateTime", json::object(),
                                    "2030-06-01 12:00:00", {{"result", "2030-06-01 12:00:00"}},
                                    [] { return S::getSysdateTime(); }),
      serviceCase<ITBaseResultResp>(
          "bid", "inviteService", "salonBidding",
          {{"userId", "u-1"}, {"inviteId", "s-1"}, {"bidPrice", "50"}, {"currentPrice", "300"}}, "350",
          {{"result", "350"}}, [] { return S::salonBiddingWithuserId("u-1", "s-1", "50", "300"); }),
      serviceCase<ITBaseResponse>("cancel", "inviteService", "cancelSalonInvite",
                                  {{"inviteId", "s-1"}, {"userId", "u-1"}}, nullptr, json::object(),
                                  [] { return S::cancelSalonInviteWithinviteId("s-1"); }),
      serviceCase<ITBaseResponse>("invite to a speaker salon", "inviteService", "invitation",
                                  {{"inviteId", "s-1"}, {"userId", "u-1"}, {"beInvitedUser", "u-2;u-3"}}, nullptr,
                                  json::object(), [] { return S::invitationWithinviteId("s-1", "u-2;u-3"); }),
      serviceCase<ITBaseResponse>("invite to a salon without speaker", "inviteService", "invitationSalon",
                                  {{"inviteId", "s-2"}, {"userId", "u-1"}, {"beInvitedUser", "u-2"}}, nullptr,
                                  json::object(), [] { return S::invitationSalonWithinviteId("s-2", "u-2"); }),
      serviceCase<ITBaseResponse>("leave", "inviteService", "bowOutSalon", {{"inviteId", "s-1"}, {"userId", "u-1"}},
                                  nullptr, json::object(), [] { return S::bowOutSalonInviteWithinviteId("s-1"); }),
      serviceCase<ITBaseResponse>("full attendance", "inviteService", "salonInviteEndSign",
                                  {{"inviteId", "s-1"}, {"sellerId", "m-1"}, {"userId", "u-1"}}, nullptr,
                                  json::object(), [] { return S::salonInviteEndSignWithsellerId("m-1", "s-1"); }),
      serviceCase<ITSalonResponse>("bid ranking", "inviteService", "getBidPriceTop",
                                   {{"code", "110100"}, {"pageNo", "1"}, {"pageSize", "20"}}, list, mappedList,
                                   [] { return S::getBidPriceTopWithcode("110100", 20, 1); }),
  };
  runTable(cases);
}

TEST_F(SalonServiceTest, VenuesWithTimeSlotsOfADay) {
  // The reply's first slot carries more fields than the plain slot, and the second slot is busy,
  // so the mapping is checked on both a free slot and a taken one.
  const json slot = {{"id", "t-1"},          {"timeStr", "14:00-16:00"}, {"isCanBeUsed", true}, {"roomId", "r-1"},
                     {"startTime", "14:00"}, {"endTime", "16:00"},       {"enabled", true}};
  const json venue = {{"sellerId", "m-1"},
                      {"sellerName", "海岸会议中心"},
                      {"sellerAddress", "科苑路8号"},
                      {"conferenceTimes", {slot, {{"id", "t-2"}, {"timeStr", "16:00-18:00"}, {"isCanBeUsed", false}}}}};
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITPlaceWithTimeValidResp>(
          "venues", "sellerService", "getConferenceRoomList",
          {{"latitude", "22.53"},
           {"longitude", "113.95"},
           {"pageSize", "20"},
           {"pageNo", "1"},
           {"keyword", "会议"},
           {"code", "440300"},
           {"day", "2030-06-01"}},
          {{"pageModel", kPage}, {"list", {venue}}},
          {{"result",
            {{"pageModel", kPage},
             {"list",
              {{{"sellerId", "m-1"},
                {"sellerName", "海岸会议中心"},
                {"conferenceTimes",
                 {{{"id", "t-1"}, {"timeStr", "14:00-16:00"}, {"isCanBeUsed", true}, {"roomId", "r-1"}},
                  {{"id", "t-2"}, {"isCanBeUsed", false}}}}}}}}}},
          [] {
            // The keyword loses all its whitespace, inner line breaks included, so " 会\n议\r"
            // becomes "会议"; the code loses its inner space, so "440 300" becomes "440300".
            return ITInvitationService::getConferenceRoomListWithLatitude("22.53", "113.95", 20, 1, " 会\n议\r",
                                                                          "440 300", "2030-06-01");
          }),
      // Without a position its keys stay out; a missing keyword or code goes as the empty text.
      serviceCase<ITPlaceWithTimeValidResp>(
          "venues anywhere", "sellerService", "getConferenceRoomList",
          {{"pageSize", "20"}, {"pageNo", "2"}, {"keyword", ""}, {"code", ""}, {"day", "2030-06-02"}},
          {{"pageModel", kPage}, {"list", json::array()}}, {{"result", {{"list", json::array()}}}},
          [] {
            // getSalonNewestPublish in the next test leaves a missing keyword out, but this call
            // sends it as empty text.
            return ITInvitationService::getConferenceRoomListWithLatitude(std::nullopt, std::nullopt, 20, 2,
                                                                          std::nullopt, std::nullopt, "2030-06-02");
          }),
  };
  runTable(cases);
}

TEST_F(SalonServiceTest, AMissingKeywordIsLeftOutAndAnEmptyOneSent) {
  // Both replies are empty lists, so this test looks only at the parameters that are sent.
  app.server().reply("inviteService", "getSalonNewestPublish", R"({"code":"SUCCESS","result":{"list":[]}})");
  app.server().reply("inviteService", "getMySalonInvite", R"({"code":"SUCCESS","result":{"list":[]}})");
  // A nullopt keyword or cellphone leaves its key out; the empty strings in the second call are
  // sent as empty values.
  S::getSalonNewestPublishWithlatitude("1", "2", "110100", std::nullopt, 20, 1, std::nullopt, "true");
  EXPECT_FALSE(sent().contains("keyword"));
  EXPECT_FALSE(sent().contains("cellphone"));
  S::getSalonNewestPublishWithlatitude("1", "2", "110100", "", 20, 1, "", "true");
  EXPECT_EQ(sent()["keyword"], "");
  // getMySalonInvite follows the same rule: a nullopt keyword sends no keyword key.
  S::getMySalonInviteWithuserId("u-1", std::nullopt, 20, 1);
  EXPECT_FALSE(sent().contains("keyword"));
}

// The server pads the replies of three operations: the check-in's loses every blank, also inside its message; the
// server time's and the bid's are trimmed at their ends; every other reply is read as it came.
TEST_F(SalonServiceTest, PaddedRepliesAreCleanedBeforeTheyAreRead) {
  // The check-in reply is padded outside the JSON object and with spaces inside its values.
  app.server().reply("inviteService", "salonInviteSellerSign",
                     "\n  {\"code\" : \"SUCCESS\",\r\n \"msg\" : \"签到 成功 ，迟到 5 分钟\", \"result\" : \" 5 \"}\n");
  auto signed_ = S::salonInviteSellerSignWithInviteId("s-1", "m-1", "u-1");
  EXPECT_TRUE(signed_.isSuccessed());
  // Every space is removed, including those around the digits and the one before the full-width
  // comma: "签到 成功 ，迟到 5 分钟" becomes "签到成功，迟到5分钟", and result " 5 " becomes "5".
  EXPECT_EQ(signed_.msg, "签到成功，迟到5分钟");
  EXPECT_EQ(signed_.result, "5");

  app.server().reply("inviteService", "getSysdateTime",
                     "  \t{\"code\":\"SUCCESS\",\"msg\":\" 成功 \",\"result\":\"2030-06-01 12:00:00\"}\t  ");
  auto time = S::getSysdateTime();
  EXPECT_TRUE(time.isSuccessed());
  EXPECT_EQ(time.result, "2030-06-01 12:00:00");  // the inner space of the time stays
  // Only the ends of the raw text are trimmed: the tabs go, but the spaces inside the msg value "
  // 成功 " stay.
  EXPECT_EQ(time.msg, " 成功 ");

  // The bid reply is a refusal, and it is still read: the code and the msg come through.
  app.server().reply("inviteService", "salonBidding", R"(  {"code":"BID_TOO_LOW","msg":"350 .00"}  )");
  auto bid = S::salonBiddingWithuserId("u-1", "s-1", "10", "300");
  EXPECT_EQ(bid.code, "BID_TOO_LOW");
  // Trimming the ends of the raw text leaves the inner space of "350 .00" in place.
  EXPECT_EQ(bid.msg, "350 .00");

  app.server().reply("inviteService", "participants", R"({"code":"SUCCESS","msg":"报名 成功"})");
  // participants is not one of the cleaned operations, so its msg keeps the inner space.
  EXPECT_EQ(S::participantsWithinviteId("s-1", "u-1").msg, "报名 成功");
}

// A salon's password never reaches the log, neither as it is sent nor when a reply carries it back.
TEST_F(SalonServiceTest, SalonPasswordsNeverReachTheLog) {
  app.server().reply("inviteService", "validateSalonPassword", R"({"code":"SUCCESS","result":"true"})");
  // The password 8642 is sent as a parameter; the log scan below must not find it.
  EXPECT_EQ(S::validateSalonPasswordWithinviteId("s-1", "8642").result, "true");
  app.server().reply("inviteService", "publishSalonInvite", R"({"code":"SUCCESS","result":"s-9"})");
  // The publish call carries 9753 as its last argument, next to the slot, venue, day, start, end
  // and version.
  EXPECT_EQ(ITInvitationService::publishSalonInviteWithTimeID("t-1", "m-1", "2030-06-01", "2030-06-01 14:00:00",
                                                              "2030-06-01 16:00:00", "formally", "9753")
                .result,
            "s-9");
  app.server().reply("inviteService", "getSalonInviteInfo",
                     R"({"code":"SUCCESS","result":{"id":"s-1","isPassword":true,"invitePassword":"3197"}})");
  // The mapped reply keeps the password 3197 for the caller; only the log must not contain it.
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId("s-1", "u-1").result.invitePassword, "3197");
  const std::string log = app.logText();
  // These checks prove the calls were logged at all, so an empty log cannot pass the absence
  // checks that follow.
  ASSERT_NE(log.find("validateSalonPassword"), std::string::npos);
  ASSERT_NE(log.find("getSalonInviteInfo"), std::string::npos);
  for (const char* secret : {"8642", "9753", "3197"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace salons_test
