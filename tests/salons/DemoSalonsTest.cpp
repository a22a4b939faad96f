// The demo server's salons, walked through the client's own services as the salon pages will call them: the
// lists, the phases of the seeded salons on the server's clock, joining, the auction, both check-ins, inviting,
// leaving, cancelling and the venues' time slots; every acting call and private read only for the caller.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DemoInvitations.h"
#include "DemoSalons.h"
#include "DemoUsers.h"
#include "accounts/ITUserService.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITTimeUtil.h"
#include "home/ITHomeSearchService.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteMessageService.h"
#include "profiles/ITMeService.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "support/DemoServerTest.h"
#include "wallet/ITBalanceOperationService.h"

namespace salons_test {
namespace {

using S = ITkeepanappointmentDetailsService;
namespace Mode = ITSelectAppTypeUtils;

class DemoSalonsTest : public testing_support::DemoServerTest {
 protected:
  template <class List>
  static bool has(const List& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.inviteID == id; });
  }
  static std::string serverTime() {
    auto reply = S::getSysdateTime();
    EXPECT_TRUE(reply.isSuccessed()) << reply.code;
    return reply.result;
  }
  // The day `days` after the server's, "yyyy-MM-dd".
  static std::string serverDay(int days) {
    auto today = ITTimeUtil::dateToStr_v10(serverTime());
    return ITTimeUtil::dateToStr_v12(*today + std::chrono::hours(24 * days));
  }
  // The salons the seed places by the clock, put back where it places them relative to now: a test that reads their
  // phases after logins and other calls holds them afresh right before, however long those took.
  void holdSeededPhases() {
    constexpr long long kMinute = 60, kHour = 3600;
    testing_support::holdTimes(server, demo::kSalonAuctionClosed, 2 * kHour, 2 * kHour);
    testing_support::holdTimes(server, demo::kSalonCheckIn, 30 * kMinute, 2 * kHour);
    testing_support::holdTimes(server, demo::kSalonFullAttendance, -(2 * kHour + 2 * kMinute), 2 * kHour);
    testing_support::holdTimes(server, demo::kSalonMeetingMode, 4 * kMinute, 5 * kMinute);
    // Under way: started three and a half minutes ago, and so for another ten.
    testing_support::holdTimes(server, demo::kSalonMeetingUnderway, -(3 * kMinute + 30),
                               3 * kMinute + 30 + 10 * kMinute);
  }
};

