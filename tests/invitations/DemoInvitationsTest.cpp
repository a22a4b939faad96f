// The demo server's invitations, meeting places, appointments and evaluations, walked through the client's own
// services as the pages will call them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DemoInvitations.h"
#include "DemoRequirements.h"
#include "DemoWire.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITServiceCall.h"
#include "core/ITTimeUtil.h"
#include "home/ITHomeSearchService.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITNearbyService.h"
#include "messages/ITMessageInfoService.h"
#include "platform/foundation/Strings.h"
#include "support/DemoServerTest.h"

namespace {

using Details = ITkeepanappointmentDetailsService;
using Invitations = ITInvitationService;
using Messages = ITInviteMessageService;
using Nearby = ITNearbyService;

class DemoInvitationsTest : public testing_support::DemoServerTest {
 protected:
  template <class List>
  static bool has(const List& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.inviteID == id; });
  }
  // 林晓's invitation of 周毅 through his profile (约TA).
  static std::string inviteZhouYi() {
    auto made =
        Invitations::directInviteWithUserId("FindFund", "私下聊聊融资", "2030-08-01 10:00:00", "2030-08-01 12:00:00",
                                            "special", "AA", "m-2001", "", "u-1002", "special", "");
    EXPECT_TRUE(made.isSuccessed()) << made.msg;
    return made.result;
  }
};

TEST_F(DemoInvitationsTest, MerchantsComeWithProductsImagesAndDistancesByCity) {
  logIn("13800138001");
  auto beijing = Invitations::getSellerListWithLatitude("39.9087", "116.4600", 20, 1, "", "110100");
  ASSERT_TRUE(beijing.isSuccessed()) << beijing.msg;
  ASSERT_EQ(beijing.result.list.size(), 2u);
  EXPECT_EQ(beijing.result.pageModel.totalSize, 2);
  EXPECT_EQ(beijing.result.list[0].distance, "0");
  EXPECT_FALSE(beijing.result.list[0].logoImages.empty());
  auto tea = Invitations::getSellerListWithLatitude("", "", 20, 1, "茶社", "");
  ASSERT_EQ(tea.result.list.size(), 1u);
  EXPECT_EQ(tea.result.list[0].sellerId, "m-2004");

  auto details = Details::merchantDetailsWithsellerId("m-2001");
  ASSERT_TRUE(details.isSuccessed());
  ASSERT_EQ(details.result.produces.size(), 2u);
  EXPECT_EQ(details.result.produces[0].productID, "p-1");
  EXPECT_EQ(details.result.produces[0].presentPrice, "38");
  EXPECT_EQ(Details::getConferenceRoomWithsellerId("m-2003").result.sellerName, "海岸会议中心");
  EXPECT_EQ(Details::merchantDetailsWithsellerId("m-0").code, "SELLER_NOT_EXIST");
}

// A merchant reads one score wherever it shows: in the place picker ("sellerScore") and on its own page ("score"),
// the mean of its venue evaluations, with their count.
TEST_F(DemoInvitationsTest, AMerchantHasOneScoreInThePickerAndOnItsPage) {
  logIn("13800138001");
  auto all = Invitations::getSellerListWithLatitude("", "", 20, 1, "", "");
  ASSERT_TRUE(all.isSuccessed()) << all.msg;
  ASSERT_GE(all.result.list.size(), 4u);
  for (const auto& listed : all.result.list) {
    SCOPED_TRACE(listed.sellerId);
    auto page = Details::merchantDetailsWithsellerId(listed.sellerId);
    ASSERT_TRUE(page.isSuccessed());
    EXPECT_EQ(page.result.score, listed.sellerScore);
    EXPECT_EQ(page.result.sellerScore, listed.sellerScore);
  }
  // The conference centre's five evaluations average 84; the coffee house has one of 86.67.
  auto centre = Details::merchantDetailsWithsellerId("m-2003").result;
  EXPECT_EQ(centre.score, "84");
  EXPECT_EQ(centre.commentCount, "5");
  EXPECT_EQ(Details::merchantDetailsWithsellerId("m-2001").result.score, "86.67");
}

TEST_F(DemoInvitationsTest, AnApplicationIsMadeAcceptedOnceAndSeenFromBothSides) {
  logIn("13800138003");
  auto list =
      Details::keepanappointmentListWithLatitude("39.9087", "116.4600", std::nullopt, std::nullopt, std::nullopt, 20, 1,
                                                 "110100", "getNearestPublish", "u-1003", "", "", "", "");
  ASSERT_TRUE(list.isSuccessed()) << list.msg;
  ASSERT_GE(list.result.list.size(), 2u);
  EXPECT_EQ(list.result.list[0].detailsResultid, "i-3101");  // nearest first
  auto seen = Details::keepanappointmentDetailsWithinviteId("i-3102", "u-1003");
  ASSERT_TRUE(seen.isSuccessed());
  EXPECT_TRUE(seen.result.isOK);
  EXPECT_EQ(seen.result.detailsResultid, "i-3102");
  EXPECT_EQ(seen.result.requirements.at(0).requirementName, "女");
  // Its publisher holds no certified real name, and she neither: 林晓, who does, applies.
  EXPECT_FALSE(seen.result.isRealName);
  EXPECT_EQ(Messages::saveMessageWithinviteId("i-3102", "我来了", "", "", std::nullopt).code, "REALNAME_REQUIRED");

  logIn("13800138001");
  EXPECT_EQ(Messages::saveMessageWithinviteId("i-3102", " 我来了\n谢谢 ", "", "", std::nullopt).code, "SUCCESS");
  EXPECT_EQ(Messages::saveMessageWithinviteId("i-3102", "再来", "", "", std::nullopt).code, "HAS_APPLIED");
  auto mine = Invitations::getMyKeepAnAppointmentWithUserId("u-1001", std::nullopt, 20, 1);
  ASSERT_TRUE(has(mine.result.list, "i-3102"));
  auto row = *std::find_if(mine.result.list.begin(), mine.result.list.end(),
                           [](const auto& r) { return r.inviteID == "i-3102"; });
  EXPECT_EQ(row.status, "audit");

  logIn("13800138002");
  auto apps = Details::inviteapplyforWithinviteId("i-3102", 20, 1, "");
  ASSERT_EQ(apps.result.list.size(), 1u);
  const auto& application = apps.result.list[0];
  EXPECT_EQ(application.comment, "我来了\n谢谢");
  EXPECT_EQ(application.applicantUser.userName, "林晓");
  EXPECT_EQ(application.KAASite.sellerId, "m-2004");
  EXPECT_EQ(Details::invitationtoapplyforWithapplicationId(application.applyforId, std::nullopt,
                                                           Details::kAcceptFromApplications)
                .code,
            "SUCCESS");
  EXPECT_EQ(Details::invitationtoapplyforWithapplicationId(application.applyforId, "", "true").code,
            "HAS_BEEN_PROCESSED");
  EXPECT_EQ(Details::InviteDetailsWithinviteId("i-3102").result.status, "accepted");
  auto accepted = Details::inviteapplyforWithinviteId("i-3102", 6, 1, "accepted;evaluate;achieve");
  EXPECT_EQ(accepted.result.list.size(), 1u);
}

