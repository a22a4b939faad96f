// The counts a profile shows, as the demo server keeps them through the client's own services: each moves when its
// event happens (an invitation published, a meeting kept, a salon checked in at, left early, missed or spoken at) on
// top of a seeded user's history, a newcomer reads zeros, the follow rows count the meetings of the two, and the star
// list takes whoever published.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DemoSalons.h"
#include "accounts/ITUserService.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITNearbyService.h"
#include "profiles/ITMeService.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;
using Details = ITkeepanappointmentDetailsService;
using Counts = std::map<std::string, int>;

constexpr const char* kLinXiao = "13800138001";  // u-1001, "邀约9次"
constexpr const char* kPlace = "m-2001";

class DemoCounts : public testing_support::DemoServerTest {
 protected:
  // The counts of the user's profile as the logged-in user reads them; a count the reply leaves out is -1.
  static Counts countsOf(const std::string& userId) {
    const auto reply = ITUserService::getUserHomepageWithUserId(userId, std::nullopt);
    EXPECT_TRUE(reply.isSuccessed()) << reply.code;
    const ITUser& u = reply.result.user;
    const std::pair<const char*, const std::string*> read[] = {{"KAACount", &u.KAACount},
                                                               {"inviteCount", &u.inviteCount},
                                                               {"failsCount", &u.failsCount},
                                                               {"salonCount", &u.salonCount},
                                                               {"salonFailsCount", &u.salonFailsCount},
                                                               {"salonAttendCount", &u.salonAttendCount},
                                                               {"salonLateCount", &u.salonLateCount},
                                                               {"leaveEarlyCount", &u.leaveEarlyCount}};
    Counts counts;
    for (const auto& [name, value] : read) counts[name] = value->empty() ? -1 : std::stoi(*value);
    return counts;
  }
  // The counts with the named ones moved by the given amounts.
  static Counts moved(Counts counts, const Counts& by) {
    for (const auto& [name, step] : by) counts[name] += step;
    return counts;
  }
  // An open invitation for one, at kPlace, published by the logged-in user; its id.
  static std::string publish(const std::string& theme) {
    const auto made =
        ITInvitationService::publishInviteWithUserId("FindProject", theme, "2030-09-01 10:00:00", "2030-09-01 12:00:00",
                                                     "released", "AA", kPlace, "", "110100", "1", "", "", "false", "");
    EXPECT_TRUE(made.isSuccessed()) << made.msg;
    return made.result;
  }
  // The applicant applies to the invitation and its publisher accepts him.
  void take(const std::string& inviteId, const std::string& publisherPhone, const std::string& applicantPhone) {
    const ITUser applicant = logIn(applicantPhone);
    ASSERT_EQ(ITInviteMessageService::saveMessageWithinviteId(inviteId, "想去", "", "", std::nullopt).code, "SUCCESS");
    logIn(publisherPhone);
    for (const auto& a : Details::inviteapplyforWithinviteId(inviteId, 20, 1, "audit").result.list) {
      if (a.applicant != applicant.userId) continue;
      ASSERT_EQ(Details::invitationtoapplyforWithapplicationId(a.applyforId, "", "isAccept").code, "SUCCESS");
      return;
    }
    ADD_FAILURE() << applicantPhone << " waits on nothing";
  }
  // The publisher and one he took meet: each signs in at the place and with the other.
  void signBoth(const std::string& inviteId, const std::string& publisherPhone, const std::string& applicantPhone) {
    const std::string publisherId = logIn(publisherPhone).userId, applicantId = logIn(applicantPhone).userId;
    for (const auto& [phone, partner] :
         {std::pair{applicantPhone, publisherId}, std::pair{publisherPhone, applicantId}}) {
      logIn(phone);
      EXPECT_EQ(ITNearbyService::inviteSellerSignWithInviteId(inviteId, kPlace).code, "SUCCESS");
      EXPECT_EQ(ITNearbyService::inviteUserSignWithInviteId(inviteId, partner).code, "SUCCESS");
    }
  }
  void meet(const std::string& inviteId, const std::string& publisherPhone, const std::string& applicantPhone) {
    take(inviteId, publisherPhone, applicantPhone);
    signBoth(inviteId, publisherPhone, applicantPhone);
  }
  // Registers a new user with the number and logs him in.
  ITUser newcomer(const std::string& phone) {
    EXPECT_TRUE(ITUserService::sendVeriCodeWithAccoutNo(phone, "REGISTERVERICODE").isSuccessed());
    EXPECT_TRUE(ITUserService::registerWithAccountType("CELLPHONE", phone, kDemoPassword, "新来的",
                                                       server.sms().lastCodeTo(phone), "13800138001")
                    .isSuccessed());
    return logIn(phone);
  }
  static int64_t meetingsInRow(const std::string& type, const std::string& userId) {
    const auto list = ITMeService::getAllListWithType(type);
    EXPECT_TRUE(list.isSuccessed()) << list.code;
    for (const auto& u : list.result) {
      if (u.userId == userId) return u.meetingTimes;
    }
    ADD_FAILURE() << userId << " not in the " << type << " list";
    return -1;
  }
};