TEST_F(DemoSalonsTest, MoreThanTwoPagesOfSpeakerSalonsInOneCity) {
  logIn("13800138003");
  std::vector<std::string> seen;
  for (int pageNo = 1; pageNo <= 3; ++pageNo) {
    auto page = S::getSalonNewestPublishWithlatitude("39.9087", "116.4600", demo::kSalonCity, "", 20, pageNo,
                                                     std::nullopt, "true");
    ASSERT_TRUE(page.isSuccessed()) << page.code;
    EXPECT_GT(page.result.pageModel.totalSize, 40);
    EXPECT_EQ(page.result.list.size(), pageNo < 3 ? 20u : static_cast<size_t>(page.result.pageModel.totalSize - 40));
    for (const auto& r : page.result.list) {
      EXPECT_TRUE(r.allowBidding) << r.inviteID;
      EXPECT_EQ(r.inviteType, "salon");
      EXPECT_TRUE(r.invitePassword.empty()) << r.inviteID;  // never read back
      seen.push_back(r.inviteID);
    }
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "no salon on two pages";
  EXPECT_TRUE(std::binary_search(seen.begin(), seen.end(), demo::kSalonMeetingMode));
  EXPECT_FALSE(std::binary_search(seen.begin(), seen.end(), demo::kSalonWithoutSpeaker));
  EXPECT_FALSE(std::binary_search(seen.begin(), seen.end(), demo::kSalonAuctionOpen));  // another city

  auto plain = S::getSalonNewestPublishWithlatitude("", "", demo::kSalonCity, "", 20, 1, std::nullopt, "false");
  EXPECT_TRUE(has(plain.result.list, demo::kSalonWithoutSpeaker));
  auto found = S::getSalonNewestPublishWithlatitude("", "", demo::kSalonCity, "演示", 20, 1, std::nullopt, "true");
  ASSERT_EQ(found.result.list.size(), 1u);
  EXPECT_EQ(found.result.list[0].inviteID, demo::kSalonMeetingMode);
}

// Each seeded salon is in its phase on the server's clock, decided as the salon pages decide it.
TEST_F(DemoSalonsTest, TheSeededSalonsAreInEveryPhaseOnTheServersClock) {
  logIn("13800138001");
  struct Case {
    const char* id;
    const char* versionType;
    bool auction, checkIn, fullAttendance, evaluation;
  } cases[] = {
      {demo::kSalonAuctionOpen, "formally", true, false, false, false},
      {demo::kSalonAuctionClosed, "formally", false, false, false, false},
      {demo::kSalonCheckIn, "formally", false, true, false, false},
      {demo::kSalonFullAttendance, "formally", false, false, true, true},
      {demo::kSalonFinished, "formally", false, false, false, true},
      {demo::kSalonMeetingMode, "demo", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    holdSeededPhases();
    auto details = S::getSalonInviteInfoWithinviteId(c.id, "u-1001");
    ASSERT_TRUE(details.isSuccessed()) << details.code;
    const auto& r = details.result;
    EXPECT_EQ(r.versionType, c.versionType);
    Mode::selectAppModel(r.versionType == "demo" ? Mode::kMeetingModel : Mode::kNormalModel);
    const std::string now = serverTime();
    const double toStart = *Mode::getSalonEndTime(r.startTime, now);
    const double toEnd = *Mode::getSalonEndTime(r.endTime, now);
    EXPECT_EQ(toStart > Mode::getSalonAuctionEndTime(), c.auction);
    EXPECT_EQ(r.auctionStatus == "Auction", c.auction);
    EXPECT_EQ(Mode::isSalonCheckInTime(r.startTime, r.endTime, now), c.checkIn);
    EXPECT_EQ(toEnd <= 0 && toEnd >= -Mode::getSalonEndSigninStartTime(), c.fullAttendance);
    EXPECT_EQ(toEnd <= 0, c.evaluation);
    EXPECT_FALSE(r.systemTime.empty());
  }
  // The meeting-mode salon passes its phases within minutes.
  auto meeting = S::getSalonInviteInfoWithinviteId(demo::kSalonMeetingMode, "u-1001").result;
  EXPECT_LE(*Mode::getSalonEndTime(meeting.endTime, serverTime()), 10 * 60);
}

// The seeded speaker salons of every city the demo has, as the lists show them.
std::vector<ITMyInviteInfo> seededSpeakerSalons() {
  std::vector<ITMyInviteInfo> all;
  for (const char* city : {demo::kSalonCity, "440300", "310100"}) {
    for (const char* speaker : {"true", "false"}) {
      auto page = ITkeepanappointmentDetailsService::getSalonNewestPublishWithlatitude("", "", city, "", 100, 1,
                                                                                       std::nullopt, speaker);
      EXPECT_TRUE(page.isSuccessed()) << page.code;
      all.insert(all.end(), page.result.list.begin(), page.result.list.end());
    }
  }
  return all;
}

// A salon's page opens the auction once six have joined: every seeded salon whose row says 竞拍中 has them, but the
// Beijing password salon, whose five wait for the one who opens it.
TEST_F(DemoSalonsTest, EveryAuctionTheListsAnnounceHasTheAttendeesThatOpenItOnItsPage) {
  logIn("13800138001");
  int running = 0;
  for (const auto& r : seededSpeakerSalons()) {
    if (r.auctionStatus != "Auction") continue;
    SCOPED_TRACE(r.inviteID);
    ++running;
    EXPECT_EQ(std::stoi(r.KAACount) >= 6, r.inviteID != demo::kSalonPasswordBeijing) << r.KAACount;
  }
  EXPECT_GT(running, 40);
}

// The salons whose phase only asks for a day sit in a slot of their venue's room, by day (China time); those that
// must be so far from the seed keep their distance.
TEST_F(DemoSalonsTest, SalonsSeededForADayStartInTheirVenuesDaytimeSlots) {
  logIn("13800138001");
  const std::set<std::string> byTheClock = {demo::kSalonAuctionClosed,   demo::kSalonCheckIn,
                                            demo::kSalonFullAttendance,  demo::kSalonMeetingMode,
                                            demo::kSalonMeetingUnderway, demo::kSalonOrganiserSpeaker};
  const std::set<std::pair<std::string, std::string>> slots = {
      {"09:00:00", "11:00:00"}, {"14:00:00", "16:00:00"}, {"19:00:00", "21:00:00"}};
  int byDay = 0;
  for (const auto& r : seededSpeakerSalons()) {
    if (byTheClock.count(r.inviteID)) continue;
    SCOPED_TRACE(r.inviteID);
    ++byDay;
    ASSERT_EQ(r.startTime.size(), 19u);
    EXPECT_EQ(r.startTime.substr(0, 10), r.endTime.substr(0, 10));
    EXPECT_TRUE(slots.count({r.startTime.substr(11), r.endTime.substr(11)})) << r.startTime << "~" << r.endTime;
  }
  EXPECT_EQ(byDay, 44);  // the auction open in Shenzhen, the finished, the password and the speakerless, the 40
}

// Guests without an account fill seats, counted among the attendees; the list of whom a seat holder evaluates leaves
// them out, checked in as they are here (and him, who rates).
TEST_F(DemoSalonsTest, GuestsFillSeatsButAreNobodyToEvaluate) {
  logIn("13800138001");
  struct Case {
    const char* id;
    std::set<std::string> people;  // but the caller
    const char* attendees;
  } cases[] = {{demo::kSalonAuctionOpen, {}, "6"},  // only 周毅, who holds the seat, and guests
               {demo::kSalonMeetingMode, {"u-1002"}, "6"},
               {demo::kSalonPasswordBeijing, {"u-1003", "u-1004"}, "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    for (auto a : server.world().records("applications")) {
      if (a.value("inviteId", "") != c.id) continue;
      a["inviteStatus"] = "endSign";
      server.world().put("applications", "id", a);
    }
    EXPECT_EQ(S::getSalonInviteInfoWithinviteId(c.id, "u-1001").result.KAACount, c.attendees);
    auto listed = ITInviteMessageService::getSalonKeepAnAppointmentWithinviteId(c.id, std::nullopt, "u-1001", 20, 1);
    ASSERT_TRUE(listed.isSuccessed()) << listed.code;
    std::set<std::string> people;
    for (const auto& row : listed.result.list) people.insert(row.applicantUser.userId);
    EXPECT_EQ(people, c.people);
  }
}

// Each viewer reads his own state of a salon, so that its page offers him his own steps alone: an attendee his
// progress, the seat holder among them; the publisher the salon's state, and once a speaker salon is over the rating
// of its participants when he holds its seat, nothing left to do when he does not; anyone else "released" while he may
// join it, before its start, and no state at all once it has started, so that no check-in or evaluation of another's
// is offered to him.
TEST_F(DemoSalonsTest, EachViewerReadsHisOwnStateOfASalon) {
  const std::string newcomer = "13900139001";  // on no salon at all
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo(newcomer, "REGISTERVERICODE").isSuccessed());
  ASSERT_TRUE(ITUserService::registerWithAccountType("CELLPHONE", newcomer, kDemoPassword, "新来的",
                                                     server.sms().lastCodeTo(newcomer), "13800138001")
                  .isSuccessed());
  struct Case {
    const char* salon;
    std::string phone;
    const char* status;
    bool isOK;
  } cases[] = {
      // Ended two minutes ago, nobody bid: its publisher holds the seat.
      {demo::kSalonFullAttendance, "13800138003", "", false},
      {demo::kSalonFullAttendance, "13800138001", "endSign", false},
      {demo::kSalonFullAttendance, "13800138002", "evaluate", false},
      {demo::kSalonFullAttendance, "13800138004", "evaluate", false},
      // Two days ago, its seat bought by u-1002.
      {demo::kSalonFinished, newcomer, "", false},
      {demo::kSalonFinished, "13800138001", "evaluate", false},
      {demo::kSalonFinished, "13800138002", "evaluate", false},
      {demo::kSalonFinished, "13800138003", "achieve", false},
      {demo::kSalonFinished, "13800138004", "achieve", false},
      // Under way.
      {demo::kSalonMeetingUnderway, newcomer, "", false},
      {demo::kSalonMeetingUnderway, "13800138001", "accepted", false},
      {demo::kSalonMeetingUnderway, "13800138004", "released", false},
      // Ahead.
      {demo::kSalonCheckIn, "13800138002", "released", true},
      {demo::kSalonAuctionClosed, newcomer, "released", true},
      {demo::kSalonAuctionClosed, "13800138004", "released", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.salon) + " " + c.phone);
    const std::string userId = logIn(c.phone).userId;
    holdSeededPhases();
    auto details = S::getSalonInviteInfoWithinviteId(c.salon, userId);
    ASSERT_TRUE(details.isSuccessed()) << details.code;
    EXPECT_EQ(details.result.status, c.status);
    EXPECT_EQ(details.result.isOK, c.isOK);
    const auto mine = S::getMySalonInviteWithuserId(userId, "", 100, 1).result.list;
    for (const auto& r : mine) {
      if (r.inviteID == c.salon) {
        EXPECT_EQ(r.status, c.status) << "the own list reads as the details";
      }
    }
  }
}

