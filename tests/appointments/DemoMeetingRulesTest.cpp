// The meetings of the demo server, through the client's own services as the pages call them: the accepted place is
// the meeting's, where both sides sign in and which they evaluate; every accepted applicant of an invitation for
// several people signs in with its publisher and is rated by him; a meeting held reaches "achieve" once evaluated;
// requirements are read from the birthday and the education the user keeps; and a row a list offers to delete goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DemoMessages.h"
#include "DemoRequirements.h"
#include "DemoWire.h"
#include "accounts/ITUserService.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITNearbyService.h"
#include "messages/ITMessageInfo.h"
#include "messages/ITMessageInfoService.h"
#include "support/DemoServerTest.h"

namespace meeting_rules_test {
namespace {

using Details = ITkeepanappointmentDetailsService;
using Evaluations = ITInviteMessageService;
using Sign = ITNearbyService;

constexpr const char* kPublisher = "13800138001";  // 林晓, u-1001

// A table's case, named by its index.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
  return "case" + std::to_string(param.index);
}

class DemoMeetingRules : public testing_support::DemoServerTest {
 protected:
  // The caller's own reading of the invitation (his state, its place).
  static ITkeepanappointmentDetailsResult seen(const std::string& inviteId, const ITUser& me) {
    auto reply = Details::keepanappointmentDetailsWithinviteId(inviteId, me.userId);
    EXPECT_TRUE(reply.isSuccessed()) << reply.code;
    return reply.result;
  }
  // Both parts of the sign-in page: the place's code, then the partner's.
  static void signIn(const std::string& inviteId, const std::string& place, const std::string& partner) {
    EXPECT_EQ(Sign::inviteSellerSignWithInviteId(inviteId, place).code, "SUCCESS") << place;
    EXPECT_EQ(Sign::inviteUserSignWithInviteId(inviteId, partner).code, "SUCCESS") << partner;
  }
  // 创业团队见面会 (i-3122, three seats at m-2004): 林晓 accepts 王嘉 beside 周毅, and 王嘉 meets her. Answers the two,
  // logged in as 林晓.
  std::pair<ITUser, ITUser> wangJiaMeetsLinXiao() {
    const ITUser linXiao = logIn(kPublisher);
    EXPECT_EQ(Details::invitationtoapplyforWithapplicationId("a-25", "", "isAccept").code, "SUCCESS");
    const ITUser wangJia = logIn("13800138004");
    signIn("i-3122", "m-2004", linXiao.userId);
    logIn(kPublisher);
    signIn("i-3122", "m-2004", wangJia.userId);
    return {linXiao, wangJia};
  }
  static std::vector<std::string> partsDone(const std::string& inviteId) {
    std::vector<std::string> types;
    for (const auto& s : Sign::getInviteSignWithInviteId(inviteId).result.list) types.push_back(s.type);
    std::sort(types.begin(), types.end());
    return types;
  }
  // The evaluation forms, as the entrance fills them: the venue is the record's place.
  static std::string rateVenue(const std::string& inviteId, const std::string& place) {
    return Evaluations::saveCommentSiteWithinviteId(inviteId, "", "很好", "80", "90", "100", "90.00", place, "false")
        .code;
  }
  static std::string ratePeople(const std::string& inviteId, const std::string& ids) {
    return Evaluations::saveCommentUserWithinviteId(inviteId, "", "准时", "100", "100", "80", "93.33", "false", ids)
        .code;
  }
  static std::vector<std::string> listedToRate(const std::string& inviteId) {
    std::vector<std::string> ids;
    for (const auto& a : Evaluations::getKeepAnAppointmentWithinviteId(inviteId, "", 20, 1).result.list) {
      ids.push_back(a.applicant);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

// 找个周末一起徒步 (i-3121) left its time and place open, and 周毅 proposed 静园咖啡 (m-2001); 周末咖啡聊产品 (i-3101)
// fixed 静园咖啡, and 陈冉 proposed another place (m-2004) with her time. Either way the meeting has one place: the
// invitation's once accepted, which both sides read, sign in at and evaluate, and the meeting is achieved after.
TEST_F(DemoMeetingRules, AMeetingIsHeldAndEvaluatedAtItsOnePlaceAndIsAchieved) {
  struct Case {
    const char* inviteId;
    const char* applicationId;
    const char* applicantPhone;
    const char* place;
    const char* elsewhere;
  };
  const Case cases[] = {{"i-3121", "a-21", "13800138002", "m-2001", "m-2004"},
                        {"i-3101", "a-6", "13800138003", "m-2001", "m-2004"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inviteId);
    const ITUser publisher = logIn(kPublisher);
    ASSERT_EQ(ITMessageInfoService::receiveApplicationWithapplicationId(c.applicationId, "", messages::kAccept).code,
              "SUCCESS");
    EXPECT_EQ(seen(c.inviteId, publisher).sellerId, c.place);
    EXPECT_FALSE(seen(c.inviteId, publisher).startTime.empty());
    const ITUser applicant = logIn(c.applicantPhone);
    EXPECT_EQ(seen(c.inviteId, applicant).sellerId, c.place);
    EXPECT_EQ(seen(c.inviteId, applicant).status, "accepted");
    EXPECT_EQ(Sign::inviteSellerSignWithInviteId(c.inviteId, c.elsewhere).code, "SIGN_CODE_ERROR");
    EXPECT_EQ(Sign::inviteSellerSignWithInviteId(c.inviteId, "").code, "SIGN_CODE_ERROR");
    signIn(c.inviteId, c.place, publisher.userId);
    logIn(kPublisher);
    signIn(c.inviteId, c.place, applicant.userId);
    EXPECT_EQ(seen(c.inviteId, publisher).status, "evaluate");

    // Each side: the venue the entrance offers, then the other side; the check then owes nothing.
    for (const auto& [phone, other] :
         {std::pair{kPublisher, applicant.userId}, std::pair{c.applicantPhone, publisher.userId}}) {
      const ITUser me = logIn(phone);
      const auto record = seen(c.inviteId, me);
      ASSERT_EQ(record.status, "evaluate");
      EXPECT_TRUE(record.isEvaluate);
      EXPECT_EQ(rateVenue(c.inviteId, c.elsewhere), "NO_PERMISSION");
      EXPECT_EQ(rateVenue(c.inviteId, record.sellerId), "SUCCESS");
      EXPECT_EQ(rateVenue(c.inviteId, record.sellerId), "HAS_EVALUATED");
      EXPECT_FALSE(Evaluations::getjudgeIsEvaluateWithinviteId(c.inviteId, me.userId).result.isEvaluateSeller);
      EXPECT_EQ(ratePeople(c.inviteId, other), "SUCCESS");
      const auto judged = Evaluations::getjudgeIsEvaluateWithinviteId(c.inviteId, me.userId);
      ASSERT_TRUE(judged.isSuccessed()) << judged.code;
      EXPECT_FALSE(judged.result.isEvaluateUser);
    }
    EXPECT_EQ(seen(c.inviteId, applicant).status, "achieve");
    EXPECT_EQ(seen(c.inviteId, logIn(kPublisher)).status, "achieve");
  }
}

// 创业团队见面会 (i-3122, three seats at m-2004): 周毅 was accepted, and 林晓 accepts 王嘉 too. Each signs in with her;
// she signs in with each, her page staying open until she met both; she rates only whom she met, and the meeting is
// achieved once the three of them evaluated.
TEST_F(DemoMeetingRules, EveryAcceptedApplicantOfAMeetingForSeveralSignsInAndIsRated) {
  const std::string meeting = "i-3122", place = "m-2004";
  const ITUser linXiao = logIn(kPublisher);
  ASSERT_EQ(ITMessageInfoService::receiveApplicationWithapplicationId("a-25", "", messages::kAccept).code, "SUCCESS");
  const ITUser wangJia = logIn("13800138004");
  signIn(meeting, place, linXiao.userId);
  const ITUser zhouYi = logIn("13800138002");
  EXPECT_EQ(Sign::inviteUserSignWithInviteId(meeting, wangJia.userId).code, "SIGN_CODE_ERROR");
  signIn(meeting, place, linXiao.userId);

  logIn(kPublisher);
  EXPECT_EQ(Sign::inviteSellerSignWithInviteId(meeting, place).code, "SUCCESS");
  EXPECT_EQ(Sign::inviteUserSignWithInviteId(meeting, "u-1003").code, "SIGN_CODE_ERROR");  // not one of hers
  EXPECT_EQ(Sign::inviteUserSignWithInviteId(meeting, wangJia.userId).code, "SUCCESS");
  // 王嘉 met her; 周毅 still waits for her scan, so her partner part stays open and the meeting under way.
  EXPECT_EQ(partsDone(meeting), std::vector<std::string>{"SELLER"});
  const auto waiting = Sign::getInviteSignWithInviteId(meeting).result.waiting;
  ASSERT_EQ(waiting.size(), 1u) << "her page names whom she still has to scan";
  EXPECT_EQ(waiting[0].userId, zhouYi.userId);
  EXPECT_EQ(waiting[0].userName, "周毅");
  EXPECT_EQ(seen(meeting, linXiao).status, "accepted");
  EXPECT_EQ(listedToRate(meeting), std::vector<std::string>{wangJia.userId});
  EXPECT_EQ(ratePeople(meeting, wangJia.userId + ";" + zhouYi.userId), "NO_PERMISSION");
  EXPECT_EQ(ratePeople(meeting, wangJia.userId), "SUCCESS");
  logIn("13800138004");
  EXPECT_EQ(seen(meeting, wangJia).status, "evaluate");
  logIn("13800138002");
  EXPECT_EQ(seen(meeting, zhouYi).status, "accepted");

  logIn(kPublisher);
  EXPECT_EQ(Sign::inviteUserSignWithInviteId(meeting, zhouYi.userId).code, "SUCCESS");
  EXPECT_EQ(partsDone(meeting), (std::vector<std::string>{"SELLER", "USER"}));
  EXPECT_TRUE(Sign::getInviteSignWithInviteId(meeting).result.waiting.empty());
  EXPECT_EQ(seen(meeting, linXiao).status, "evaluate");
  EXPECT_EQ(listedToRate(meeting), (std::vector<std::string>{zhouYi.userId, wangJia.userId}));
  EXPECT_EQ(ratePeople(meeting, zhouYi.userId), "SUCCESS");
  EXPECT_EQ(rateVenue(meeting, place), "SUCCESS");
  for (const char* phone : {"13800138002", "13800138004"}) {
    SCOPED_TRACE(phone);
    const ITUser me = logIn(phone);
    EXPECT_EQ(seen(meeting, me).status, "evaluate");
    EXPECT_EQ(rateVenue(meeting, place), "SUCCESS");
    EXPECT_EQ(ratePeople(meeting, linXiao.userId), "SUCCESS");
  }
  for (const char* phone : {kPublisher, "13800138002", "13800138004"}) {
    EXPECT_EQ(seen(meeting, logIn(phone)).status, "achieve") << phone;
  }
}

// The age is the birthday's on the day asked, the education page's grade the requirement's option, and a higher
// degree meets a lower one: 陈冉 (no degree entered) sets her birthday or adds an education, then applies to an
// invitation 王嘉 published with one requirement.
struct Eligibility {
  const char* what;
  int yearsOld;        // her birthday that many years before today (China time), or -1 to keep hers
  bool birthdayToday;  // tomorrow instead, a day short of that age
  const char* grade;   // an education she adds, "" none
  const char* demand;  // the requirement's option id
  bool eligible;
};

void PrintTo(const Eligibility& eligibility, std::ostream* out) { *out << eligibility.what; }

class DemoEligibility : public testing_support::DemoServerTest, public ::testing::WithParamInterface<Eligibility> {};

constexpr const char* kUnder18 = "b3eecfa3-4b5a-46c1-9b7a-0f50cd542426";
constexpr const char* kAge18To25 = "1ef62c07-037b-45ef-9d37-59526458c41b";
constexpr const char* kAge26To40 = "fede112e-9598-425e-8545-c2f7871a0a4e";
constexpr const char* kSchool = "2a62d11d-0b17-49a4-8d2b-c3fdec4b275b";  // 初高中
constexpr const char* kBachelor = "b53590c2-ab06-4d49-bade-5689f55f27ff";

TEST_P(DemoEligibility, TheUserMeetsTheRequirementByWhatSheKeeps) {
  const Eligibility& c = GetParam();
  logIn("13800138004");
  const auto made = ITInvitationService::publishInviteWithUserId("FindProject", "找个合伙人", "2030-09-01 10:00:00",
                                                                 "2030-09-01 12:00:00", "released", "AA", "m-2001",
                                                                 c.demand, "110100", "1", "", "", "false", "");
  ASSERT_TRUE(made.isSuccessed()) << made.msg;
  const ITUser me = logIn("13800138003");
  if (c.yearsOld >= 0) {
    const std::string today = demo::now().substr(0, 10), tomorrow = demo::nowPlus(24 * 60 * 60).substr(0, 10);
    const std::string day = c.birthdayToday ? today : tomorrow;
    const std::string birthday = std::to_string(std::stoi(day.substr(0, 4)) - c.yearsOld) + day.substr(4) + " 00:00:00";
    ASSERT_TRUE(ITUserService::updateEssentialInformationWithUserId(me.userId, "陈冉", "FEMALE", birthday, "", "", "",
                                                                    "", "", "")
                    .isSuccessed());
  }
  if (*c.grade) {
    ASSERT_TRUE(
        ITUserService::saveUserEducationWithUserId(me.userId, c.grade, "复旦大学", "2018", "2022").isSuccessed());
  }
  EXPECT_EQ(Details::keepanappointmentDetailsWithinviteId(made.result, me.userId).result.isAreEligible,
            c.eligible ? "true" : "false");
  EXPECT_EQ(Evaluations::saveMessageWithinviteId(made.result, "想聊聊", "", "", std::nullopt).code,
            c.eligible ? "SUCCESS" : "REQUIREMENT_NOT_MET");
}

const Eligibility kEligibility[] = {
    {"thirty today", 30, true, "", kAge26To40, true},
    // Her record still keeps the seed's age of 24, which no birthday changes.
    {"thirty today, asked for eighteen to twenty-five", 30, true, "", kAge18To25, false},
    {"twenty-six tomorrow", 26, false, "", kAge18To25, true},
    {"twenty-six today", 26, true, "", kAge18To25, false},
    {"sixteen, asked for under eighteen", 16, true, "", kUnder18, true},
    {"eighteen today, asked for under eighteen", 18, true, "", kUnder18, false},
    {"high school", -1, false, "高中", kSchool, true},
    {"a master's for a bachelor's", -1, false, "硕士", kBachelor, true},
    {"a college diploma for a bachelor's", -1, false, "大专", kBachelor, false},
    {"another grade", -1, false, "其他", kSchool, false},
};

INSTANTIATE_TEST_SUITE_P(Table, DemoEligibility, ::testing::ValuesIn(kEligibility), caseName<Eligibility>);

TEST(DemoAge, TheAgeIsTheBirthdaysOnTheDayAsked) {
  struct Case {
    const char* birthday;
    const char* day;
    std::optional<int> age;
  };
  const Case cases[] = {
      {"2000-01-20 00:00:00", "2025-01-19 23:59:59", 24},
      {"2000-01-20 00:00:00", "2025-01-20 00:00:00", 25},
      {"1995-01-01 00:00:00", "2025-06-30", 30},
      {"2004-02-29 00:00:00", "2025-02-28", 20},
      {"2004-02-29 00:00:00", "2025-03-01", 21},
      {"2004-02-29", "2028-02-29", 24},
      {"2030-01-01 00:00:00", "2025-01-01", std::nullopt},
      {"", "2025-01-01", std::nullopt},
      {"明年", "2025-01-01", std::nullopt},
      {"1990-13-01", "2025-01-01", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(demo::ageOn(c.birthday, c.day), c.age) << c.birthday << " on " << c.day;
  }
}

// 陈冉's direct invitation to 林晓 (i-3114) was refused: 林晓's 我的赴约 reads it failed and lets her delete it, and it
// stays gone, while 陈冉 keeps it refused among her own.
TEST_F(DemoMeetingRules, TheInviteesRowOfARefusedInvitationIsDeletedForHerAlone) {
  const auto listed = [](const std::string& userId, bool own) {
    const auto reply = own ? ITInvitationService::getMyInviteInfoWithUserId(userId, std::nullopt, 60, 1)
                           : ITInvitationService::getMyKeepAnAppointmentWithUserId(userId, std::nullopt, 60, 1);
    EXPECT_TRUE(reply.isSuccessed()) << reply.code;
    std::optional<std::string> status;
    for (const auto& r : reply.result.list) {
      if (r.inviteID == "i-3114") status = r.status;
    }
    return status;
  };
  const ITUser invitee = logIn(kPublisher);
  ASSERT_EQ(listed(invitee.userId, false), "failure");
  EXPECT_EQ(ITInvitationService::deleteInviteWithinviteId("i-3114").code, "SUCCESS");
  EXPECT_EQ(listed(invitee.userId, false), std::nullopt);
  const ITUser publisher = logIn("13800138003");
  EXPECT_EQ(listed(publisher.userId, true), "reject");
  logIn("13800138002");  // nobody else deletes it
  EXPECT_NE(ITInvitationService::deleteInviteWithinviteId("i-3114").code, "SUCCESS");
  logIn("13800138003");
  EXPECT_EQ(listed(publisher.userId, true), "reject");
}

// Every delete route of a meeting hides the row of the one who deletes and leaves every other side's row as it was:
// the applicant's of his finished appointment, the publisher's of her closed invitation, the invitee's of a refused
// direct invitation.
struct DeleteCase {
  const char* what;
  const char* inviteId;
  const char* deleter;
  std::vector<const char*> others;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.what; }

class DemoMeetingDelete : public DemoMeetingRules, public ::testing::WithParamInterface<DeleteCase> {
 protected:
  struct Row {
    std::string status, count, taking;
    bool operator==(const Row&) const = default;
  };
  // The invitation's row as the user reads it in his own lists (his invitations, his appointments); none when
  // neither holds it.
  std::optional<Row> rowOf(const char* phone, const std::string& inviteId) {
    const ITUser me = logIn(phone);
    for (const bool own : {true, false}) {
      const auto reply = own ? ITInvitationService::getMyInviteInfoWithUserId(me.userId, std::nullopt, 60, 1)
                             : ITInvitationService::getMyKeepAnAppointmentWithUserId(me.userId, std::nullopt, 60, 1);
      EXPECT_TRUE(reply.isSuccessed()) << reply.code;
      for (const auto& r : reply.result.list) {
        if (r.inviteID == inviteId) return Row{r.status, r.count, r.KAACount};
      }
    }
    return std::nullopt;
  }
};

TEST_P(DemoMeetingDelete, TheRowGoesForItsWriterAloneAndEveryOtherSideKeepsHis) {
  const DeleteCase& c = GetParam();
  std::vector<std::optional<Row>> before;
  for (const char* other : c.others) {
    before.push_back(rowOf(other, c.inviteId));
    ASSERT_TRUE(before.back().has_value()) << other;
  }
  ASSERT_TRUE(rowOf(c.deleter, c.inviteId).has_value());
  EXPECT_EQ(ITInvitationService::deleteInviteWithinviteId(c.inviteId).code, "SUCCESS");
  EXPECT_EQ(rowOf(c.deleter, c.inviteId), std::nullopt) << "gone from the deleter's list";
  for (size_t i = 0; i < c.others.size(); ++i) EXPECT_EQ(rowOf(c.others[i], c.inviteId), before[i]) << c.others[i];
  // The record itself is unchanged for whoever opens it: who took part and how many applied.
  logIn(c.others[0]);
  const auto details = Details::InviteDetailsWithinviteId(c.inviteId);
  ASSERT_TRUE(details.isSuccessed()) << details.code;
  EXPECT_EQ(details.result.count, before[0]->count);
  EXPECT_EQ(details.result.KAACount, before[0]->taking);
}

const DeleteCase kDeletes[] = {
    // 读书会 (i-3106), 林晓's, achieved with 周毅 and 陈冉: "2人申请", two under 已确定赴约.
    {"the applicant", "i-3106", "13800138002", {kPublisher, "13800138003"}},
    {"the publisher", "i-3106", kPublisher, {"13800138002", "13800138003"}},
    // 陈冉's direct invitation to 林晓, which 林晓 refused.
    {"the invitee", "i-3114", kPublisher, {"13800138003"}},
};

INSTANTIATE_TEST_SUITE_P(Table, DemoMeetingDelete, ::testing::ValuesIn(kDeletes), caseName<DeleteCase>);

// 林晓's 两人一起聊产品 for two: 王嘉, 周毅 and 陈冉 apply. The second acceptance takes the last seat and turns the
// third application down, as the one seat of a meeting for two does; an invitation for more than 200 takes all three.
TEST_F(DemoMeetingRules, AMeetingTakesNoMoreThanItsSeats) {
  struct Case {
    const char* inviteCount;
    size_t taken;
  };
  for (const Case c : {Case{"2", 2}, Case{"3", 3}, Case{"-1", 3}}) {
    SCOPED_TRACE(c.inviteCount);
    logIn(kPublisher);
    const auto made = ITInvitationService::publishInviteWithUserId(
        "FindProject", "两人一起聊产品", "2030-09-01 10:00:00", "2030-09-01 12:00:00", "released", "AA", "m-2001", "",
        "110100", c.inviteCount, "", "", "false", "");
    ASSERT_TRUE(made.isSuccessed()) << made.msg;
    const char* applicants[] = {"13800138004", "13800138002", "13800138003"};
    for (const char* phone : applicants) {
      logIn(phone);
      ASSERT_EQ(Evaluations::saveMessageWithinviteId(made.result, "想聊聊", "", "", std::nullopt).code, "SUCCESS");
    }
    logIn(kPublisher);
    const auto applications = Details::inviteapplyforWithinviteId(made.result, 20, 1, "").result.list;
    ASSERT_EQ(applications.size(), 3u);
    size_t accepted = 0;
    for (const auto& a : applications) {
      const auto reply = Details::invitationtoapplyforWithapplicationId(a.applyforId, "", "isAccept");
      if (accepted < c.taken) {
        EXPECT_EQ(reply.code, "SUCCESS") << a.applicant;
        ++accepted;
      } else {
        EXPECT_EQ(reply.code, "HAS_BEEN_PROCESSED") << a.applicant;
      }
    }
    EXPECT_EQ(Details::inviteapplyforWithinviteId(made.result, 20, 1, "accepted").result.list.size(), c.taken);
    EXPECT_EQ(Details::InviteDetailsWithinviteId(made.result).result.KAACount, std::to_string(c.taken));
    if (c.taken < 3) {
      const auto rest = Details::inviteapplyforWithinviteId(made.result, 20, 1, "invalid").result.list;
      ASSERT_EQ(rest.size(), 1u);
      EXPECT_EQ(rest[0].applicant, applications.back().applicant);
      // Whatever put a waiting application beside a full meeting, it is not accepted into it.
      server.world().put("applications", "id",
                         {{"id", "a-late"},
                          {"inviteId", made.result},
                          {"publisher", "u-1001"},
                          {"applicant", "u-1005"},
                          {"inviteStatus", "audit"},
                          {"comment", ""},
                          {"startTime", ""},
                          {"endTime", ""},
                          {"site", "m-2001"}});
      EXPECT_EQ(Details::invitationtoapplyforWithapplicationId("a-late", "", "isAccept").code, "INVITE_FULL");
      EXPECT_EQ(Details::InviteDetailsWithinviteId(made.result).result.KAACount, std::to_string(c.taken));
    }
  }
}

// 创业团队见面会 (i-3122, three seats): 周毅 was accepted, 林晓 accepts 王嘉 as well, and 王嘉 meets her. 周毅 then
// leaves, before or after the two evaluated each other: the meeting goes on with 王嘉 and is achieved once the two
// evaluated.
class DemoMeetingLeave : public DemoMeetingRules, public ::testing::WithParamInterface<bool> {};

TEST_P(DemoMeetingLeave, AMemberWhoLeavesHoldsNobody) {
  const bool leavesFirst = GetParam();
  const std::string meeting = "i-3122", place = "m-2004";
  const auto met = wangJiaMeetsLinXiao();
  const ITUser &linXiao = met.first, &wangJia = met.second;
  const auto leave = [&] {
    logIn("13800138002");
    EXPECT_EQ(Details::cancellationOfApplicationWithinviteId(meeting).code, "SUCCESS");
  };
  const auto evaluateEachOther = [&] {
    for (const auto& [phone, other] :
         {std::pair{kPublisher, wangJia.userId}, std::pair{"13800138004", linXiao.userId}}) {
      logIn(phone);
      EXPECT_EQ(rateVenue(meeting, place), "SUCCESS") << phone;
      EXPECT_EQ(ratePeople(meeting, other), "SUCCESS") << phone;
    }
  };
  if (leavesFirst) {
    leave();
    EXPECT_EQ(seen(meeting, logIn(kPublisher)).status, "evaluate") << "no 签到 left for her";
    EXPECT_EQ(seen(meeting, logIn("13800138004")).status, "evaluate");
    evaluateEachOther();
  } else {
    evaluateEachOther();
    EXPECT_EQ(seen(meeting, logIn(kPublisher)).status, "accepted") << "周毅 is still to meet her";
    leave();
  }
  EXPECT_EQ(seen(meeting, logIn(kPublisher)).status, "achieve");
  EXPECT_EQ(seen(meeting, logIn("13800138004")).status, "achieve");
  EXPECT_EQ(seen(meeting, logIn("13800138002")).status, "cancel");
  // A meeting held stays its member's record: he no longer withdraws from it.
  logIn("13800138004");
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId(meeting).code, "STATUS_ERROR");
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheEvaluations, DemoMeetingLeave, ::testing::Bool());

// The publisher calls off an invitation while it waits for its meeting; one held, or at which somebody already met
// her, stays the record of what happened for every side.
TEST_F(DemoMeetingRules, ThePublisherCallsOffOnlyAMeetingNotYetHeld) {
  const auto statesOf = [&](const std::string& inviteId) {
    std::vector<std::string> states;
    for (const auto& a : Details::inviteapplyforWithinviteId(inviteId, 20, 1, "").result.list) {
      states.push_back(a.applicant + ":" + a.inviteStatus);
    }
    std::sort(states.begin(), states.end());
    return states;
  };
  logIn(kPublisher);
  // 读书会 (i-3106), achieved with 周毅 and 陈冉.
  const auto held = statesOf("i-3106");
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId("i-3106").code, "STATUS_ERROR");
  EXPECT_EQ(statesOf("i-3106"), held);
  EXPECT_EQ(seen("i-3106", logIn("13800138002")).status, "achieve");

  // 创业团队见面会 (i-3122): once 王嘉 met her, 周毅's seat waits on a meeting already under way.
  wangJiaMeetsLinXiao();
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId("i-3122").code, "STATUS_ERROR");

  // A new one with a waiting application is called off, and the application with it.
  const auto made = ITInvitationService::publishInviteWithUserId("FindProject", "一起聊产品", "2030-09-01 10:00:00",
                                                                 "2030-09-01 12:00:00", "released", "AA", "m-2001", "",
                                                                 "110100", "2", "", "", "false", "");
  ASSERT_TRUE(made.isSuccessed()) << made.msg;
  logIn("13800138003");
  ASSERT_EQ(Evaluations::saveMessageWithinviteId(made.result, "想聊聊", "", "", std::nullopt).code, "SUCCESS");
  logIn(kPublisher);
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId(made.result).code, "SUCCESS");
  const auto after = Details::inviteapplyforWithinviteId(made.result, 20, 1, "").result.list;
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].inviteStatus, "cancel");
}