// Each invitation she publishes, open or to one person, adds one to her 邀约, on her own profile as on anyone's
// reading of it; a refused publication and an edit change nothing.
TEST_F(DemoCounts, PublishingMovesTheInvitationCountByOne) {
  logIn("13800138003");
  const Counts seeded = countsOf("u-1001");
  EXPECT_EQ(seeded.at("inviteCount"), 9);
  logIn(kLinXiao);
  EXPECT_EQ(countsOf("u-1001"), seeded);

  const std::string first = publish("周末看展");
  EXPECT_EQ(countsOf("u-1001"), moved(seeded, {{"inviteCount", 1}}));
  const auto direct = ITInvitationService::directInviteWithUserId("MakeFriends", "海边喝茶", "2030-09-02 10:00:00",
                                                                  "2030-09-02 12:00:00", "special", "AA", kPlace, "",
                                                                  "u-1002", "special", "");
  ASSERT_TRUE(direct.isSuccessed()) << direct.msg;
  const Counts two = moved(seeded, {{"inviteCount", 2}});
  EXPECT_EQ(countsOf("u-1001"), two);

  // A theme longer than the page allows is refused whole, its count with it.
  const auto refused = ITInvitationService::publishInviteWithUserId(
      "FindProject", std::string(31 * 3, 'a'), "2030-09-01 10:00:00", "2030-09-01 12:00:00", "released", "AA", kPlace,
      "", "110100", "1", "", "", "false", "");
  EXPECT_FALSE(refused.isSuccessed());
  EXPECT_TRUE(ITInvitationService::editInviteInfoWithId(first, "FindProject", "周末看展2", "2030-09-01 10:00:00",
                                                        "2030-09-01 12:00:00", "released", "AA", kPlace, "", "110100",
                                                        "1", "", "")
                  .isSuccessed());
  EXPECT_EQ(countsOf("u-1001"), two);
  logIn("13800138004");
  EXPECT_EQ(countsOf("u-1001"), two) << "another reads the same counts";
}

// A newcomer, and 陈冉 whom the seed gave no count, read every count as zero; a meeting kept then counts on both
// sides, once for the publisher however many of those she took she met.
TEST_F(DemoCounts, ANewUserReadsZerosThenCountsWhatHeDid) {
  const ITUser fresh = newcomer("13900139021");
  Counts zeros;
  for (const char* name : {"KAACount", "inviteCount", "failsCount", "salonCount", "salonFailsCount", "salonAttendCount",
                           "salonLateCount", "leaveEarlyCount"}) {
    zeros[name] = 0;
  }
  EXPECT_EQ(countsOf(fresh.userId), zeros);
  EXPECT_EQ(countsOf("u-1003"), zeros);
  logIn("13800138002");
  EXPECT_EQ(countsOf(fresh.userId), zeros) << "as another reads him";

  logIn(kLinXiao);
  const Counts hers = countsOf("u-1001");
  const std::string meeting = publish("一起喝咖啡");
  meet(meeting, kLinXiao, "13900139021");
  EXPECT_EQ(countsOf(fresh.userId), moved(zeros, {{"KAACount", 1}}));
  EXPECT_EQ(countsOf("u-1001"), moved(hers, {{"inviteCount", 1}, {"KAACount", 1}}));

  // A meeting for several: she meets two of those she took, and keeps that meeting once.
  logIn(kLinXiao);
  const auto several = ITInvitationService::publishInviteWithUserId("FindProject", "三人行", "2030-09-03 10:00:00",
                                                                    "2030-09-03 12:00:00", "released", "AA", kPlace, "",
                                                                    "110100", "3", "", "", "false", "");
  ASSERT_TRUE(several.isSuccessed()) << several.msg;
  const Counts before = countsOf("u-1001");
  take(several.result, kLinXiao, "13900139021");
  take(several.result, kLinXiao, "13800138002");
  signBoth(several.result, kLinXiao, "13900139021");
  signBoth(several.result, kLinXiao, "13800138002");
  EXPECT_EQ(countsOf(fresh.userId), moved(zeros, {{"KAACount", 2}}));
  EXPECT_EQ(countsOf("u-1001"), moved(before, {{"KAACount", 1}}));
}

