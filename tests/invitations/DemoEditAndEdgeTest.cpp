// The demo server holds whatever a caller sends: parameters nested or sized beyond any call are refused before a
// route runs, text is read only from text, an invitation's edit changes only its editable fields and never the
// meeting once someone took it, no salon changes through it, scores and meeting times are what the pages can give,
// no salon takes time another holds at its venue, and a comment's writer is the token's user.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoSalons.h"
#include "DemoWire.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITServiceCall.h"
#include "invitations/ITInvitationService.h"
#include "messages/ITMessageInfo.h"
#include "messages/ITMessageInfoService.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;
using Details = ITkeepanappointmentDetailsService;
using Invitations = ITInvitationService;

class DemoEditAndEdgeTest : public testing_support::DemoServerTest {
 protected:
  // One call as the logged-in user, over the client's own transport, with parameters of any shape; the reply.
  static Json call(const char* service, const char* method, const Json& params) {
    ITJsonDocument reply = ITServiceCall::exchange(service, method, params);
    return reply.json() ? *reply.json() : Json();
  }
  static std::string codeOf(const Json& reply) { return reply.is_object() ? reply.value("code", "") : ""; }
  Json record(const char* kind, const std::string& id) { return server.world().find(kind, "id", id); }
  // A multipart form of "/api.do" with the parameters text, as a determined caller sends it; the reply's JSON.
  Json postForm(const std::string& service, const std::string& method, const std::string& paramsText) {
    httplib::Client client(server.host(), server.port());
    client.set_read_timeout(60, 0);
    auto res = client.Post(
        "/api.do", httplib::MultipartFormDataItems{
                       {"service", service, "", ""}, {"method", method, "", ""}, {"params", paramsText, "", ""}});
    if (!res) {
      ADD_FAILURE() << "no reply: " << httplib::to_string(res.error());
      return Json();
    }
    Json reply = Json::parse(res->body, nullptr, false);
    return reply.is_discarded() ? Json(res->status) : reply;
  }
  // Every list and page a reader has of the invitations and salons, each answered with its code.
  void expectEveryListAnswers(const char* who) {
    SCOPED_TRACE(who);
    const Json anyPage = {{"pageNo", "1"}, {"pageSize", "100"}};
    const Json here = {{"latitude", "39.9087"}, {"longitude", "116.4600"}, {"pageNo", "1"}, {"pageSize", "100"}};
    const std::string me = ITCommonUtil::getUserId();
    struct Read {
      const char* service;
      const char* method;
      Json params;
    };
    const Read reads[] = {
        {"inviteService", "getNewestPublish", here},
        {"inviteService", "getNearestPublish", here},
        {"inviteService", "getHottestPublish", here},
        {"inviteService", "getVicinity", here},
        {"inviteService", "getSalonNewestPublish", here},
        {"inviteService", "getBidPriceTop", anyPage},
        {"inviteService", "searchInvite", {{"keyword", ""}, {"pageSize", "100"}}},
        {"inviteService", "getMyInviteInfo", {{"userId", me}, {"pageSize", "100"}}},
        {"inviteService", "getMyKeepAnAppointment", {{"userId", me}, {"pageSize", "100"}}},
        {"inviteService", "getMySalonInvite", {{"userId", me}, {"pageSize", "100"}}},
        {"inviteService", "getConcernedInviteCount", {{"userId", me}}},
        {"inviteService", "getKeepAnAppointmentInfo", {{"inviteId", "i-3101"}, {"userId", me}}},
        {"inviteService", "getSalonInviteInfo", {{"inviteId", demo::kSalonAuctionClosed}, {"userId", me}}},
        {"sellerService",
         "getConferenceRoomList",
         {{"code", demo::kSalonCity}, {"day", demo::nowPlus(86400).substr(0, 10)}}},
    };
    for (const auto& read : reads) {
      EXPECT_EQ(codeOf(call(read.service, read.method, read.params)), "SUCCESS") << read.method << " " << read.params;
    }
  }
};