// 周毅 asked 林晓 to let him off 一起看展 (i-3104, msg-4007), and then the two met there (her place is seeded). Her
// late yes holds the rule of his own withdrawal: it is refused, the request waits no more, and the meeting goes on to
// its evaluations and ends.
TEST_F(DemoMeetingRules, AnOldRequestToCancelDoesNotRewriteAMeetingHeld) {
  const ITUser linXiao = logIn(kPublisher);
  const ITUser zhouYi = logIn("13800138002");
  signIn("i-3104", "m-2001", linXiao.userId);
  logIn(kPublisher);
  EXPECT_EQ(Sign::inviteUserSignWithInviteId("i-3104", zhouYi.userId).code, "SUCCESS");
  ASSERT_EQ(seen("i-3104", linXiao).status, "evaluate");

  const auto request = [&] { return server.world().find("messages", "id", "msg-4007"); };
  EXPECT_EQ(demo::messageStatus(server.world(), request()), "invalid") << "outlived, it offers 接受 no more";
  const auto late = ITMessageInfoService::acceptCancelApplicationWithMessageId("msg-4007", messages::kAccept);
  EXPECT_EQ(late.code, "STATUS_ERROR");
  EXPECT_EQ(late.msg, "当前状态不能取消申请");
  EXPECT_EQ(ITMessageInfoService::acceptCancelApplicationWithMessageId("msg-4007", messages::kAccept).code,
            "HAS_BEEN_PROCESSED")
      << "the request is handled";
  EXPECT_EQ(demo::messageStatus(server.world(), request()), "invalid") << "nobody refused it";
  EXPECT_EQ(Details::inviteapplyforWithinviteId("i-3104", 20, 1, "evaluate").result.list.size(), 1u);
  for (const auto& [phone, other] : {std::pair{kPublisher, zhouYi.userId}, std::pair{"13800138002", linXiao.userId}}) {
    const ITUser me = logIn(phone);
    ASSERT_EQ(seen("i-3104", me).status, "evaluate") << phone;
    EXPECT_TRUE(seen("i-3104", me).isEvaluate) << phone;
    EXPECT_EQ(rateVenue("i-3104", "m-2001"), "SUCCESS") << phone;
    EXPECT_EQ(ratePeople("i-3104", other), "SUCCESS") << phone;
  }
  EXPECT_EQ(seen("i-3104", logIn(kPublisher)).status, "achieve");
  EXPECT_EQ(seen("i-3104", logIn("13800138002")).status, "achieve");
}