TEST_F(DemoSalonsTest, DetailsShowTheSeatHolderAndKeepThePasswordOnTheServer) {
  logIn("13800138003");
  auto locked = S::getSalonInviteInfoWithinviteId(demo::kSalonAuctionOpen, "u-1003");
  ASSERT_TRUE(locked.isSuccessed());
  EXPECT_TRUE(locked.result.isPassword);
  EXPECT_TRUE(locked.result.invitePassword.empty());
  EXPECT_EQ(locked.result.bidUser.userId, "u-1002");
  EXPECT_EQ(locked.result.bidPrice, "200");
  EXPECT_TRUE(locked.result.isOK);
  EXPECT_EQ(S::validateSalonPasswordWithinviteId(demo::kSalonPasswordBeijing, demo::kDemoBeijingSalonPassword).result,
            "true");
  EXPECT_EQ(S::validateSalonPasswordWithinviteId(demo::kSalonPasswordBeijing, demo::kDemoSalonPassword).result,
            "false");
  // Nobody has bid: the publisher holds the seat at "0".
  auto open = S::getSalonInviteInfoWithinviteId(demo::kSalonPasswordBeijing, "u-1003").result;
  EXPECT_EQ(open.bidUser.userId, "u-1002");
  EXPECT_EQ(open.bidPrice, "0");
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId("s-0", "u-1003").code, "INVITE_NOT_EXIST");
}

TEST_F(DemoSalonsTest, JoiningLeavingAndTheOwnList) {
  logIn("13800138003");
  EXPECT_FALSE(has(S::getMySalonInviteWithuserId("u-1003", "", 20, 1).result.list, demo::kSalonAuctionClosed));
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonAuctionClosed, "u-1003").code, "SUCCESS");
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonAuctionClosed, "u-1003").code, "HAS_APPLIED");
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonFinished, "u-1003").code, "STATUS_ERROR");
  auto mine = S::getMySalonInviteWithuserId("u-1003", std::nullopt, 20, 1);
  ASSERT_TRUE(has(mine.result.list, demo::kSalonAuctionClosed));
  auto details = S::getSalonInviteInfoWithinviteId(demo::kSalonAuctionClosed, "u-1003").result;
  EXPECT_EQ(details.status, "accepted");
  EXPECT_EQ(details.KAACount, "3");
  EXPECT_FALSE(details.isOK);

  EXPECT_EQ(S::bowOutSalonInviteWithinviteId(demo::kSalonAuctionClosed).code, "SUCCESS");
  EXPECT_FALSE(has(S::getMySalonInviteWithuserId("u-1003", "", 20, 1).result.list, demo::kSalonAuctionClosed));
  // One who left is no attendee: he sees the salon as it stands, not called off, and may join it again.
  details = S::getSalonInviteInfoWithinviteId(demo::kSalonAuctionClosed, "u-1003").result;
  EXPECT_EQ(details.status, "released");
  EXPECT_TRUE(details.isOK);
  EXPECT_EQ(details.KAACount, "2");
  EXPECT_TRUE(std::none_of(details.appointmentUserList.begin(), details.appointmentUserList.end(),
                           [](const auto& u) { return u.userId == "u-1003"; }));
  EXPECT_EQ(S::bowOutSalonInviteWithinviteId(demo::kSalonAuctionClosed).code, "STATUS_ERROR");
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonAuctionClosed, "u-1003").code, "SUCCESS");  // back again

  logIn("13800138004");  // the publisher may not join his own salon
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonAuctionClosed, "u-1004").code, "NO_PERMISSION");
}