// The text of a parameter is text: a number or a truth value as written, nothing of an object or a list, however
// deep, is ever written out as if it were text.
TEST(DemoWireText, TextIsReadOnlyFromText) {
  Json deep = Json::array();
  for (int i = 0; i < 100000; ++i) deep = Json::array({std::move(deep)});
  const Json params = {{"word", "林晓"},         {"count", 7},    {"flag", true},           {"none", nullptr},
                       {"object", {{"k", "v"}}}, {"list", {"a"}}, {"deep", std::move(deep)}};
  for (const auto& [key, text] :
       {std::pair{"word", "林晓"}, std::pair{"count", "7"}, std::pair{"flag", "true"}, std::pair{"none", ""},
        std::pair{"object", ""}, std::pair{"list", ""}, std::pair{"deep", ""}, std::pair{"missing", ""}}) {
    EXPECT_EQ(demo::text(params, key), text) << key;
  }
  EXPECT_EQ(demo::text(Json::array({"word"}), "word"), "");
}

// 200 KB of nested brackets as the login's account number, sent as a multipart field, is refused before any route
// and any parse with a code the client has a text for; so are parameters only a little too deep or too large, by
// form and by address. The server lives on: the next login works.
TEST_F(DemoEditAndEdgeTest, ParametersNestedOrSizedBeyondAnyCallAreRefusedBeforeRouting) {
  const auto nested = [](size_t depth) {
    return R"({"accountNo": )" + std::string(depth, '[') + std::string(depth, ']') + R"(, "password": "demo1234"})";
  };
  const std::string deep = nested(100000);
  ASSERT_GT(deep.size(), 200000u);
  EXPECT_EQ(codeOf(postForm("userService", "login", deep)), demo::kParamsTooDeep);
  const Json refusal = postForm("userService", "login", nested(demo::kMostParamsDepth));
  EXPECT_EQ(codeOf(refusal), demo::kParamsTooDeep);
  EXPECT_FALSE(refusal.value("msg", "").empty());
  // Brackets inside a text nest nothing; a flat text past the size is too large.
  const std::string bracketsInText =
      codeOf(postForm("userService", "login", R"({"accountNo": ")" + std::string(500, '[') + R"(", "password": "x"})"));
  EXPECT_FALSE(bracketsInText.empty());
  EXPECT_NE(bracketsInText, demo::kParamsTooDeep);
  EXPECT_EQ(
      codeOf(postForm("userService", "login",
                      R"({"accountNo": ")" + std::string(demo::kMostParamsBytes, '1') + R"(", "password": "x"})")),
      demo::kParamsTooLarge);
  // By address, as the client sends every call.
  httplib::Client client(server.host(), server.port());
  std::string escaped;
  for (unsigned char c : nested(demo::kMostParamsDepth)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    escaped += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string{'%', kHex[c >> 4], kHex[c & 15]};
  }
  auto res = client.Get("/api.do?service=userService&method=login&params=" + escaped);
  ASSERT_TRUE(res);
  EXPECT_EQ(codeOf(Json::parse(res->body, nullptr, false)), demo::kParamsTooDeep);
  // The deepest and largest parameters a page sends are well inside: a login, and the longest message the editor
  // gives (30 characters, each three bytes) with a reply's "str".
  EXPECT_EQ(logIn("13800138001").userId, "u-1001");
  std::string longestMessage;
  for (int i = 0; i < 30; ++i) longestMessage += "长";
  EXPECT_EQ(codeOf(call("commentService", "saveComment",
                        {{"str",
                          {{"parentId", "i-3101"},
                           {"type", "INVITE"},
                           {"fromId", "u-1001"},
                           {"toId", "0"},
                           {"content", longestMessage}}}})),
            "SUCCESS");
}