// 创业团队见面会 (i-3122): 王嘉 met 林晓, and 周毅, who never came, asked her to let him off. Her yes withdraws him as
// his own withdrawal does, and the meeting goes on with 王嘉 alone.
TEST_F(DemoMeetingRules, AYesToARequestToCancelMovesTheMeetingOnWithThoseWhoRemain) {
  const ITUser linXiao = wangJiaMeetsLinXiao().first;
  ASSERT_EQ(seen("i-3122", linXiao).status, "accepted") << "周毅 is still to meet her";
  demo::sendMessage(server.world(), {{"type", "Cancel"},
                                     {"fromId", "u-1002"},
                                     {"toId", linXiao.userId},
                                     {"content", "周毅申请取消「创业团队见面会」的约会"},
                                     {"inviteId", "i-3122"},
                                     {"invitePublisher", linXiao.userId},
                                     {"appointmentId", "a-24"}});
  std::string request;
  for (const auto& m : server.world().records("messages")) {
    if (m.value("type", "") == "Cancel" && m.value("appointmentId", "") == "a-24") request = m.value("id", "");
  }
  ASSERT_FALSE(request.empty());
  EXPECT_EQ(ITMessageInfoService::acceptCancelApplicationWithMessageId(request, messages::kAccept).code, "SUCCESS");
  EXPECT_EQ(seen("i-3122", linXiao).status, "evaluate");
  EXPECT_EQ(seen("i-3122", logIn("13800138002")).status, "cancel");
  EXPECT_EQ(seen("i-3122", logIn("13800138004")).status, "evaluate");
}