// A password salon is joined by its attendees, its seat holder and those whose own right answer the server heard;
// another's answer, a wrong one or none lets nobody in.
TEST_F(DemoSalonsTest, APasswordSalonIsJoinedOnlyAfterTheCallersOwnRightAnswer) {
  const std::string beijing = demo::kSalonPasswordBeijing, shenzhen = demo::kSalonAuctionOpen;
  logIn("13800138003");
  ASSERT_EQ(S::validateSalonPasswordWithinviteId(shenzhen, demo::kDemoSalonPassword).result, "true");
  logIn("13800138001");
  EXPECT_EQ(S::participantsWithinviteId(shenzhen, "u-1001").code, "SALON_PASSWORD_REQUIRED") << "陈冉's answer";
  EXPECT_EQ(S::participantsWithinviteId(beijing, "u-1001").code, "SALON_PASSWORD_REQUIRED");
  ASSERT_EQ(S::validateSalonPasswordWithinviteId(beijing, "1234").result, "false");
  EXPECT_EQ(S::participantsWithinviteId(beijing, "u-1001").code, "SALON_PASSWORD_REQUIRED");
  ASSERT_EQ(S::validateSalonPasswordWithinviteId(beijing, demo::kDemoBeijingSalonPassword).result, "true");
  EXPECT_EQ(S::participantsWithinviteId(beijing, "u-1001").code, "SUCCESS");
  // Its seat holder, an attendee, is not asked for the password: he has his seat already.
  logIn("13800138002");
  EXPECT_EQ(S::participantsWithinviteId(shenzhen, "u-1002").code, "HAS_APPLIED");
}

// A salon is joined with the joiner's certified real name or its publisher's, which its record tells the page; a
// password salon's application, like its join, needs the caller's own right answer. Applications are to salons
// without speaker, as both salons are made once they were joined.
TEST_F(DemoSalonsTest, ARealNameAndAPasswordAreHeldForEveryWayIntoASalon) {
  logIn("13800138003");  // 陈冉: no certified real name
  EXPECT_TRUE(S::getSalonInviteInfoWithinviteId(demo::kSalonAuctionClosed, "u-1003").result.isRealName);  // 王嘉's
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonAuctionClosed, "u-1003").code, "SUCCESS");
  // 周毅, the publisher of 天使投资闭门会, has none either.
  EXPECT_FALSE(S::getSalonInviteInfoWithinviteId(demo::kSalonOrganiserSpeaker, "u-1003").result.isRealName);
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonOrganiserSpeaker, "u-1003").code, "REALNAME_REQUIRED");
  for (const char* id : {demo::kSalonOrganiserSpeaker, demo::kSalonPasswordBeijing}) {
    auto r = server.world().find("invites", "id", id);
    r["allowBidding"] = false;
    server.world().put("invites", "id", r);
  }
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonOrganiserSpeaker, "u-1003").code, "NO_PERMISSION");
  EXPECT_EQ(S::applyForSalonAppointmentWithinviteId(demo::kSalonOrganiserSpeaker, "想参加").code, "REALNAME_REQUIRED");

  logIn("13800138001");
  EXPECT_EQ(S::applyForSalonAppointmentWithinviteId(demo::kSalonPasswordBeijing, "想参加").code,
            "SALON_PASSWORD_REQUIRED");
  ASSERT_EQ(S::validateSalonPasswordWithinviteId(demo::kSalonPasswordBeijing, demo::kDemoBeijingSalonPassword).result,
            "true");
  EXPECT_EQ(S::applyForSalonAppointmentWithinviteId(demo::kSalonPasswordBeijing, "想参加").code, "SUCCESS");
}

// The password is tried only with a login, and not for ever: a few wrong answers in a row pause that caller on that
// salon, his right answer too, while others and his other salons go on.
TEST_F(DemoSalonsTest, ThePasswordCheckNeedsALoginAndPausesAfterWrongTries) {
  const std::string beijing = demo::kSalonPasswordBeijing;
  demo::ApiRequest anonymous;
  anonymous.httpMethod = "GET";
  anonymous.path = "/api.do";
  anonymous.service = "inviteService";
  anonymous.method = "validateSalonPassword";
  anonymous.paramsJson = std::make_shared<const nlohmann::json>(
      nlohmann::json{{"inviteId", beijing}, {"invitePassword", demo::kDemoBeijingSalonPassword}});
  const auto answer = nlohmann::json::parse(server.api().handle(anonymous).body, nullptr, false);
  EXPECT_EQ(answer.value("code", ""), "TOKEN_INVALID");
  EXPECT_FALSE(answer.contains("result") && answer["result"] == "true");

  logIn("13800138001");
  for (int i = 0; i < demo::kSalonPasswordTries; ++i) {
    ASSERT_EQ(S::validateSalonPasswordWithinviteId(beijing, std::to_string(1000 + i)).result, "false") << i;
  }
  const auto paused = S::validateSalonPasswordWithinviteId(beijing, demo::kDemoBeijingSalonPassword);
  EXPECT_EQ(paused.code, "PASSWORD_TRIES_EXCEEDED");
  EXPECT_NE(paused.result, "true");
  EXPECT_EQ(S::participantsWithinviteId(beijing, "u-1001").code, "SALON_PASSWORD_REQUIRED");
  EXPECT_EQ(S::validateSalonPasswordWithinviteId(demo::kSalonAuctionOpen, demo::kDemoSalonPassword).result, "true");
  logIn("13800138003");
  EXPECT_EQ(S::validateSalonPasswordWithinviteId(beijing, demo::kDemoBeijingSalonPassword).result, "true");
}