// An edit keeps text in the fields an invitation's publisher writes and nothing else: members of another shape are
// refused, members that are not his to write (its state, kind, invitee, bid) are left as they were. Whatever a record
// holds, every list and page still answers every reader.
TEST_F(DemoEditAndEdgeTest, AnEditStoresTextInTheEditableFieldsAndEveryListAnswers) {
  logIn("13800138001");
  const Json before = record("invites", "i-3101");
  for (const Json& odd : {Json{{"x", 1}}, Json::array({1, 2})}) {
    for (const char* key : {"startTime", "inviteTitie", "sellerId", "inviteCount", "demand"}) {
      const Json edit = {{"str", {{"id", "i-3101"}, {"userId", "u-1001"}, {key, odd}}}};
      EXPECT_EQ(codeOf(call("inviteService", "editInviteInfo", edit)), "PARAM_ERROR") << key << " " << odd;
    }
  }
  EXPECT_EQ(record("invites", "i-3101"), before);
  const Json edit = {{"str",
                      {{"id", "i-3101"},
                       {"userId", "u-1001"},
                       {"inviteTitie", "周末咖啡聊设计"},
                       {"status", {{"x", 1}}},
                       {"inviteType", "salon"},
                       {"toId", "u-1003"},
                       {"bidPrice", "999"},
                       {"bidUserId", "u-1001"},
                       {"allowBidding", "true"}}}};
  EXPECT_EQ(codeOf(call("inviteService", "editInviteInfo", edit)), "SUCCESS");
  Json expected = before;
  expected["inviteTitie"] = "周末咖啡聊设计";
  EXPECT_EQ(record("invites", "i-3101"), expected);

  // A record no route would write (an older run's, a seed's mistake) is left out, not a failure of the lists.
  Json broken = record("invites", "i-3102");
  broken["id"] = "i-broken";
  broken["status"] = Json{{"x", 1}};
  broken["startTime"] = Json::array({1});
  server.world().put("invites", "id", broken);
  Json brokenSalon = record("invites", demo::kSalonAuctionClosed);
  brokenSalon["id"] = "s-broken";
  brokenSalon["startTime"] = 20300601;
  server.world().put("invites", "id", brokenSalon);
  logIn("13800138003");
  expectEveryListAnswers("陈冉");
}

// A salon changes through the salon routes: the invitation edit takes its theme from the one who holds its seat and
// nothing else, from anyone. 早期融资沙龙 (its auction closed, 周毅 holding the seat at 260) stays a salon at its time,
// and his 260 stays held; the invitation routes that delete or call off an invitation know no salon.
TEST_F(DemoEditAndEdgeTest, ASalonIsNotEditedIntoAnInvitationAndItsHoldStays) {
  const std::string salon = demo::kSalonAuctionClosed;
  const Json hold = server.world().find("bidHolds", "inviteId", salon);
  ASSERT_EQ(hold.value("userId", ""), "u-1002");
  const Json before = record("invites", salon);
  const auto rewrite = [&](const char* userId) {
    return Json{{"str",
                 {{"id", salon},
                  {"userId", userId},
                  {"inviteTitie", "早期融资沙龙（改）"},
                  {"inviteType", ""},
                  {"status", "cancel"},
                  {"startTime", "2020-01-01 10:00:00"},
                  {"endTime", "2020-01-01 12:00:00"},
                  {"sellerId", "m-2001"},
                  {"bidPrice", "0"},
                  {"bidUserId", ""}}}};
  };
  logIn("13800138004");  // its publisher
  EXPECT_EQ(codeOf(call("inviteService", "editInviteInfo", rewrite("u-1004"))), "NO_PERMISSION");
  EXPECT_EQ(Invitations::deleteInviteWithinviteId(salon).code, "INVITE_NOT_EXIST");
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId(salon).code, "INVITE_NOT_EXIST");
  EXPECT_EQ(record("invites", salon), before);

  logIn("13800138002");  // its seat holder, whom the salon's page offers the theme
  EXPECT_EQ(codeOf(call("inviteService", "editInviteInfo", rewrite("u-1002"))), "SUCCESS");
  Json expected = before;
  expected["inviteTitie"] = "早期融资沙龙（改）";
  EXPECT_EQ(record("invites", salon), expected);
  const Json blank = {{"str", {{"id", salon}, {"userId", "u-1002"}, {"inviteTitie", ""}}}};
  EXPECT_EQ(codeOf(call("inviteService", "editInviteInfo", blank)), "PARAM_ERROR");
  EXPECT_EQ(server.world().find("bidHolds", "inviteId", salon), hold);
  EXPECT_EQ(Details::getSalonInviteInfoWithinviteId(salon, "u-1002").result.inviteType, "salon");
}