TEST_F(DemoInvitationsTest, BothSidesSignInThenEvaluateAndTheMeetingIsAchieved) {
  logIn("13800138001");
  EXPECT_EQ(Nearby::inviteUserSignWithInviteId("i-3104", "u-1003").code, "SIGN_CODE_ERROR");
  EXPECT_EQ(Nearby::inviteUserSignWithInviteId("i-3104", "u-1002").code, "SUCCESS");
  EXPECT_EQ(Nearby::getInviteSignWithInviteId("i-3104").result.list.size(), 2u);

  logIn("13800138002");
  EXPECT_TRUE(Nearby::getInviteSignWithInviteId("i-3104").result.list.empty());
  EXPECT_EQ(Nearby::inviteSellerSignWithInviteId("i-3104", "m-9999").code, "SIGN_CODE_ERROR");
  EXPECT_EQ(Nearby::inviteSellerSignWithInviteId("i-3104", "m-2001").code, "SUCCESS");
  EXPECT_EQ(Nearby::inviteUserSignWithInviteId("i-3104", "u-1001").code, "SUCCESS");
  auto signs = Nearby::getInviteSignWithInviteId("i-3104");
  ASSERT_EQ(signs.result.list.size(), 2u);
  auto details = Details::keepanappointmentDetailsWithinviteId("i-3104", "u-1002");
  EXPECT_EQ(details.result.status, "evaluate");
  EXPECT_TRUE(details.result.isEvaluate);

  auto open = Messages::getjudgeIsEvaluateWithinviteId("i-3104", "u-1002");
  EXPECT_TRUE(open.result.isEvaluateUser);
  EXPECT_TRUE(open.result.isEvaluateSeller);
  EXPECT_EQ(
      Messages::saveCommentSiteWithinviteId("i-3104", "", "安静", "80", "100", "60", "80.00", "m-2001", "false").code,
      "SUCCESS");
  open = Messages::getjudgeIsEvaluateWithinviteId("i-3104", "u-1002");
  EXPECT_TRUE(open.result.isEvaluateUser);
  EXPECT_FALSE(open.result.isEvaluateSeller);
  EXPECT_EQ(Messages::saveCommentUserWithinviteId("i-3104", "", "", "100", "100", "80", "93.33", "true", "u-1001").code,
            "SUCCESS");

  logIn("13800138001");
  auto participants = Messages::getKeepAnAppointmentWithinviteId("i-3104", std::nullopt, 20, 1);
  ASSERT_EQ(participants.result.list.size(), 1u);
  EXPECT_TRUE(participants.result.list[0].isEvaluate);
  Messages::saveCommentSiteWithinviteId("i-3104", "", "", "100", "100", "100", "100.00", "m-2001", "false");
  Messages::saveCommentUserWithinviteId("i-3104", "", "好", "100", "100", "100", "100.00", "false", "u-1002");
  EXPECT_EQ(Details::InviteDetailsWithinviteId("i-3104").result.status, "achieve");
  // 周毅's evaluation was anonymous: it reaches 林晓 without its writer; his earlier one names him.
  auto received = Messages::CommentWithparentId("u-1001", "USER", 20, 1, "desc");
  ASSERT_GE(received.result.list.size(), 2u);
  EXPECT_EQ(received.result.list[0].score, "93.33");
  EXPECT_EQ(received.result.list[0].fromUser.userName, "");
  EXPECT_EQ(received.result.list[0].fromUser.portrait, "");
  EXPECT_EQ(received.result.list[0].fromId, "");
  EXPECT_EQ(received.result.list[1].fromUser.userName, "周毅");
  logIn("13800138002");
  EXPECT_EQ(Messages::CommentWithparentId("u-1001", "USER", 20, 1, "desc").result.list[0].fromUser.userName, "周毅");
}