// 林晓's meeting for two: she accepts 王嘉 and 周毅, and whoever comes signs in. Once its end has passed, one who
// signed in nowhere missed it (counted on his profile) and the meeting goes on with those who met; one who came reads
// that the other side missed it, or that it expired when the two did not finish signing in with each other.
struct NoShow {
  const char* what;
  int linXiao, wangJia, zhouYi;  // 0 never came, 1 signed in at the place only, 2 met (her with 王嘉)
  const char* linXiaoReads;
  const char* wangJiaReads;
  const char* zhouYiReads;
  int linXiaoMissed, wangJiaMissed, zhouYiMissed;
};

void PrintTo(const NoShow& c, std::ostream* out) { *out << c.what; }

class DemoNoShow : public DemoMeetingRules, public ::testing::WithParamInterface<NoShow> {
 protected:
  int missed(const std::string& userId) {
    const auto reply = ITUserService::getUserHomepageWithUserId(userId, std::nullopt);
    EXPECT_TRUE(reply.isSuccessed()) << reply.code;
    return std::stoi(reply.result.user.failsCount.empty() ? "0" : reply.result.user.failsCount);
  }
};

TEST_P(DemoNoShow, AMemberWhoNeverComesDoesNotHoldTheMeeting) {
  const NoShow& c = GetParam();
  const std::string place = "m-2001";
  const ITUser linXiao = logIn(kPublisher);
  const auto made = ITInvitationService::publishInviteWithUserId("FindProject", "两人看展", "2030-09-01 10:00:00",
                                                                 "2030-09-01 12:00:00", "released", "AA", place, "",
                                                                 "110100", "2", "", "", "false", "");
  ASSERT_TRUE(made.isSuccessed()) << made.msg;
  const std::string meeting = made.result;
  for (const char* phone : {"13800138004", "13800138002"}) {
    logIn(phone);
    ASSERT_EQ(Evaluations::saveMessageWithinviteId(meeting, "想去", "", "", std::nullopt).code, "SUCCESS");
  }
  logIn(kPublisher);
  for (const auto& a : Details::inviteapplyforWithinviteId(meeting, 20, 1, "audit").result.list) {
    ASSERT_EQ(Details::invitationtoapplyforWithapplicationId(a.applyforId, "", "isAccept").code, "SUCCESS");
  }
  const std::string people[] = {linXiao.userId, "u-1004", "u-1002"};
  int before[3];
  for (int i = 0; i < 3; ++i) before[i] = missed(people[i]);

  const ITUser wangJia = logIn("13800138004");
  if (c.wangJia >= 1) {
    EXPECT_EQ(Sign::inviteSellerSignWithInviteId(meeting, place).code, "SUCCESS");
  }
  if (c.wangJia == 2) {
    EXPECT_EQ(Sign::inviteUserSignWithInviteId(meeting, linXiao.userId).code, "SUCCESS");
  }
  logIn("13800138002");
  if (c.zhouYi >= 1) {
    EXPECT_EQ(Sign::inviteSellerSignWithInviteId(meeting, place).code, "SUCCESS");
  }
  logIn(kPublisher);
  if (c.linXiao >= 1) {
    EXPECT_EQ(Sign::inviteSellerSignWithInviteId(meeting, place).code, "SUCCESS");
  }
  if (c.linXiao == 2) {
    EXPECT_EQ(Sign::inviteUserSignWithInviteId(meeting, wangJia.userId).code, "SUCCESS");
  }
  EXPECT_EQ(seen(meeting, linXiao).status, "accepted") << "under way until its end";

  testing_support::holdTimes(server, meeting, -3 * 3600, 2 * 3600);
  EXPECT_EQ(seen(meeting, logIn("13800138004")).status, c.wangJiaReads);
  EXPECT_EQ(seen(meeting, logIn("13800138002")).status, c.zhouYiReads);
  EXPECT_EQ(seen(meeting, logIn(kPublisher)).status, c.linXiaoReads);
  EXPECT_EQ(Sign::inviteSellerSignWithInviteId(meeting, place).code, "STATUS_ERROR") << "nobody signs in any more";
  const int missedNow[] = {c.linXiaoMissed, c.wangJiaMissed, c.zhouYiMissed};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(missed(people[i]), before[i] + missedNow[i]) << people[i];

  if (c.linXiao != 2) return;
  // Her sign-in page waits for nobody; she and 王嘉 evaluate each other, and the meeting ends.
  logIn(kPublisher);
  EXPECT_EQ(partsDone(meeting), (std::vector<std::string>{"SELLER", "USER"}));
  EXPECT_TRUE(Sign::getInviteSignWithInviteId(meeting).result.waiting.empty());
  EXPECT_EQ(listedToRate(meeting), std::vector<std::string>{wangJia.userId});
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId(meeting).code, "STATUS_ERROR");
  for (const auto& [phone, other] : {std::pair{kPublisher, wangJia.userId}, std::pair{"13800138004", linXiao.userId}}) {
    logIn(phone);
    EXPECT_EQ(rateVenue(meeting, place), "SUCCESS") << phone;
    EXPECT_EQ(ratePeople(meeting, other), "SUCCESS") << phone;
  }
  EXPECT_EQ(seen(meeting, logIn(kPublisher)).status, "achieve");
  EXPECT_EQ(seen(meeting, logIn("13800138004")).status, "achieve");
  EXPECT_EQ(seen(meeting, logIn("13800138002")).status, "fails");
}