// Its publisher cannot call a salon off or delete it through the invitation routes, which would leave its leading
// bid held: the salon's own cancel does it and pays the hold back.
TEST_F(DemoSalonsTest, NoWayOfEndingASalonKeepsItsLeadingBidHeld) {
  const std::string salon = demo::kSalonAuctionClosed;  // 周毅 leads at 260.00
  const auto balanceOf = [] { return ITBalanceOperationService::getMyBalanceWithUserId("u-1002").result.userBalance; };
  logIn("13800138002");
  const double before = balanceOf();
  EXPECT_EQ(S::cancellationOfApplicationWithinviteId(salon).code, "INVITE_NOT_EXIST") << "the seat holder's";
  logIn("13800138004");
  EXPECT_EQ(S::cancellationOfApplicationWithinviteId(salon).code, "INVITE_NOT_EXIST");
  EXPECT_EQ(ITInvitationService::deleteInviteWithinviteId(salon).code, "INVITE_NOT_EXIST");
  const auto standing = S::getSalonInviteInfoWithinviteId(salon, "u-1004").result;
  EXPECT_EQ(standing.status, "released");
  EXPECT_EQ(standing.bidUser.userId, "u-1002");
  ASSERT_EQ(S::cancelSalonInviteWithinviteId(salon).code, "SUCCESS");
  logIn("13800138002");
  EXPECT_DOUBLE_EQ(balanceOf(), before + 260);
}

TEST_F(DemoSalonsTest, TheAuctionTakesAFreshBidCoveredByTheBalance) {
  logIn("13800138003");  // no balance
  ASSERT_EQ(S::validateSalonPasswordWithinviteId(demo::kSalonAuctionOpen, demo::kDemoSalonPassword).result, "true");
  ASSERT_EQ(S::participantsWithinviteId(demo::kSalonAuctionOpen, "u-1003").code, "SUCCESS");
  EXPECT_EQ(S::salonBiddingWithuserId("u-1003", demo::kSalonAuctionOpen, "10", "200").code, "TOO_LITTLE_BALANCE");
  logIn("13800138001");
  EXPECT_EQ(S::salonBiddingWithuserId("u-1001", demo::kSalonAuctionOpen, "10", "200").code, "NO_PERMISSION");
  ASSERT_EQ(S::validateSalonPasswordWithinviteId(demo::kSalonAuctionOpen, demo::kDemoSalonPassword).result, "true");
  ASSERT_EQ(S::participantsWithinviteId(demo::kSalonAuctionOpen, "u-1001").code, "SUCCESS");
  auto bid = S::salonBiddingWithuserId("u-1001", demo::kSalonAuctionOpen, "50", "200");
  ASSERT_TRUE(bid.isSuccessed()) << bid.code;
  EXPECT_EQ(bid.result, "250");
  auto stale = S::salonBiddingWithuserId("u-1001", demo::kSalonAuctionOpen, "50", "200");
  EXPECT_EQ(stale.code, "BID_TOO_LOW");
  EXPECT_EQ(stale.msg, "250");  // the current highest bid
  auto after = S::getSalonInviteInfoWithinviteId(demo::kSalonAuctionOpen, "u-1001").result;
  EXPECT_EQ(after.bidUser.userId, "u-1001");
  EXPECT_EQ(after.bidPrice, "250");
  EXPECT_EQ(S::salonBiddingWithuserId("u-1001", demo::kSalonAuctionClosed, "50", "260").code, "AUCTION_CLOSED");

  auto ranking = S::getBidPriceTopWithcode("440300", 20, 1);
  ASSERT_FALSE(ranking.result.list.empty());
  EXPECT_EQ(ranking.result.list[0].inviteID, demo::kSalonAuctionOpen);
  auto beijing = S::getBidPriceTopWithcode(demo::kSalonCity, 20, 1).result.list;
  ASSERT_GE(beijing.size(), 2u);
  EXPECT_GE(std::stod(beijing[0].bidPrice), std::stod(beijing[1].bidPrice));
}

// A ranking row is the bidder's, whom its tap opens, never the publisher's.
TEST_F(DemoSalonsTest, TheRankingNamesTheBidders) {
  logIn("13800138001");
  auto shenzhen = S::getBidPriceTopWithcode("440300", 10, 1).result.list;
  ASSERT_EQ(shenzhen.size(), 1u);
  EXPECT_EQ(shenzhen[0].userId, "u-1002") << "published by u-1004";
  EXPECT_EQ(shenzhen[0].user.userId, "u-1002");
  EXPECT_FALSE(shenzhen[0].user.userName.empty());
  EXPECT_EQ(shenzhen[0].bidPrice, "200");
  for (const auto& row : S::getBidPriceTopWithcode(demo::kSalonCity, 10, 1).result.list) {
    EXPECT_EQ(row.userId, row.bidUser.userId) << row.inviteID;
    EXPECT_EQ(row.user.userId, row.bidUser.userId) << row.inviteID;
  }
}