// The meeting an invitation names holds from the acceptance on: its time, place, payer and head count no longer move,
// though its theme may. Before, a time is a wire time ending after its start, or left open at both ends, and a place a
// merchant the world has.
TEST_F(DemoEditAndEdgeTest, AnEditNamesAMeetingThatCanBeHeldAndMovesNoneOnceTaken) {
  logIn("13800138001");
  const Json accepted = record("invites", "i-3104");  // 一起看展, 周毅's application accepted
  const auto editAccepted = [&](const std::string& start, const std::string& end, const std::string& seller) {
    return Invitations::editInviteInfoWithId("i-3104", accepted.value("type", ""), "一起看展览", start, end, "released",
                                             accepted.value("pattern", ""), seller, "", "110100", "1", "", "")
        .code;
  };
  const std::string start = accepted.value("startTime", ""), end = accepted.value("endTime", "");
  EXPECT_EQ(editAccepted("2030-06-05 14:00:00", "2030-06-05 16:00:00", "m-2001"), "STATUS_ERROR");
  EXPECT_EQ(editAccepted("", "", "m-2001"), "STATUS_ERROR");
  EXPECT_EQ(editAccepted(start, end, "m-2004"), "STATUS_ERROR");
  EXPECT_EQ(record("invites", "i-3104"), accepted);
  EXPECT_EQ(editAccepted(start, end, "m-2001"), "SUCCESS");
  EXPECT_EQ(record("invites", "i-3104").value("inviteTitie", ""), "一起看展览");
  EXPECT_EQ(record("invites", "i-3104").value("startTime", ""), start);

  struct Case {
    const char* start;
    const char* end;
    const char* seller;
    const char* code;
  };
  const Case cases[] = {
      {"明天下午", "明天晚上", "m-2001", "PARAM_ERROR"},
      {"2030-06-01 17:00:00", "2030-06-01 15:00:00", "m-2001", "PARAM_ERROR"},
      {"2030-02-30 15:00:00", "2030-02-30 17:00:00", "m-2001", "PARAM_ERROR"},
      {"2030-06-01 15:00:00", "", "m-2001", "PARAM_ERROR"},
      {"2030-06-01 15:00:00", "2030-06-01 17:00:00", "m-9999", "SELLER_NOT_EXIST"},
      {"2030-06-08 15:00:00", "2030-06-08 17:00:00", "m-2004", "SUCCESS"},
      {"", "", "", "SUCCESS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.end + " " + c.seller);
    EXPECT_EQ(Invitations::editInviteInfoWithId("i-3101", "FindProject", "周末咖啡聊产品", c.start, c.end, "released",
                                                "MyTreat", c.seller, "", "110100", "1", "", "")
                  .code,
              c.code);
    if (std::string(c.code) == "SUCCESS") {
      EXPECT_EQ(record("invites", "i-3101").value("startTime", ""), c.start);
    }
  }
}

// A score is one the stars give: each of the three as whole points from 0 to 100, their mean with two decimals at
// most. One out of range, of another form or missing is refused, and 静园咖啡's score is what it was.
TEST_F(DemoEditAndEdgeTest, AScoreOutsideWhatTheStarsGiveIsRefusedAndTheVenueKeepsItsScore) {
  logIn("13800138001");  // an attendee of the finished reading salon at 静园咖啡
  const auto venueScore = [] { return Details::merchantDetailsWithsellerId("m-2001").result.score; };
  const std::string before = venueScore();
  const auto rate = [](const Json& scores) {
    Json str = {
        {"inviteId", demo::kSalonFinished}, {"fromId", "u-1001"},  {"type", "SITE"}, {"toId", ""}, {"content", ""},
        {"isCryptonym", "false"},           {"parentId", "m-2001"}};
    str.update(scores);
    return codeOf(call("commentService", "saveComment", {{"str", str}, {"imageId", ""}}));
  };
  const auto scores = [](Json service, Json environment, Json traffic, Json mean) {
    return Json{{"serviceScore", std::move(service)},
                {"environmentScore", std::move(environment)},
                {"trafficScore", std::move(traffic)},
                {"score", std::move(mean)}};
  };
  for (const Json& refused :
       {scores("-99999", "100", "100", "-33266.33"), scores("101", "100", "100", "100.33"),
        scores("80", "80", "80", "-1"), scores("80", "80", "80", "100.01"), scores("80.5", "80", "80", "80.17"),
        scores("80", "80", "80", "80.333"), scores("1e2", "80", "80", "86.67"), scores("abc", "80", "80", "80.00"),
        scores("", "80", "80", "80.00"), scores("80", "80", "80", ""), scores(80, "80", "80", {{"x", 1}}),
        scores(Json::array({80}), "80", "80", "80.00")}) {
    EXPECT_EQ(rate(refused), "PARAM_ERROR") << refused;
  }
  EXPECT_EQ(venueScore(), before);
  EXPECT_EQ(rate(scores("100", "90", "80", "90.00")), "SUCCESS");
  EXPECT_NE(venueScore(), before);
  // A person's scores alike; a salon's rating of its speaker sends its one score with the three at 0.
  EXPECT_EQ(codeOf(call("commentService", "saveComment",
                        {{"str",
                          {{"inviteId", "i-3105"},
                           {"fromId", "u-1001"},
                           {"type", "USER"},
                           {"parentId", "u-1002"},
                           {"attitudeScore", "-5"},
                           {"punctualScore", "100"},
                           {"contentScore", "100"},
                           {"score", "65.00"}}}})),
            "PARAM_ERROR");
}

// A yes to a direct invitation fixes a meeting that can be held: a time the sign-in can match and a merchant the
// world has. 王嘉's invitation (i-3103) stays open to 林晓's answer after each refusal.
TEST_F(DemoEditAndEdgeTest, AnAcceptedInvitationNamesAWireTimeAndAKnownMerchant) {
  logIn("13800138001");
  using S = ITMessageInfoService;
  struct Case {
    const char* message;
    const char* start;
    const char* end;
    const char* seller;
    const char* code;
  };
  const Case refused[] = {
      {"msg-4005", "明天下午", "明天晚上", "", "PARAM_ERROR"},  // the time left to her
      {"msg-4005", "2030-06-05 16:00:00", "2030-06-05 14:00:00", "", "PARAM_ERROR"},
      {"msg-4005", "2030-06-05", "2030-06-05", "", "PARAM_ERROR"},
      {"msg-4006", "", "", "m-9999", "SELLER_NOT_EXIST"},  // the place left to her
      {"msg-4004", "", "", "m-9999", "SELLER_NOT_EXIST"},
  };
  const Json before = record("invites", "i-3103");
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.message) + " " + c.start + " " + c.seller);
    EXPECT_EQ(S::acceptInvitationWithMessageId(c.message, messages::kAccept, c.start, c.end, c.seller).code, c.code);
  }
  EXPECT_EQ(record("invites", "i-3103"), before);
  EXPECT_EQ(server.world().find("messages", "id", "msg-4005").value("status", ""), "audit");
  EXPECT_EQ(S::acceptInvitationWithMessageId("msg-4006", messages::kAccept, "", "", "m-2001").code, "SUCCESS");
  const Json accepted = record("invites", "i-3103");
  EXPECT_EQ(accepted.value("status", ""), "accepted");
  EXPECT_EQ(accepted.value("startTime", ""), "2030-06-03 10:00:00");
  EXPECT_EQ(accepted.value("sellerId", ""), "m-2001");
}