// An evaluation names the other side of a meeting that was held, or the place it was held at, once per writer and
// rated one; a refused one changes no score. 林晓 published 周末咖啡聊产品 (i-3101), which nobody took, and met
// 周毅 at 周五晚饭 (i-3105, at m-2002).
TEST_F(DemoInvitationsTest, OnlyTheOtherSideOfAHeldMeetingIsEvaluatedOnce) {
  logIn("13800138001");
  const auto scores = [] {
    return std::vector<std::string>{
        Details::merchantDetailsWithsellerId("m-2003").result.score,
        Details::merchantDetailsWithsellerId("m-2002").result.score,
        std::to_string(Messages::CommentWithparentId("u-1003", "USER", 99, 1, "").result.list.size()),
        std::to_string(Messages::CommentWithparentId("u-1004", "USER", 99, 1, "").result.list.size())};
  };
  const auto untouched = scores();
  EXPECT_EQ(Messages::getjudgeIsEvaluateWithinviteId("i-3101", "u-1001").code, "COMMENT_TIME_ERROR");
  struct Case {
    const char* inviteId;
    const char* type;  // "USER" or "SITE"
    const char* rated;
    const char* code;
  };
  const Case refused[] = {
      {"i-3101", "USER", "u-1003", "COMMENT_TIME_ERROR"},  // nobody took it: there was no meeting
      {"i-3101", "USER", "u-1004", "COMMENT_TIME_ERROR"},   {"i-3101", "SITE", "m-2003", "COMMENT_TIME_ERROR"},
      {"i-3105", "USER", "u-1003", "NO_PERMISSION"},  // not the other side
      {"i-3105", "USER", "u-1002;u-1003", "NO_PERMISSION"}, {"i-3105", "USER", "u-1001", "NO_PERMISSION"},  // herself
      {"i-3105", "SITE", "m-2003", "NO_PERMISSION"},  // not where they met
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.inviteId) + " " + c.rated);
    const bool person = std::string(c.type) == "USER";
    auto reply =
        person ? Messages::saveCommentUserWithinviteId(c.inviteId, "", "", "0", "0", "0", "0.00", "false", c.rated)
               : Messages::saveCommentSiteWithinviteId(c.inviteId, "", "", "0", "0", "0", "0.00", c.rated, "false");
    EXPECT_EQ(reply.code, c.code);
  }
  EXPECT_EQ(scores(), untouched);

  auto open = Messages::getjudgeIsEvaluateWithinviteId("i-3105", "u-1001").result;
  EXPECT_TRUE(open.isEvaluateUser && open.isEvaluateSeller);
  const auto received = [] { return Messages::CommentWithparentId("u-1002", "USER", 99, 1, "").result.list.size(); };
  const auto before = received();
  const auto rateZhouYi = [] {
    return Messages::saveCommentUserWithinviteId("i-3105", "", "", "80", "80", "80", "80.00", "false", "u-1002").code;
  };
  const auto rateVenue = [] {
    return Messages::saveCommentSiteWithinviteId("i-3105", "", "", "0", "0", "0", "0.00", "m-2002", "false").code;
  };
  EXPECT_EQ(rateZhouYi(), "SUCCESS");
  EXPECT_EQ(rateZhouYi(), "HAS_EVALUATED");
  EXPECT_EQ(rateVenue(), "SUCCESS");
  EXPECT_EQ(rateVenue(), "HAS_EVALUATED");
  open = Messages::getjudgeIsEvaluateWithinviteId("i-3105", "u-1001").result;
  EXPECT_FALSE(open.isEvaluateUser || open.isEvaluateSeller);
  EXPECT_EQ(received(), before + 1);

  // The publisher of a meeting of several rates each who met her once, several at a time or one by one.
  EXPECT_EQ(
      Messages::saveCommentUserWithinviteId("i-3106", "", "", "80", "80", "80", "80.00", "false", "u-1002;u-1003").code,
      "SUCCESS");
  EXPECT_EQ(Messages::saveCommentUserWithinviteId("i-3106", "", "", "0", "0", "0", "0.00", "false", "u-1003").code,
            "HAS_EVALUATED");
  EXPECT_FALSE(Messages::getjudgeIsEvaluateWithinviteId("i-3106", "u-1001").result.isEvaluateUser);
  // The check answers the caller's own evaluations whoever the request names: 陈冉 learns nothing of 林晓's.
  logIn("13800138003");
  EXPECT_EQ(Messages::getjudgeIsEvaluateWithinviteId("i-3105", "u-1001").code, "NO_PERMISSION");
  // The text of each refusal is the client's own.
  for (const char* code : {"COMMENT_TIME_ERROR", "HAS_EVALUATED", "NO_PERMISSION"})
    EXPECT_NE(plat::localized(code), code);
}

// 王嘉 proposes a time on 海边散步聊创业 (i-3120), whose time is left to the invitee; once 周毅 accepts, it is the
// meeting's time on both sides' pages and rows.
TEST_F(DemoInvitationsTest, TheAcceptedApplicationsTimeIsTheMeetings) {
  const char* start = "2030-06-10 17:51:00";
  const char* end = "2030-06-10 17:56:00";
  logIn("13800138004");
  ASSERT_EQ(Messages::saveMessageWithinviteId("i-3120", "海边见", start, end, std::nullopt).code, "SUCCESS");
  logIn("13800138002");
  auto apps = Details::inviteapplyforWithinviteId("i-3120", 20, 1, "");
  ASSERT_EQ(apps.result.list.size(), 1u);
  ASSERT_TRUE(Details::invitationtoapplyforWithapplicationId(apps.result.list[0].applyforId, "",
                                                             Details::kAcceptFromApplications)
                  .isSuccessed());
  const auto rowOf = [](const auto& list) {
    auto at = std::find_if(list.begin(), list.end(), [](const auto& r) { return r.inviteID == "i-3120"; });
    return at == list.end() ? ITMyInviteInfo{} : *at;
  };
  auto page = Details::InviteDetailsWithinviteId("i-3120").result;
  auto row = rowOf(Invitations::getMyInviteInfoWithUserId("u-1002", std::nullopt, 50, 1).result.list);
  for (const auto& [startTime, endTime] : {std::pair{page.startTime, page.endTime}, {row.startTime, row.endTime}}) {
    EXPECT_EQ(startTime, start);
    EXPECT_EQ(endTime, end);
  }
  logIn("13800138004");
  page = Details::keepanappointmentDetailsWithinviteId("i-3120", "u-1004").result;
  row = rowOf(Invitations::getMyKeepAnAppointmentWithUserId("u-1004", std::nullopt, 50, 1).result.list);
  for (const auto& [startTime, endTime] : {std::pair{page.startTime, page.endTime}, {row.startTime, row.endTime}}) {
    EXPECT_EQ(startTime, start);
    EXPECT_EQ(endTime, end);
  }
  EXPECT_EQ(page.status, "accepted");
}