const NoShow kNoShows[] = {
    {"one of two never comes", 2, 2, 0, "evaluate", "evaluate", "fails", 0, 0, 1},
    {"nobody comes", 0, 0, 0, "fails", "fails", "fails", 1, 1, 1},
    {"the publisher never comes", 0, 1, 0, "fails", "youFails", "fails", 1, 0, 1},
    {"neither applicant comes", 1, 0, 0, "youFails", "fails", "fails", 0, 1, 1},
    {"both came and did not finish signing in", 1, 1, 1, "overdue", "overdue", "overdue", 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, DemoNoShow, ::testing::ValuesIn(kNoShows), caseName<NoShow>);

// 林晓's meeting for three takes 王嘉 (or, `acceptFirst` false, nobody) and leaves 陈冉's application waiting. Once
// the meeting is over nobody joins it: the waiting application reads 失效 and its row in her 消息 no longer offers
// an acceptance.
class DemoMeetingOver : public DemoMeetingRules, public ::testing::WithParamInterface<bool> {};

TEST_P(DemoMeetingOver, AWaitingApplicationEndsWithTheMeeting) {
  logIn(kPublisher);
  const auto made = ITInvitationService::publishInviteWithUserId("FindProject", "三人看展", "2030-09-01 10:00:00",
                                                                 "2030-09-01 12:00:00", "released", "AA", "m-2001", "",
                                                                 "110100", "3", "", "", "false", "");
  ASSERT_TRUE(made.isSuccessed()) << made.msg;
  for (const char* phone : {"13800138004", "13800138003"}) {
    logIn(phone);
    ASSERT_EQ(Evaluations::saveMessageWithinviteId(made.result, "想去", "", "", std::nullopt).code, "SUCCESS");
  }
  logIn(kPublisher);
  const auto waiting = Details::inviteapplyforWithinviteId(made.result, 20, 1, "audit").result.list;
  ASSERT_EQ(waiting.size(), 2u);
  if (GetParam()) {
    ASSERT_EQ(Details::invitationtoapplyforWithapplicationId(waiting[0].applyforId, "", "isAccept").code, "SUCCESS");
  }
  const std::string left = waiting[1].applyforId;

  testing_support::holdTimes(server, made.result, -3 * 3600, 2 * 3600);
  const auto after = Details::inviteapplyforWithinviteId(made.result, 20, 1, "").result.list;
  const auto it = std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.applyforId == left; });
  ASSERT_NE(it, after.end());
  EXPECT_EQ(it->inviteStatus, "invalid");
  bool listed = false;
  for (const auto& m : server.world().records("messages")) {
    if (m.value("appointmentId", "") != left || m.value("type", "") != "RequestAppointment") continue;
    listed = true;
    EXPECT_EQ(demo::messageStatus(server.world(), m), "invalid");
  }
  EXPECT_TRUE(listed) << "her 消息 holds the application";
  EXPECT_EQ(Details::invitationtoapplyforWithapplicationId(left, "", "isAccept").code, "HAS_BEEN_PROCESSED");
  // Over for its publisher too: open, it no longer reads as waiting for applicants; taken, its member never came.
  EXPECT_EQ(Details::InviteDetailsWithinviteId(made.result).result.status, GetParam() ? "fails" : "overdue");
  EXPECT_EQ(seen(made.result, logIn("13800138003")).status, "invalid");
}