// A salon takes no time another salon of its venue holds, in either mode: 现场演示沙龙 is under way at 合作茶社 within
// minutes, and a meeting-mode publication over it is refused, as one far ahead or of no wire time is; a normal
// publication into a slot a meeting-mode salon reaches into is refused, and the slot shows taken.
TEST_F(DemoEditAndEdgeTest, NoSalonTakesTimeAnotherSalonOfItsVenueHolds) {
  logIn("13800138001");
  const Json meeting = record("invites", demo::kSalonMeetingMode);
  const std::string venue = meeting.value("sellerId", "");
  const auto publish = [&](const std::string& seller, const std::string& day, const std::string& slot,
                           const std::string& start, const std::string& end, const char* mode) {
    return Invitations::publishSalonInviteWithTimeID(slot, seller, day, start, end, mode, "").code;
  };
  const std::string today = demo::now().substr(0, 10);
  EXPECT_EQ(publish(venue, today, "t-r-3-1", demo::nowPlus(300), demo::nowPlus(600), "demo"), "RECORD_EXISTS");
  EXPECT_EQ(publish(venue, today, "t-r-3-1", meeting.value("startTime", ""), meeting.value("endTime", ""), "demo"),
            "RECORD_EXISTS");
  EXPECT_EQ(publish(venue, today, "", demo::nowPlus(3 * 86400), demo::nowPlus(3 * 86400 + 300), "demo"), "PARAM_ERROR");
  EXPECT_EQ(publish(venue, today, "", "明天下午", "明天晚上", "demo"), "PARAM_ERROR");
  EXPECT_EQ(publish(venue, today, "", demo::nowPlus(-600), demo::nowPlus(-300), "demo"), "PARAM_ERROR");

  // A meeting-mode salon at 静园咖啡 tomorrow from two in the afternoon, as a publication at that hour makes it.
  const std::string tomorrow = demo::nowPlus(86400).substr(0, 10);
  Json held = meeting;
  held["id"] = "s-held";
  held["sellerId"] = "m-2001";
  held["startTime"] = tomorrow + " 14:07:00";
  held["endTime"] = tomorrow + " 14:12:00";
  server.world().put("invites", "id", held);
  EXPECT_EQ(publish("m-2001", tomorrow, "t-r-2-2", "", "", "formally"), "RECORD_EXISTS");
  auto rooms = Invitations::getConferenceRoomListWithLatitude(std::nullopt, std::nullopt, 20, 1, "静园",
                                                              demo::kSalonCity, tomorrow);
  ASSERT_EQ(rooms.result.list.size(), 1u);
  for (const auto& slot : rooms.result.list[0].conferenceTimes) {
    EXPECT_EQ(slot.isCanBeUsed, slot.timeId != "t-r-2-2" && slot.timeId != "t-r-2-3") << slot.timeId;
  }
  // The seeded salons that have not ended keep to this too.
  std::vector<Json> salons;
  for (const Json& r : server.world().records("invites")) {
    if (r.value("inviteType", "") == "salon" && r.value("status", "") != "cancel" && r.value("id", "") != "s-held" &&
        r.value("endTime", "") > demo::now()) {
      salons.push_back(r);
    }
  }
  for (size_t i = 0; i < salons.size(); ++i) {
    for (size_t j = i + 1; j < salons.size(); ++j) {
      const Json &a = salons[i], &b = salons[j];
      if (a.value("sellerId", "") != b.value("sellerId", "")) continue;
      EXPECT_FALSE(a.value("startTime", "") < b.value("endTime", "") &&
                   b.value("startTime", "") < a.value("endTime", ""))
          << a.value("id", "") << " and " << b.value("id", "");
    }
  }
}