TEST_F(DemoSalonsTest, CheckInAndFullAttendanceInTheirWindows) {
  logIn("13800138001");
  holdSeededPhases();
  EXPECT_EQ(S::salonInviteSellerSignWithInviteId(demo::kSalonCheckIn, "m-2004", "u-1001").code, "SIGN_CODE_ERROR");
  EXPECT_EQ(S::salonInviteSellerSignWithInviteId(demo::kSalonAuctionClosed, "m-2004", "u-1001").code,
            "PREMATURE_SIGN_IN");
  auto signedIn = S::salonInviteSellerSignWithInviteId(demo::kSalonCheckIn, "m-2001", "u-1001");
  ASSERT_TRUE(signedIn.isSuccessed()) << signedIn.code;
  EXPECT_EQ(signedIn.msg, "签到成功");  // the server's padding cleaned away
  EXPECT_EQ(signedIn.result, "");       // in time
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(demo::kSalonCheckIn, "u-1001").result.status, "endSign");
  EXPECT_EQ(S::salonInviteEndSignWithsellerId("m-2001", demo::kSalonCheckIn).code, "PREMATURE_SIGN_IN");

  EXPECT_EQ(S::salonInviteEndSignWithsellerId("m-2001", demo::kSalonFullAttendance).code, "SIGN_CODE_ERROR");
  EXPECT_EQ(S::salonInviteEndSignWithsellerId("m-2004", demo::kSalonFullAttendance).code, "SUCCESS");
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(demo::kSalonFullAttendance, "u-1001").result.status, "evaluate");
  EXPECT_EQ(S::salonInviteEndSignWithsellerId("m-2004", demo::kSalonFullAttendance).code, "STATUS_ERROR");
}

TEST_F(DemoSalonsTest, InvitingCancellingAndWhoMayPublish) {
  logIn("13800138001");
  EXPECT_EQ(S::validatePublishSalonInviteWithcellphone("13800138001").result, "true");
  EXPECT_EQ(S::validatePublishSalonInviteWithcellphone("13800138004").result, "false");  // not the caller
  EXPECT_EQ(S::invitationSalonWithinviteId(demo::kSalonWithoutSpeaker, "u-1002;u-1003").code, "SUCCESS");
  EXPECT_EQ(S::invitationSalonWithinviteId(demo::kSalonWithoutSpeaker, "u-9999").code, "USER_NOT_EXIST");
  EXPECT_EQ(S::invitationWithinviteId(demo::kSalonAuctionClosed, "u-1003").code, "SUCCESS");  // an attendee
  EXPECT_EQ(S::cancelSalonInviteWithinviteId(demo::kSalonAuctionClosed).code, "NO_PERMISSION");

  logIn("13800138003");
  EXPECT_EQ(S::validatePublishSalonInviteWithcellphone("13800138003").result, "false");  // no real name
  EXPECT_EQ(S::invitationSalonWithinviteId(demo::kSalonWithoutSpeaker, "u-1004").code, "NO_PERMISSION");

  logIn("13800138004");
  EXPECT_EQ(S::cancelSalonInviteWithinviteId(demo::kSalonFinished).code, "INVITE_ALREADY_STARTED");
  EXPECT_EQ(S::cancelSalonInviteWithinviteId(demo::kSalonAuctionClosed).code, "SUCCESS");
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(demo::kSalonAuctionClosed, "u-1004").result.status, "cancel");
  EXPECT_FALSE(
      has(S::getSalonNewestPublishWithlatitude("", "", demo::kSalonCity, "", 60, 1, std::nullopt, "true").result.list,
          demo::kSalonAuctionClosed));
}

// The publishing page asks the server's check before it publishes; a publish request sent without asking meets the
// same check, and a refused one takes no slot.
TEST_F(DemoSalonsTest, APublicationSentDirectlyKeepsTheServersPublishCheck) {
  logIn("13800138003");
  ASSERT_EQ(S::validatePublishSalonInviteWithcellphone("13800138003").result, "false");
  const std::string tomorrow = serverDay(1);
  const auto venue = [&tomorrow] {
    auto venues = ITInvitationService::getConferenceRoomListWithLatitude(std::nullopt, std::nullopt, 20, 1, "静园",
                                                                         demo::kSalonCity, tomorrow);
    EXPECT_EQ(venues.result.list.size(), 1u);
    return venues.result.list.empty() ? ITPlaceWithTimeValid() : venues.result.list[0];
  };
  const auto before = venue();
  ASSERT_FALSE(before.conferenceTimes.empty());
  const auto slot = before.conferenceTimes[0];
  ASSERT_TRUE(slot.isCanBeUsed);
  const size_t own = S::getMySalonInviteWithuserId("u-1003", "", 100, 1).result.list.size();
  for (const char* versionType : {"formally", "demo"}) {
    SCOPED_TRACE(versionType);
    auto refused = ITInvitationService::publishSalonInviteWithTimeID(slot.timeId, before.sellerId, tomorrow,
                                                                     slot.startTime, slot.endTime, versionType, "");
    EXPECT_EQ(refused.code, "REALNAME_NOT_CERTIFIED");
    EXPECT_TRUE(venue().conferenceTimes[0].isCanBeUsed) << "a refused publication takes no slot";
    EXPECT_EQ(S::getMySalonInviteWithuserId("u-1003", "", 100, 1).result.list.size(), own);
  }

  logIn("13800138001");
  ASSERT_EQ(S::validatePublishSalonInviteWithcellphone("13800138001").result, "true");
  auto published = ITInvitationService::publishSalonInviteWithTimeID(slot.timeId, before.sellerId, tomorrow,
                                                                     slot.startTime, slot.endTime, "formally", "");
  EXPECT_TRUE(published.isSuccessed()) << published.code;
  EXPECT_FALSE(venue().conferenceTimes[0].isCanBeUsed);
}

// Acting calls and private reads name their user; the server takes them only from that user's token.
TEST_F(DemoSalonsTest, AnotherUsersIdIsRefusedWhateverTheCallNames) {
  logIn("13800138003");
  const std::string other = "u-1001";
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(demo::kSalonCheckIn, other).code, "NO_PERMISSION");
  EXPECT_EQ(S::getMySalonInviteWithuserId(other, "", 20, 1).code, "NO_PERMISSION");
  EXPECT_EQ(S::participantsWithinviteId(demo::kSalonAuctionClosed, other).code, "NO_PERMISSION");
  EXPECT_EQ(S::salonBiddingWithuserId(other, demo::kSalonAuctionOpen, "10", "200").code, "NO_PERMISSION");
  // The check-in always goes as the logged-in user, whoever the page names.
  EXPECT_EQ(S::salonInviteSellerSignWithInviteId(demo::kSalonCheckIn, "m-2001", other).code, "STATUS_ERROR");
  logIn("13800138001");
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(demo::kSalonCheckIn, other).result.status, "accepted");
}