INSTANTIATE_TEST_SUITE_P(AcceptedOrOpen, DemoMeetingOver, ::testing::Bool());

// A meeting that ended any way keeps how it ended: its publisher no longer calls it off, even one whose other side
// missed it and left no application behind (the seed's 路演彩排).
TEST_F(DemoMeetingRules, AMeetingTheOtherSideMissedIsNotCalledOffAfterwards) {
  const std::string missed = "i-3108";
  ASSERT_EQ(server.world().find("invites", "id", missed).value("status", ""), "youFails");
  logIn("13800138004");
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId(missed).code, "STATUS_ERROR");
  EXPECT_EQ(server.world().find("invites", "id", missed).value("status", ""), "youFails");
}

// An open invitation nobody applied to ends with its time too.
TEST_F(DemoMeetingRules, AnOpenInvitationPastItsEndIsOver) {
  const ITUser linXiao = logIn(kPublisher);
  const auto made = ITInvitationService::publishInviteWithUserId("FindProject", "无人问津", "2030-09-01 10:00:00",
                                                                 "2030-09-01 12:00:00", "released", "AA", "m-2001", "",
                                                                 "110100", "1", "", "", "false", "");
  ASSERT_TRUE(made.isSuccessed()) << made.msg;
  EXPECT_EQ(seen(made.result, linXiao).status, "released");
  testing_support::holdTimes(server, made.result, -3 * 3600, 2 * 3600);
  EXPECT_EQ(seen(made.result, linXiao).status, "overdue");
}