// The wizard's salon mode publishes a salon without speaker through the invitation route, its bidding flag and states
// as text: it is kept as a salon without speaker, open, that the salon lists read like any other.
TEST_F(DemoEditAndEdgeTest, ASalonOfTheWizardIsKeptAsTheSalonListsReadIt) {
  logIn("13800138001");
  const std::string day = demo::nowPlus(2 * 86400).substr(0, 10);
  auto made =
      Invitations::publishInviteWithUserId("", "", day + " 10:00:00", day + " 11:00:00", "achieve", "", "m-2002", "",
                                           "310100", "10", "", "salon", "false", day + " 09:00:00");
  ASSERT_TRUE(made.isSuccessed()) << made.code;
  const Json r = record("invites", made.result);
  EXPECT_EQ(r.value("status", ""), "released");
  EXPECT_EQ(r["allowBidding"], false);
  EXPECT_FALSE(r.contains("bidEndTime"));
  auto salons = Details::getSalonNewestPublishWithlatitude("", "", "310100", "", 100, 1, "", "false");
  ASSERT_TRUE(salons.isSuccessed()) << salons.code;
  EXPECT_TRUE(std::any_of(salons.result.list.begin(), salons.result.list.end(),
                          [&](const auto& row) { return row.inviteID == made.result; }));
  // Its time at the venue is its own.
  EXPECT_EQ(Invitations::publishInviteWithUserId("", "", day + " 10:30:00", day + " 11:30:00", "released", "", "m-2002",
                                                 "", "310100", "10", "", "salon", "false", "")
                .code,
            "RECORD_EXISTS");
}