TEST_F(DemoSalonsTest, VenuesHaveFreeSlotsOnTheNextThreeDaysUntilASalonTakesOne) {
  logIn("13800138001");
  EXPECT_TRUE(std::regex_match(serverTime(), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
  // Two seeded salons hold theirs: the password salon tomorrow evening and the photographers on the third morning,
  // both in 静园咖啡's room.
  const std::set<std::pair<int, std::string>> held = {{1, "t-r-2-3"}, {3, "t-r-2-1"}};
  for (int days = 1; days <= 3; ++days) {
    const std::string day = serverDay(days);
    SCOPED_TRACE(day);
    auto venues =
        ITInvitationService::getConferenceRoomListWithLatitude("39.9087", "116.4600", 20, 1, "", demo::kSalonCity, day);
    ASSERT_TRUE(venues.isSuccessed()) << venues.code;
    ASSERT_EQ(venues.result.list.size(), 2u);
    for (const auto& venue : venues.result.list) {
      EXPECT_FALSE(venue.sellerName.empty());
      ASSERT_EQ(venue.conferenceTimes.size(), 3u);
      for (const auto& slot : venue.conferenceTimes) {
        EXPECT_EQ(slot.isCanBeUsed, !held.count({days, slot.timeId})) << slot.timeId;
      }
    }
  }
  const std::string tomorrow = serverDay(1);
  auto before = ITInvitationService::getConferenceRoomListWithLatitude(std::nullopt, std::nullopt, 20, 1, "静园",
                                                                       demo::kSalonCity, tomorrow);
  ASSERT_EQ(before.result.list.size(), 1u);
  const auto slot = before.result.list[0].conferenceTimes[1];
  auto published = ITInvitationService::publishSalonInviteWithTimeID(
      slot.timeId, before.result.list[0].sellerId, tomorrow, slot.startTime, slot.endTime, "formally", "");
  ASSERT_TRUE(published.isSuccessed()) << published.code;
  auto after = ITInvitationService::getConferenceRoomListWithLatitude(std::nullopt, std::nullopt, 20, 1, "静园",
                                                                      demo::kSalonCity, tomorrow);
  EXPECT_FALSE(after.result.list[0].conferenceTimes[1].isCanBeUsed);
  EXPECT_TRUE(after.result.list[0].conferenceTimes[0].isCanBeUsed);
  // The new salon is the publisher's, a speaker salon of the venue's city.
  EXPECT_TRUE(has(S::getMySalonInviteWithuserId("u-1001", "", 100, 1).result.list, published.result));
  auto salon = S::getSalonInviteInfoWithinviteId(published.result, "u-1001").result;
  EXPECT_TRUE(salon.allowBidding);
  EXPECT_EQ(salon.code, demo::kSalonCity);
}

// A salon published in normal mode sits in the slot it was offered, whatever start and end the client sent (the
// server time and a few minutes), so that its auction runs until three hours before that start; one published in
// meeting mode keeps the times it was sent.
TEST_F(DemoSalonsTest, APublishedSalonTakesItsSlotInNormalModeAndTheSentTimesInMeetingMode) {
  logIn("13800138001");
  const std::string inTwoDays = serverDay(2);
  auto venues = ITInvitationService::getConferenceRoomListWithLatitude(std::nullopt, std::nullopt, 20, 1, "静园",
                                                                       demo::kSalonCity, inTwoDays);
  ASSERT_EQ(venues.result.list.size(), 1u);
  const auto& venue = venues.result.list[0];
  ASSERT_EQ(venue.conferenceTimes.size(), 3u);
  const auto soon = [](int seconds) {
    return ITTimeUtil::strToDate_v9(*ITTimeUtil::dateToStr_v10(serverTime()) + std::chrono::seconds(seconds));
  };
  struct Case {
    const char* versionType;
    size_t slot;
    bool slotTimes;
  } cases[] = {{"formally", 1, true}, {"", 2, true}, {"demo", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.versionType);
    const auto& slot = venue.conferenceTimes[c.slot];
    const std::string start = soon(420), end = soon(720);
    auto published = ITInvitationService::publishSalonInviteWithTimeID(slot.timeId, venue.sellerId, inTwoDays, start,
                                                                       end, c.versionType, "");
    ASSERT_TRUE(published.isSuccessed()) << published.code;
    auto salon = S::getSalonInviteInfoWithinviteId(published.result, "u-1001").result;
    EXPECT_EQ(salon.startTime, c.slotTimes ? slot.startTime : start);
    EXPECT_EQ(salon.endTime, c.slotTimes ? slot.endTime : end);
    EXPECT_EQ(salon.auctionStatus, "Auction") << "open until three hours, or two minutes, before the start";
    // The world's audience joins the salon in normal mode, so that the next who joins opens its auction; a meeting
    // is a demonstration with the people in the room.
    EXPECT_EQ(salon.KAACount, c.slotTimes ? "5" : "0");
    for (const auto& member : salon.appointmentUserList) EXPECT_NE(member.userId, "u-1001");
  }
  // The slot of a salon already published, one the venue does not have and a day that is no day are refused.
  const auto& taken = venue.conferenceTimes[1];
  EXPECT_EQ(
      ITInvitationService::publishSalonInviteWithTimeID(taken.timeId, venue.sellerId, inTwoDays, "", "", "formally", "")
          .code,
      "RECORD_EXISTS");
  for (const auto& [timeId, sellerId, day] : {std::tuple{taken.timeId, std::string("m-2004"), inTwoDays},
                                              std::tuple{std::string("t-r-9-1"), venue.sellerId, inTwoDays},
                                              std::tuple{std::string("t-r-2-4"), venue.sellerId, inTwoDays},
                                              std::tuple{taken.timeId, venue.sellerId, std::string("明天")}}) {
    EXPECT_EQ(ITInvitationService::publishSalonInviteWithTimeID(timeId, sellerId, day, "", "", "formally", "").code,
              "PARAM_ERROR")
        << timeId << " " << sellerId << " " << day;
  }

  // The normal salon's auction is open: an attendee bids for its seat.
  auto salons = S::getMySalonInviteWithuserId("u-1001", "", 100, 1).result.list;
  const auto normal = std::find_if(salons.begin(), salons.end(), [&](const auto& r) {
    return r.startTime == taken.startTime && r.sellerId == venue.sellerId;
  });
  ASSERT_NE(normal, salons.end());
  logIn("13800138004");
  ASSERT_TRUE(S::participantsWithinviteId(normal->inviteID, "u-1004").isSuccessed());
  auto bid = S::salonBiddingWithuserId("u-1004", normal->inviteID, "50", "0");
  EXPECT_TRUE(bid.isSuccessed()) << bid.code << " " << bid.msg;
  EXPECT_EQ(S::getSalonInviteInfoWithinviteId(normal->inviteID, "u-1004").result.KAACount, "6");
}

// The audience that joins the published salons is people of the world, not demo accounts: no people search or
// suggestion shows them, and they have no way to log in.
TEST_F(DemoSalonsTest, TheWorldsAudienceIsFoundByNoPeopleSearchAndCannotLogIn) {
  logIn("13800138001");
  const auto audience = [](const auto& users) {
    int found = 0;
    for (const auto& u : users) found += u.userId >= "u-1005" && u.userId <= "u-1009" ? 1 : 0;
    return found;
  };
  EXPECT_EQ(audience(ITHomeSearchService::userListWithkeyword("", 100, 1).result.list), 0);
  EXPECT_EQ(audience(ITUserService::getMightWantToSeeWithPageSize(100, 1, "").result.list), 0);
  EXPECT_EQ(audience(ITMeService::searchFocusWithKeyword("", 100, 1).result.list), 0);
  EXPECT_EQ(audience(ITUserService::searchInviteStarWithPageSize(100, 1, "").result.list), 0);
  int members = 0;
  for (const auto& u : server.world().records("users")) {
    if (u.value("userId", "") < "u-1005" || u.value("userId", "") > "u-1009") continue;
    ++members;
    EXPECT_TRUE(u.value("isRealName", false)) << u.dump();
    EXPECT_FALSE(u.contains("password") || u.contains("cellphone")) << u.dump();
  }
  EXPECT_EQ(members, 5);
}

// The password salon's rival answers a bid as a person of the world's own: no demo account leads in his place, nor
// finds a hold for a bid he never made.
TEST_F(DemoSalonsTest, ThePasswordSalonsRivalIsNoDemoAccount) {
  const auto statement = [this](const char* phone) {
    const std::string userId = logIn(phone).userId;
    std::vector<std::string> rows;
    for (const auto& row : ITBalanceOperationService::getUserBalanceOperationListWithUserId(userId, 100, 1).result.list)
      rows.push_back(row.type + " " + row.money);
    return std::pair{userId, rows};
  };
  std::vector<std::pair<std::string, std::vector<std::string>>> others;
  for (const char* phone : {"13800138002", "13800138003", "13800138004"}) others.push_back(statement(phone));

  logIn("13800138001");
  ASSERT_EQ(S::validateSalonPasswordWithinviteId(demo::kSalonPasswordBeijing, demo::kDemoBeijingSalonPassword).result,
            "true");
  ASSERT_EQ(S::participantsWithinviteId(demo::kSalonPasswordBeijing, "u-1001").code, "SUCCESS");
  const std::string price = S::getSalonInviteInfoWithinviteId(demo::kSalonPasswordBeijing, "u-1001").result.bidPrice;
  ASSERT_TRUE(S::salonBiddingWithuserId("u-1001", demo::kSalonPasswordBeijing, "50", price).isSuccessed());
  // However often her page reads the salon meanwhile, her next bid over the price it showed meets the rival's.
  const std::string led = S::getSalonInviteInfoWithinviteId(demo::kSalonPasswordBeijing, "u-1001").result.bidPrice;
  S::getSalonInviteInfoWithinviteId(demo::kSalonPasswordBeijing, "u-1001");
  const auto stale = S::salonBiddingWithuserId("u-1001", demo::kSalonPasswordBeijing, "50", led);
  EXPECT_EQ(stale.code, "BID_TOO_LOW");
  const auto raised = S::getSalonInviteInfoWithinviteId(demo::kSalonPasswordBeijing, "u-1001").result;
  EXPECT_EQ(raised.bidUser.userId, demo::kDemoRival);
  EXPECT_EQ(std::stod(raised.bidPrice), std::stod(price) + 60);

  const auto rival = server.world().find("users", "userId", demo::kDemoRival);
  EXPECT_TRUE(rival.value("isRealName", false)) << rival.dump();
  EXPECT_FALSE(rival.contains("password") || rival.contains("cellphone")) << rival.dump();
  for (const char* phone : {"13800138002", "13800138003", "13800138004"}) {
    const auto now = statement(phone);
    EXPECT_NE(now.first, demo::kDemoRival);
    EXPECT_EQ(now, others[now.first.back() - '2']) << phone;
  }
}

}  // namespace
}  // namespace salons_test