// An offer that can no longer be taken settles as a meeting past its end does: an application that proposed the time
// of an invitation that left it open, once that start passed; a direct invitation (邀约TA), once its start passed;
// an application still waiting once the members of a meeting for several met. Each reads 失效 on both sides: the
// publisher's applications page and 消息, and the other side's own reading; nobody accepts it.
struct Lapse {
  const char* what;
  const char* publisherPhone;
  const char* otherPhone;
  const char* publisherReads;
};

void PrintTo(const Lapse& c, std::ostream* out) { *out << c.what; }

class DemoOfferLapses : public DemoMeetingRules, public ::testing::WithParamInterface<Lapse> {
 protected:
  // Sets the offer up and lets its moment pass: answers the invitation and the application ("" for a direct one).
  std::pair<std::string, std::string> lapse(const std::string& what) {
    if (what == "direct") {
      testing_support::holdTimes(server, "i-3103", -600, 3600);
      return {"i-3103", ""};
    }
    if (what == "met") {
      // 周毅 (a-24) meets 林晓 while 王嘉's application (a-25) waits on the third seat.
      const ITUser linXiao = logIn(kPublisher);
      const ITUser zhouYi = logIn("13800138002");
      signIn("i-3122", "m-2004", linXiao.userId);
      logIn(kPublisher);
      signIn("i-3122", "m-2004", zhouYi.userId);
      return {"i-3122", "a-25"};
    }
    logIn(kPublisher);
    const auto made = ITInvitationService::publishInviteWithUserId("MakeFriends", "时间你定", "", "", "released", "AA",
                                                                   "m-2001", "", "110100", "1", "", "", "false", "");
    EXPECT_TRUE(made.isSuccessed()) << made.msg;
    logIn("13800138002");
    EXPECT_EQ(Evaluations::saveMessageWithinviteId(made.result, "周六见", "2030-07-05 08:00:00", "2030-07-05 12:00:00",
                                                   std::nullopt)
                  .code,
              "SUCCESS");
    std::string applicationId;
    for (auto a : server.world().records("applications")) {
      if (a.value("inviteId", "") != made.result) continue;
      applicationId = a.value("id", "");
      a["startTime"] = demo::nowPlus(-600);
      a["endTime"] = demo::nowPlus(3600);
      server.world().put("applications", "id", a);
    }
    return {made.result, applicationId};
  }
  std::vector<nlohmann::json> messagesAbout(const std::string& inviteId, const std::string& applicationId) {
    std::vector<nlohmann::json> out;
    for (const auto& m : server.world().records("messages")) {
      const bool about = applicationId.empty()
                             ? m.value("type", "") == "Invitation" && m.value("inviteId", "") == inviteId
                             : m.value("appointmentId", "") == applicationId;
      if (about) out.push_back(m);
    }
    return out;
  }
};