// A message on an invitation is its writer's, the token's user, whatever else the request names: 陈冉 leaves one on
// 林晓's invitation with 林晓's record as its writer and as anonymous, and every reader reads 陈冉's. She writes none
// in 林晓's name, none on a direct invitation of others by naming two threads, and a reply goes to the writer of the
// message it answers.
TEST_F(DemoEditAndEdgeTest, AMessageIsWrittenByTheTokensUserAlone) {
  const Json linXiao = {{"userId", "u-1001"}, {"userName", "林晓"}, {"portrait", "portrait_1001.jpg"}};
  logIn("13800138003");
  const auto post = [](const Json& str) { return codeOf(call("commentService", "saveComment", {{"str", str}})); };
  Json forged = {{"parentId", "i-3101"}, {"type", "INVITE"},
                 {"fromId", "u-1003"},   {"toId", "0"},
                 {"content", "周末见"},  {"isCryptonym", "true"},
                 {"fromUser", linXiao},  {"inviteId", "i-3114"},
                 {"userName", "林晓"},   {"time", "2099-01-01 00:00:00"}};
  EXPECT_EQ(post(forged), "SUCCESS");
  forged["fromId"] = "u-1001";
  EXPECT_EQ(post(forged), "NO_PERMISSION");
  forged["fromId"] = "u-1003";
  forged["parentId"] = "i-3101;i-3114";
  EXPECT_EQ(post(forged), "INVITE_NOT_EXIST");
  const Json reply = {
      {"parentId", "c-1"}, {"type", "INVITE"}, {"fromId", "u-1003"}, {"toId", "u-1004"}, {"content", "我也想知道"}};
  EXPECT_EQ(post(reply), "SUCCESS");

  for (const char* phone : {"13800138004", "13800138001"}) {
    logIn(phone);
    SCOPED_TRACE(phone);
    const Json thread = call("commentService", "getComment", {{"parentId", "i-3101"}, {"type", "INVITE"}})["result"];
    const auto mine = std::find_if(thread["list"].begin(), thread["list"].end(),
                                   [](const Json& c) { return c.value("content", "") == "周末见"; });
    ASSERT_NE(mine, thread["list"].end()) << thread.dump();
    EXPECT_EQ(mine->value("fromId", ""), "u-1003");
    EXPECT_EQ((*mine)["fromUser"].value("userId", ""), "u-1003");
    EXPECT_EQ(mine->dump().find("林晓"), std::string::npos) << mine->dump();
    EXPECT_NE(mine->value("time", ""), "2099-01-01 00:00:00");
    const Json replies = call("commentService", "getComment", {{"parentId", "c-1"}, {"type", "INVITE"}})["result"];
    ASSERT_FALSE(replies["list"].empty());
    EXPECT_EQ(replies["list"][0].value("toId", ""), "u-1002");  // 周毅 wrote c-1
  }
  for (const Json& c : server.world().records("comments")) {
    EXPECT_NE(c.value("parentId", ""), "i-3114") << c.dump();
    EXPECT_FALSE(c.contains("fromUser") || c.contains("userName")) << c.dump();
  }
}

}  // namespace