// 周毅 refuses 林晓's direct invitation: she reads it refused, he reads it failed, and his refusal stands; the seeded
// one 林晓 refused (i-3114) reads so for 陈冉, who sent it, and for her.
TEST_F(DemoInvitationsTest, ARefusedDirectInvitationIsRefused) {
  logIn("13800138001");
  const std::string made = inviteZhouYi();
  logIn("13800138002");
  std::string invitation;
  for (const auto& m : server.world().records("messages")) {
    if (m.value("type", "") == "Invitation" && m.value("inviteId", "") == made) invitation = m.value("id", "");
  }
  const auto answer = [&](const char* isAccept) {
    return ITMessageInfoService::acceptInvitationWithMessageId(invitation, isAccept, std::nullopt, std::nullopt,
                                                               std::nullopt)
        .code;
  };
  ASSERT_EQ(answer(messages::kRefuse), "SUCCESS");
  EXPECT_EQ(answer(messages::kAccept), "HAS_BEEN_PROCESSED");
  EXPECT_EQ(Messages::saveMessageWithinviteId(made, "还是见一面吧", "", "", std::nullopt).code, "STATUS_ERROR");

  struct Case {
    const char* phone;
    std::string inviteId;
    const char* status;
  };
  const Case cases[] = {
      {"13800138001", made, "reject"},      // 林晓, whose invitation was refused
      {"13800138002", made, "failure"},     // 周毅, who refused it
      {"13800138003", "i-3114", "reject"},  // 陈冉, whose invitation 林晓 refused
      {"13800138001", "i-3114", "failure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.inviteId);
    const ITUser me = logIn(c.phone);
    EXPECT_EQ(Details::InviteDetailsWithinviteId(c.inviteId).result.status, c.status);
    EXPECT_EQ(Details::keepanappointmentDetailsWithinviteId(c.inviteId, me.userId).result.status, c.status);
    auto published = Invitations::getMyInviteInfoWithUserId(me.userId, std::nullopt, 50, 1).result.list;
    auto taken = Invitations::getMyKeepAnAppointmentWithUserId(me.userId, std::nullopt, 50, 1).result.list;
    for (const auto* list : {&published, &taken}) {
      for (const auto& r : *list) {
        if (r.inviteID == c.inviteId) {
          EXPECT_EQ(r.status, c.status) << "the own list reads as the details";
        }
      }
    }
  }
}

TEST_F(DemoInvitationsTest, MessagesAndRepliesAreListedAndCounted) {
  logIn("13800138003");
  auto newest = Messages::CommentWithparentId("i-3101", "INVITE", 5, 1, "desc");
  ASSERT_EQ(newest.result.list.size(), 1u);
  EXPECT_EQ(newest.result.list[0].commentId, "c-1");
  EXPECT_EQ(newest.result.list[0].count, "1");
  EXPECT_EQ(Messages::saveCommentWithinviteId("i-3101", "u-1002", "我也想 知道", "INVITE", "c-1").code, "SUCCESS");
  auto replies = Messages::CommentWithparentId("c-1", "INVITE", 999, 1, "asc");
  ASSERT_EQ(replies.result.list.size(), 2u);
  EXPECT_EQ(replies.result.list[0].content, "下午三点");
  EXPECT_EQ(replies.result.list[1].content, "我也想 知道");
  EXPECT_EQ(replies.result.list[1].toUser.userName, "周毅");
  EXPECT_EQ(Messages::CommentWithparentId("i-3101", "INVITE", 5, 1, "desc").result.list[0].count, "2");
  EXPECT_EQ(Messages::CommentWithparentId("m-2001", "SITE", 3, 1, "desc").result.list.size(), 1u);
  // 陈冉's rating of 周毅, who held the seat of the finished reading salon.
  EXPECT_EQ(Messages::CommentWithparentId("u-1002", "SALON", 20, 1, "desc").result.list.size(), 1u);
}

// Every seeded evaluation is one the server would have taken when it was written: of a meeting that was held, by one
// of its sides, of the other side or the venue it was held at, after its end, and once; and every requirement an
// invitation was seeded with is one of the options the client offers.
TEST_F(DemoInvitationsTest, TheSeededWorldKeepsTheRulesOfEvaluationsAndRequirements) {
  const auto& world = server.world();
  const std::string seededAt = demo::now();
  const auto applications = [&](const std::string& inviteId) {
    std::vector<nlohmann::json> out;
    for (const auto& a : world.records("applications")) {
      if (a.value("inviteId", "") == inviteId) out.push_back(a);
    }
    return out;
  };
  const auto among = [](const std::vector<std::string>& list, const std::string& one) {
    return std::find(list.begin(), list.end(), one) != list.end();
  };
  std::set<std::tuple<std::string, std::string, std::string, std::string>> given;
  int evaluations = 0;
  for (const auto& c : world.records("comments")) {
    const std::string type = c.value("type", "");
    if (type == "INVITE") continue;
    ++evaluations;
    const std::string writer = c.value("fromId", ""), rated = c.value("parentId", "");
    SCOPED_TRACE(c.value("id", "") + " " + type + " by " + writer + " of " + rated);
    const nlohmann::json r = world.find("invites", "id", c.value("inviteId", ""));
    ASSERT_TRUE(r.is_object()) << "names no meeting";
    const bool salon = r.value("inviteType", "") == "salon";
    const std::string publisher = r.value("userId", "");
    // The other sides the writer met there, and the venues he met them at.
    std::vector<std::string> others, venues;
    if (!r.value("sellerId", "").empty()) venues.push_back(r.value("sellerId", ""));
    if (salon) {
      ASSERT_NE(r.value("status", ""), "cancel");
      const std::string speaker = r.value("bidUserId", "").empty() ? publisher : r.value("bidUserId", "");
      std::vector<std::string> seated;
      for (const auto& a : applications(r.value("id", ""))) {
        const std::string state = a.value("inviteStatus", "");
        if (state != "audit" && state != "invalid" && state != "cancel") seated.push_back(a.value("applicant", ""));
      }
      ASSERT_TRUE(writer == publisher || among(seated, writer)) << "no side of the salon";
      if (writer == speaker) {
        for (const auto& one : seated) {
          if (one != speaker) others.push_back(one);
        }
      } else {
        others.push_back(speaker);
      }
    } else {
      ASSERT_TRUE(r.value("status", "") == "evaluate" || r.value("status", "") == "achieve") << "never held";
      for (const auto& a : applications(r.value("id", ""))) {
        const std::string state = a.value("inviteStatus", ""), applicant = a.value("applicant", "");
        if (state != "evaluate" && state != "achieve") continue;
        if (writer != publisher && writer != applicant) continue;
        others.push_back(writer == publisher ? applicant : publisher);
        if (r.value("sellerId", "").empty()) venues.push_back(a.value("site", ""));
      }
      ASSERT_FALSE(others.empty()) << "no side of the meeting";
    }
    EXPECT_TRUE(among(type == "SITE" ? venues : others, rated)) << "rates what the writer did not meet";
    ASSERT_FALSE(r.value("endTime", "").empty());
    EXPECT_LT(r.value("endTime", ""), seededAt) << "the meeting has not ended";
    EXPECT_GT(c.value("time", ""), r.value("endTime", "")) << "written before the meeting ended";
    EXPECT_LT(c.value("time", ""), seededAt) << "written after the seed";
    const std::string kind = type == "SITE" ? "venue" : "person";
    EXPECT_TRUE(given.emplace(kind, writer, rated, r.value("id", "")).second) << "given twice";
  }
  EXPECT_GT(evaluations, 0);

  for (const auto& r : world.records("invites")) {
    for (const auto& requirement : r.value("requirements", nlohmann::json::array())) {
      SCOPED_TRACE(r.value("id", "") + " " + requirement.value("requirementName", ""));
      const nlohmann::json known = demo::requirementsOfDemand(requirement.value("requirementId", ""));
      ASSERT_EQ(known.size(), 1u) << "not an option's id";
      EXPECT_EQ(known[0].value("requirementName", ""), requirement.value("requirementName", ""));
      EXPECT_EQ(known[0].value("requirementType", ""), requirement.value("requirementType", ""));
    }
  }
}

TEST_F(DemoInvitationsTest, PublishedInvitationsAreEditedCancelledAndDeleted) {
  logIn("13800138001");
  auto published =
      Invitations::publishInviteWithUserId("FindFund", "天使轮", "2030-07-01 10:00:00", "2030-07-01 12:00:00",
                                           "released", "AA", "m-2001", "", "110100", "1", "", "", "false", "");
  ASSERT_TRUE(published.isSuccessed()) << published.msg;
  std::string id = published.result;
  auto mine = Invitations::getMyInviteInfoWithUserId("u-1001", "天使", 20, 1);
  ASSERT_EQ(mine.result.list.size(), 1u);
  EXPECT_EQ(mine.result.list[0].inviteID, id);
  EXPECT_EQ(mine.result.list[0].status, "released");
  EXPECT_EQ(mine.result.list[0].seller.sellerName, "静园咖啡");
  EXPECT_EQ(Invitations::editInviteInfoWithId(id, "FindFund", "天使轮答疑", "", "", "released", "AA", "m-2004", "",
                                              "110100", "3", "", "")
                .result,
            "SUCCESS");
  EXPECT_EQ(Details::InviteDetailsWithinviteId(id).result.inviteTitie, "天使轮答疑");
  EXPECT_EQ(Invitations::deleteInviteWithinviteId(id).code, "STATUS_ERROR");
  EXPECT_EQ(Details::cancellationOfApplicationWithinviteId(id).code, "SUCCESS");
  EXPECT_EQ(Invitations::deleteInviteWithinviteId(id).code, "SUCCESS");
  EXPECT_EQ(Details::InviteDetailsWithinviteId(id).code, "INVITE_NOT_EXIST");

  auto direct = Invitations::directInviteWithUserId("MakeFriends", "喝茶", "", "", "special", "MyTreat", "m-2001", "",
                                                    "u-1003", "special", "");
  ASSERT_TRUE(direct.isSuccessed());
  logIn("13800138003");
  auto invited = Invitations::getMyKeepAnAppointmentWithUserId("u-1003", std::nullopt, 20, 1);
  EXPECT_TRUE(has(invited.result.list, direct.result));
}

// A new invitation, made through a profile's invitation or through the wizard, comes back on the publisher's own
// rows and on the rows of the one who meets him with the start time it was sent with: the time the rows show and
// count down from, as the details page shows it.
TEST_F(DemoInvitationsTest, ANewInvitationsRowsCarryTheStartTimeItWasPublishedWith) {
  // The phone's clock shows the server's time, so that a meeting it puts ahead has not started on the server.
  app.app().clock().setWallNow(std::chrono::system_clock::now());
  // The times as the wizard sends them: its wheels' choice, to the minute.
  const auto wireTime = [](int hoursAhead) {
    const std::string t = ITTimeUtil::strToDate_v9(ITTimeUtil::getCurrentTimeDis(hoursAhead * 3600, {}, true));
    return t.substr(0, 17) + "00";
  };
  const std::string directStart = wireTime(2), publishedStart = wireTime(50);
  logIn("13800138001");
  auto direct = Invitations::directInviteWithUserId("FindProject", "海边喝茶", directStart, wireTime(3), "special",
                                                    "AA", "m-2003", "", "u-1002", "special", "");
  ASSERT_TRUE(direct.isSuccessed()) << direct.msg;
  auto published =
      Invitations::publishInviteWithUserId("FindFund", "周末聊项目", publishedStart, wireTime(51), "released", "AA",
                                           "m-2003", "", "440300", "2", "", "", "false", "");
  ASSERT_TRUE(published.isSuccessed()) << published.msg;
  logIn("13800138002");
  ASSERT_EQ(Messages::saveMessageWithinviteId(published.result, "我来", "", "", std::nullopt).code, "SUCCESS");

  struct Case {
    const char* phone;
    const char* theme;
    std::string id, start;
    bool own;  // the publisher's list, else the attendee's
  };
  const Case cases[] = {
      {"13800138001", "海边喝茶", direct.result, directStart, true},
      {"13800138002", "海边喝茶", direct.result, directStart, false},
      {"13800138001", "周末聊项目", published.result, publishedStart, true},
      {"13800138002", "周末聊项目", published.result, publishedStart, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.theme);
    const ITUser me = logIn(c.phone);
    auto rows = c.own ? Invitations::getMyInviteInfoWithUserId(me.userId, c.theme, 20, 1)
                      : Invitations::getMyKeepAnAppointmentWithUserId(me.userId, c.theme, 20, 1);
    ASSERT_TRUE(rows.isSuccessed()) << rows.msg;
    ASSERT_EQ(rows.result.list.size(), 1u);
    const auto& row = rows.result.list[0];
    EXPECT_EQ(row.inviteID, c.id);
    EXPECT_EQ(row.startTime, c.start);
    auto details = c.own ? Details::InviteDetailsWithinviteId(c.id)
                         : Details::keepanappointmentDetailsWithinviteId(c.id, me.userId);
    ASSERT_TRUE(details.isSuccessed()) << details.msg;
    EXPECT_EQ(details.result.startTime, row.startTime);
    // What the row shows: the start in the display form and a time left, both read from the record's text.
    const auto start = ITTimeUtil::strToDateWithstr(row.startTime);
    ASSERT_TRUE(start.has_value()) << row.startTime;
    EXPECT_EQ(ITTimeUtil::strToDate_v4(row.startTime), ITTimeUtil::dateToStr_v3(*start));
    const std::string left = ITTimeUtil::strToDate_v5(row.startTime);
    EXPECT_FALSE(left.empty() || left == "0分钟") << left;
  }
}

// A direct invitation is its two sides' alone: only they find it, open its details from either page, read who takes
// part and see it in their own lists; anyone else finds nothing and is refused, with the code whose text the client
// shows, and cannot apply to it.
TEST_F(DemoInvitationsTest, ADirectInvitationIsFoundAndOpenedByItsTwoSidesAlone) {
  logIn("13800138001");
  const std::string made = inviteZhouYi();
  struct Case {
    const char* phone;
    const char* theme;
    std::string id;
    bool side;
  };
  const Case cases[] = {
      {"13800138001", "私下聊聊融资", made, true},           // 林晓, who invited
      {"13800138002", "私下聊聊融资", made, true},           // 周毅, invited
      {"13800138003", "私下聊聊融资", made, false},          // 陈冉, neither side
      {"13800138004", "私下聊聊融资", made, false},          // 王嘉, neither side
      {"13800138004", "找一位设计合伙人", "i-3103", true},   // 王嘉, who invited
      {"13800138001", "找一位设计合伙人", "i-3103", true},   // 林晓, invited
      {"13800138003", "找一位设计合伙人", "i-3103", false},  // 陈冉, neither side
      {"13800138002", "找一位设计合伙人", "i-3103", false},  // 周毅, neither side
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.theme);
    const ITUser me = logIn(c.phone);
    const std::string expected = c.side ? "SUCCESS" : "INVITE_PRIVATE";
    auto found = ITHomeSearchService::inviteListWithkeyword(c.theme, 20, 1, "39.9087", "116.4600");
    ASSERT_TRUE(found.isSuccessed()) << found.msg;
    EXPECT_EQ(has(found.result.list, c.id), c.side);
    EXPECT_EQ(Details::keepanappointmentDetailsWithinviteId(c.id, me.userId).code, expected);
    EXPECT_EQ(Details::InviteDetailsWithinviteId(c.id).code, expected);
    EXPECT_EQ(Details::inviteapplyforWithinviteId(c.id, 6, 1, "accepted;evaluate;achieve").code, expected);
    auto sent = Invitations::getMyInviteInfoWithUserId(me.userId, c.theme, 20, 1);
    auto received = Invitations::getMyKeepAnAppointmentWithUserId(me.userId, c.theme, 20, 1);
    ASSERT_TRUE(sent.isSuccessed() && received.isSuccessed()) << sent.msg << received.msg;
    EXPECT_EQ(has(sent.result.list, c.id) || has(received.result.list, c.id), c.side);
    if (!c.side) {
      EXPECT_EQ(Messages::saveMessageWithinviteId(c.id, "我也想去", "", "", std::nullopt).code, expected);
    }
  }
  // Nor does anyone read another's own lists, where the direct invitations he sent and received are.
  logIn("13800138003");
  EXPECT_EQ(Invitations::getMyInviteInfoWithUserId("u-1004", std::nullopt, 20, 1).code, "NO_PERMISSION");
  EXPECT_EQ(Invitations::getMyKeepAnAppointmentWithUserId("u-1001", std::nullopt, 20, 1).code, "NO_PERMISSION");
  EXPECT_EQ(plat::localized("INVITE_PRIVATE"), "这是两个人之间的邀约，只有他们能查看");
}