TEST_P(DemoOfferLapses, AnOfferWhoseMomentPassedReadsLapsedOnBothSides) {
  const Lapse& c = GetParam();
  const auto [inviteId, applicationId] = lapse(c.what);
  ASSERT_FALSE(inviteId.empty());

  const ITUser publisher = logIn(c.publisherPhone);
  EXPECT_EQ(seen(inviteId, publisher).status, c.publisherReads);
  if (!applicationId.empty()) {
    bool listed = false;
    for (const auto& a : Details::inviteapplyforWithinviteId(inviteId, 20, 1, "").result.list) {
      if (a.applyforId != applicationId) continue;
      listed = true;
      EXPECT_EQ(a.inviteStatus, "invalid") << "its row reads 失效";
    }
    EXPECT_TRUE(listed);
    const auto late = Details::invitationtoapplyforWithapplicationId(applicationId, "", "isAccept");
    EXPECT_EQ(late.code, "HAS_BEEN_PROCESSED");
    EXPECT_EQ(late.msg, "申请已失效");
  }
  const auto messages = messagesAbout(inviteId, applicationId);
  for (const auto& m : messages) {
    EXPECT_EQ(demo::messageStatus(server.world(), m), "invalid") << m.value("id", "");
    EXPECT_EQ(m.value("isRead", ""), "1") << "settled, it is no news";
  }

  const ITUser other = logIn(c.otherPhone);
  EXPECT_EQ(seen(inviteId, other).status, "invalid");
  EXPECT_FALSE(seen(inviteId, other).isOK);
  if (applicationId.empty()) {
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(ITMessageInfoService::acceptInvitationWithMessageId(messages.front().value("id", ""), messages::kAccept,
                                                                  "", "", "")
                  .code,
              "HAS_BEEN_PROCESSED");
  }
}

const Lapse kLapses[] = {
    {"proposal", kPublisher, "13800138002", "released"},
    {"direct", "13800138004", kPublisher, "invalid"},
    {"met", kPublisher, "13800138004", "evaluate"},
};

INSTANTIATE_TEST_SUITE_P(Table, DemoOfferLapses, ::testing::ValuesIn(kLapses), caseName<Lapse>);

// 林晓's 三缺一桌游 takes 周毅 first. While a seat is left before its start, 王嘉 and 陈冉 read it open and apply, and
// she decides their applications as the first; once full, or once started, it takes no more.
TEST_F(DemoMeetingRules, SeatsLeftTakeApplicationsBeforeTheStart) {
  struct Case {
    const char* inviteCount;
    bool started;
    bool thirdMayApply;
  };
  for (const Case c : {Case{"3", false, true}, Case{"2", false, false}, Case{"3", true, false}}) {
    SCOPED_TRACE(std::string(c.inviteCount) + (c.started ? " started" : ""));
    logIn(kPublisher);
    const auto made = ITInvitationService::publishInviteWithUserId("MakeFriends", "三缺一桌游", "2030-09-01 19:00:00",
                                                                   "2030-09-01 22:00:00", "released", "AA", "m-2001",
                                                                   "", "110100", c.inviteCount, "", "", "false", "");
    ASSERT_TRUE(made.isSuccessed()) << made.msg;
    const std::string id = made.result;
    const auto listedOpen = [&](const ITUser& me) {
      const auto rows = Details::keepanappointmentListWithLatitude("", "", "三缺一", "", "", 20, 1, "110100",
                                                                   "getNewestPublish", me.userId, "", "", "", "");
      return std::any_of(rows.result.list.begin(), rows.result.list.end(),
                         [&](const auto& r) { return r.detailsResultid == id && r.isOK == "true"; });
    };
    const auto apply = [&](const char* phone) {
      const ITUser me = logIn(phone);
      const auto record = seen(id, me);
      const bool open = record.isOK && record.status == "released" && listedOpen(me);
      const std::string code = Evaluations::saveMessageWithinviteId(id, "算我一个", "", "", std::nullopt).code;
      EXPECT_EQ(open, code == "SUCCESS") << phone << " reads it as the server takes it";
      return code;
    };
    const auto accept = [&](const std::string& applicant) {
      logIn(kPublisher);
      for (const auto& a : Details::inviteapplyforWithinviteId(id, 20, 1, "audit").result.list) {
        if (a.applicant == applicant)
          return Details::invitationtoapplyforWithapplicationId(a.applyforId, "", "isAccept").code;
      }
      return std::string("none waiting");
    };
    ASSERT_EQ(apply("13800138002"), "SUCCESS");
    ASSERT_EQ(accept("u-1002"), "SUCCESS");
    if (c.started) testing_support::holdTimes(server, id, -600, 3 * 3600);
    const std::string second = apply("13800138004");
    EXPECT_EQ(second, c.started ? "STATUS_ERROR" : "SUCCESS");
    if (second == "SUCCESS") {
      EXPECT_EQ(accept("u-1004"), "SUCCESS");
    }
    EXPECT_EQ(apply("13800138003"), c.thirdMayApply ? "SUCCESS" : "STATUS_ERROR");
    if (c.thirdMayApply) {
      EXPECT_EQ(accept("u-1003"), "SUCCESS");
    }
    logIn(kPublisher);
    EXPECT_EQ(Details::InviteDetailsWithinviteId(id).result.status, "accepted");
  }
}

}  // namespace
}  // namespace meeting_rules_test