// The follow rows' 见面N次 counts the meetings of the two, the seeded ones and each since, in both lists and whoever
// reads them; unfollowing and following again keeps it.
TEST_F(DemoCounts, FollowRowsCountTheMeetingsOfTheTwo) {
  logIn(kLinXiao);
  EXPECT_EQ(meetingsInRow("focus", "u-1004"), 1);
  const std::string meeting = publish("聊聊创业");
  meet(meeting, kLinXiao, "13800138004");
  logIn(kLinXiao);
  EXPECT_EQ(meetingsInRow("focus", "u-1004"), 2);
  EXPECT_EQ(meetingsInRow("fans", "u-1004"), 2);
  EXPECT_EQ(meetingsInRow("focus", "u-1002"), 3) << "周毅 was not there";
  logIn("13800138004");
  EXPECT_EQ(meetingsInRow("fans", "u-1001"), 2);
  ASSERT_TRUE(ITMeService::focusWithUserId("u-1001", false).isSuccessed());
  ASSERT_TRUE(ITMeService::focusWithUserId("u-1001", true).isSuccessed());
  EXPECT_EQ(meetingsInRow("focus", "u-1001"), 2);
}

// The star list takes whoever published an invitation, in the order of their counts: 陈冉, certified, is on it once
// she published one.
TEST_F(DemoCounts, TheStarListTakesAUserWhoGainedACount) {
  Json chen = server.world().find("users", "userId", "u-1003");
  chen["isRealName"] = true;
  chen["realNameStatus"] = "pass";
  server.world().put("users", "userId", chen);
  logIn("13800138003");
  auto stars = [] {
    std::map<std::string, std::string> found;
    for (const auto& s : ITUserService::searchInviteStarWithPageSize(20, 1, "").result.list) {
      found[s.userId] = s.inviteCount;
    }
    return found;
  };
  EXPECT_FALSE(stars().contains("u-1003"));
  publish("读书会");
  const auto after = stars();
  ASSERT_TRUE(after.contains("u-1003"));
  EXPECT_EQ(after.at("u-1003"), "1");
  EXPECT_EQ(after.at("u-1001"), "9");
}

// Salons count on each profile as they happen: a check-in as 参与 (and 迟到 after the start); once the full-attendance
// check-in has closed, a checked-in attendee who never confirmed it left early (早退), one who never came missed it
// (爽约), and its speaker held it (主讲) when anyone came and he did not stay away, each once however often the world
// is read after.
TEST_F(DemoCounts, SalonsCountCheckInsLateComersEarlyLeaversAbsenteesAndTheSpeaker) {
  constexpr long long kHour = 3600, kMinute = 60;
  logIn("13800138003");
  const Counts lin = countsOf("u-1001"), zhou = countsOf("u-1002"), wang = countsOf("u-1004");
  // 产品经理下午茶 (publisher 王嘉, nobody bid, so he holds the seat) started five minutes ago; 林晓 checks in late.
  testing_support::holdTimes(server, demo::kSalonCheckIn, -5 * kMinute, 2 * kHour);
  logIn(kLinXiao);
  ASSERT_EQ(Details::salonInviteSellerSignWithInviteId(demo::kSalonCheckIn, kPlace, "u-1001").code, "SUCCESS");
  EXPECT_EQ(countsOf("u-1001"), moved(lin, {{"salonAttendCount", 1}, {"salonLateCount", 1}}));

  // 路演快闪沙龙, whose seat 周毅 bought and where 林晓 never checked in, 早期融资沙龙, whose seat 周毅 bought and
  // which neither he nor 林晓 came to, and 产品经理下午茶 end; their full-attendance check-in closes.
  testing_support::holdTimes(server, demo::kSalonCheckIn, -3 * kHour, 2 * kHour);
  testing_support::holdTimes(server, demo::kSalonMeetingUnderway, -3 * kHour, 2 * kHour);
  testing_support::holdTimes(server, demo::kSalonAuctionClosed, -3 * kHour, 2 * kHour);
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(
        countsOf("u-1001"),
        moved(lin, {{"salonAttendCount", 1}, {"salonLateCount", 1}, {"leaveEarlyCount", 1}, {"salonFailsCount", 2}}));
    EXPECT_EQ(countsOf("u-1002"), moved(zhou, {{"salonCount", 1}, {"salonFailsCount", 1}}));
    EXPECT_EQ(countsOf("u-1004"), moved(wang, {{"salonCount", 1}}));
  }
}

}  // namespace