// The publisher's editor sends every invitation as an open one, with a city and no kind: a direct invitation it
// saves stays direct and unanswered, and no list, search or map of anyone else shows it.
TEST_F(DemoInvitationsTest, AnEditedDirectInvitationStaysItsTwoSidesAlone) {
  logIn("13800138001");
  const std::string made = inviteZhouYi();
  ASSERT_EQ(
      Invitations::editInviteInfoWithId(made, "FindFund", "私下聊聊融资", "2030-08-01 10:00:00", "2030-08-01 12:00:00",
                                        "released", "AA", "m-2001", "", "110100", "1", "", "")
          .result,
      "SUCCESS");
  EXPECT_EQ(Details::InviteDetailsWithinviteId(made).result.status, "special");
  logIn("13800138002");
  auto invited = Details::keepanappointmentDetailsWithinviteId(made, "u-1002").result;
  EXPECT_EQ(invited.inviteType, "special");
  EXPECT_EQ(invited.status, "special");
  EXPECT_FALSE(invited.isOK);

  logIn("13800138003");
  auto circle =
      Details::keepanappointmentListWithLatitude("39.9087", "116.4600", std::nullopt, std::nullopt, std::nullopt, 20, 1,
                                                 "110100", "getNewestPublish", "u-1003", "", "", "", "");
  ASSERT_TRUE(circle.isSuccessed()) << circle.msg;
  EXPECT_FALSE(std::any_of(circle.result.list.begin(), circle.result.list.end(),
                           [&](const auto& row) { return row.detailsResultid == made; }));
  EXPECT_FALSE(has(Nearby::nearbyListWithLatitude("39.9087", "116.4600", 15, "110100").result.list, made));
  EXPECT_FALSE(has(
      ITHomeSearchService::inviteListWithkeyword("私下聊聊融资", 20, 1, std::nullopt, std::nullopt).result.list, made));
  EXPECT_EQ(Details::keepanappointmentDetailsWithinviteId(made, "u-1003").code, "INVITE_PRIVATE");
}

// A direct invitation's messages and their replies, its participants with the place its invitee took, whether one
// still owes an evaluation of it and its sign-ins are its two sides' alone; anyone else is refused, and trying
// sign-in codes on it tells him neither its place nor its partner. An ordinary meeting's messages and participants
// stay anyone's, its sign-ins its sides'.
TEST_F(DemoInvitationsTest, ADirectInvitationsThreadParticipantsAndSignInsAreItsTwoSidesAlone) {
  const auto leaveMessage = [](const std::string& inviteId) {
    EXPECT_EQ(Messages::saveCommentWithinviteId(inviteId, "0", "带上计划书", "INVITE", inviteId).code, "SUCCESS");
    auto newest = Messages::CommentWithparentId(inviteId, "INVITE", 5, 1, "desc").result.list;
    return newest.empty() ? std::string() : newest[0].commentId;
  };
  logIn("13800138001");
  const std::string made = inviteZhouYi();
  const std::string onDirect = leaveMessage(made), onOrdinary = leaveMessage("i-3104");
  logIn("13800138002");
  ASSERT_EQ(Messages::saveCommentWithinviteId(made, "u-1001", "好的", "INVITE", onDirect).code, "SUCCESS");
  std::string invitation;
  for (const auto& m : server.world().records("messages")) {
    if (m.value("type", "") == "Invitation" && m.value("inviteId", "") == made) invitation = m.value("id", "");
  }
  ASSERT_EQ(ITMessageInfoService::acceptInvitationWithMessageId(invitation, messages::kAccept, std::nullopt,
                                                                std::nullopt, std::nullopt)
                .code,
            "SUCCESS");

  struct Case {
    const char* phone;
    std::string inviteId, message;
    const char* thread;   // its messages, their replies and its participants
    const char* judged;   // the evaluation check: a meeting not held yet has none to give
    const char* signIns;  // the own sign-ins
    const char* wrongCode;
  };
  const Case cases[] = {
      {"13800138001", made, onDirect, "SUCCESS", "COMMENT_TIME_ERROR", "SUCCESS", "SIGN_CODE_ERROR"},  // 林晓
      {"13800138002", made, onDirect, "SUCCESS", "COMMENT_TIME_ERROR", "SUCCESS", "SIGN_CODE_ERROR"},  // 周毅
      {"13800138003", made, onDirect, "INVITE_PRIVATE", "INVITE_PRIVATE", "INVITE_PRIVATE", "INVITE_PRIVATE"},
      {"13800138004", made, onDirect, "INVITE_PRIVATE", "INVITE_PRIVATE", "INVITE_PRIVATE", "INVITE_PRIVATE"},
      {"13800138002", "i-3104", onOrdinary, "SUCCESS", "COMMENT_TIME_ERROR", "SUCCESS", "SIGN_CODE_ERROR"},
      {"13800138003", "i-3104", onOrdinary, "SUCCESS", "NO_PERMISSION", "NO_PERMISSION", "NO_PERMISSION"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.inviteId);
    const ITUser me = logIn(c.phone);
    auto messages = Messages::CommentWithparentId(c.inviteId, "INVITE", 20, 1, "desc");
    EXPECT_EQ(messages.code, c.thread);
    EXPECT_EQ(Messages::CommentWithparentId(c.message, "INVITE", 999, 1, "asc").code, c.thread);
    auto participants = Messages::getKeepAnAppointmentWithinviteId(c.inviteId, std::nullopt, 20, 1);
    EXPECT_EQ(participants.code, c.thread);
    EXPECT_EQ(Messages::getjudgeIsEvaluateWithinviteId(c.inviteId, me.userId).code, c.judged);
    if (messages.isSuccessed()) {
      EXPECT_EQ(messages.result.list.size(), 1u);
      // The meeting is not held yet: nobody met the publisher, and nobody is offered to be rated.
      EXPECT_TRUE(participants.result.list.empty());
    } else {
      EXPECT_TRUE(messages.result.list.empty() && participants.result.list.empty());
    }
    auto signs = Nearby::getInviteSignWithInviteId(c.inviteId);
    EXPECT_EQ(signs.code, c.signIns);
    if (!signs.isSuccessed()) {
      EXPECT_TRUE(signs.result.list.empty());
    }
    EXPECT_EQ(Nearby::inviteSellerSignWithInviteId(c.inviteId, "m-2004").code, c.wrongCode);
    EXPECT_EQ(Nearby::inviteUserSignWithInviteId(c.inviteId, "u-1004").code, c.wrongCode);
  }
  // Nor does anyone read another's sign-ins by naming him.
  logIn("13800138003");
  auto hers = ITServiceCall::exchange("inviteService", "getInviteSign",
                                      nlohmann::json{{"inviteId", "i-3104"}, {"userId", "u-1001"}});
  EXPECT_EQ(ITModelMapper::map<ITBaseResponse>(hers).code, "NO_PERMISSION");
  // Nor does a stranger write on a direct invitation's thread or evaluate its meeting; on an ordinary invitation's
  // thread anyone still writes.
  EXPECT_EQ(Messages::saveCommentWithinviteId(made, "0", "我也来", "INVITE", made).code, "INVITE_PRIVATE");
  EXPECT_EQ(Messages::saveCommentWithinviteId(made, "u-1001", "我也来", "INVITE", onDirect).code, "INVITE_PRIVATE");
  EXPECT_EQ(Messages::saveCommentUserWithinviteId(made, "", "", "0", "0", "0", "0.00", "false", "u-1001").code,
            "INVITE_PRIVATE");
  EXPECT_EQ(Messages::saveCommentWithinviteId("i-3104", "0", "几点结束？", "INVITE", "i-3104").code, "SUCCESS");
  // Nor does he score a person or the place of an ordinary meeting he took no part in; nothing of it is kept, nor of
  // a side's evaluation before the meeting was held (it is, in BothSidesSignInThenEvaluateAndTheMeetingIsAchieved).
  const auto kept = [] {
    return Messages::CommentWithparentId("m-2001", "SITE", 99, 1, "desc").result.list.size() +
           Messages::CommentWithparentId("u-1001", "USER", 99, 1, "desc").result.list.size();
  };
  const auto before = kept();
  EXPECT_EQ(Messages::saveCommentSiteWithinviteId("i-3104", "", "", "0", "0", "0", "0.00", "m-2001", "false").code,
            "NO_PERMISSION");
  EXPECT_EQ(Messages::saveCommentUserWithinviteId("i-3104", "", "", "0", "0", "0", "0.00", "false", "u-1001").code,
            "NO_PERMISSION");
  EXPECT_EQ(kept(), before);
  logIn("13800138002");
  EXPECT_EQ(Messages::saveCommentSiteWithinviteId("i-3104", "", "", "80", "80", "80", "80.00", "m-2001", "false").code,
            "COMMENT_TIME_ERROR");
  EXPECT_EQ(Messages::saveCommentUserWithinviteId("i-3104", "", "", "80", "80", "80", "80.00", "false", "u-1001").code,
            "COMMENT_TIME_ERROR");
  EXPECT_EQ(kept(), before);
}

TEST_F(DemoInvitationsTest, OnlyAUserWithACertifiedRealNamePublishesOrInvitesDirectly) {
  for (const char* mobile : {"13800138002", "13800138003"}) {  // under review, and none
    SCOPED_TRACE(mobile);
    logIn(mobile);
    auto published = Invitations::publishInviteWithUserId("FindFund", "天使轮", "", "", "released", "AA", "m-2001", "",
                                                          "110100", "1", "", "", "false", "");
    EXPECT_EQ(published.code, "REALNAME_NOT_CERTIFIED");
    auto direct = Invitations::directInviteWithUserId("MakeFriends", "喝茶", "", "", "special", "MyTreat", "m-2001", "",
                                                      "u-1001", "special", "");
    EXPECT_EQ(direct.code, "REALNAME_NOT_CERTIFIED");
  }
  // The code reads as what the client says at login.
  EXPECT_EQ(plat::localized("REALNAME_NOT_CERTIFIED"), "完成实名认证后才能发布邀约");
}

TEST_F(DemoInvitationsTest, SalonsNearbyAndTheirPasswords) {
  logIn("13800138002");
  auto near = Nearby::nearbyListWithLatitude("39.9087", "116.4600", 15, "110100");
  ASSERT_TRUE(near.isSuccessed());
  EXPECT_TRUE(has(near.result.list, "i-3101"));
  EXPECT_TRUE(has(near.result.list, "s-3202"));
  EXPECT_FALSE(has(near.result.list, "i-3104"));  // not open
  EXPECT_EQ(Nearby::nearbyoneDataListWithLatitude("39.9087", "116.4600", 15, "110100").result,
            std::to_string(near.result.list.size()));

  EXPECT_EQ(Details::validateSalonPasswordWithinviteId("s-3201", demo::kDemoSalonPassword).result, "true");
  EXPECT_EQ(Details::validateSalonPasswordWithinviteId("s-3201", "0000").result, "false");
  EXPECT_EQ(Details::validateSalonPasswordWithinviteId("s-3202", "").result, "false");
  auto salon = Details::InviteDetailsWithinviteId("s-3201");
  EXPECT_TRUE(salon.result.isPassword);
  EXPECT_TRUE(salon.result.invitePassword.empty());  // never read back

  logIn("13800138003");
  EXPECT_EQ(Details::applyForSalonAppointmentWithinviteId("s-3202", "想参加").code, "SUCCESS");
  // The afternoon slot of the venue's room: a salon in normal mode takes a slot the venue offers, published only by
  // a user whom the publish check lets (a certified real name).
  const auto publishAfternoon = [] {
    return Invitations::publishSalonInviteWithTimeID("t-r-2-2", "m-2001", "2030-07-02", "2030-07-02 14:00:00",
                                                     "2030-07-02 16:00:00", "", "1234");
  };
  EXPECT_EQ(publishAfternoon().code, "REALNAME_NOT_CERTIFIED");
  logIn("13800138001");
  auto published = publishAfternoon();
  ASSERT_TRUE(published.isSuccessed());
  EXPECT_EQ(Details::validateSalonPasswordWithinviteId(published.result, "1234").result, "true");
  logIn("13800138003");

  // Who is not in a salon evaluates nobody of it; its publisher evaluates its seat holder once it has ended
  // (DemoSalonCheckIn), not before.
  EXPECT_EQ(Messages::saveUserCommentWithinviteId("s-3201", "u-1002", "很好", "100", "100", "100", "100.00", "u-1002",
                                                  "false")
                .code,
            "NO_PERMISSION");
  logIn("13800138004");
  // Whom its speaker rates are those who checked in: nobody yet.
  auto salonPeople = Messages::getSalonKeepAnAppointmentWithinviteId("s-3201", std::nullopt, "u-1004", 20, 1);
  ASSERT_TRUE(salonPeople.isSuccessed()) << salonPeople.code;
  EXPECT_TRUE(salonPeople.result.list.empty());
  EXPECT_EQ(Messages::saveUserCommentWithinviteId("s-3201", "u-1002", "很好", "100", "100", "100", "100.00", "u-1002",
                                                  "false")
                .code,
            "COMMENT_TIME_ERROR");
  auto many = Messages::getKeepAnAppointmentWithinviteId("i-3106", std::nullopt, 20, 1);
  EXPECT_EQ(many.result.list.size(), 2u);
}

}  // namespace
