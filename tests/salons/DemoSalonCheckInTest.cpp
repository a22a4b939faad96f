// The demo server's salon check-in and evaluation, through the client's own services as the speaker-salon page
// calls them: the meeting-mode salon under way at the seed (late check-in, its end seconds away), the audience's
// rating of the speaker with the red packet, and the seat holder's list of the participants he rated.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoSalons.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "invitations/ITInviteMessageService.h"
#include "platform/foundation/TextValue.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "support/DemoServerTest.h"
#include "wallet/ITBalanceOperationService.h"

namespace salons_test {
namespace {

using S = ITkeepanappointmentDetailsService;
using M = ITInviteMessageService;
using W = ITBalanceOperationService;
namespace Mode = ITSelectAppTypeUtils;

class DemoSalonCheckIn : public testing_support::DemoServerTest {
 protected:
  // The seat holder rated by the logged-in user, as the rating panel saves it.
  static ITBaseResultResp rate(const std::string& salon, const std::string& speaker) {
    return M::saveUserCommentWithinviteId(salon, "", "", "0", "0", "0", "90", speaker, "false");
  }
  static std::string statusOf(const std::string& salon, const std::string& userId) {
    return S::getSalonInviteInfoWithinviteId(salon, userId).result.status;
  }
  // Whether the seat holder may still rate the participant.
  static bool open(const std::string& salon, const std::string& holder, const std::string& participant) {
    auto list = M::getSalonKeepAnAppointmentWithinviteId(salon, "", holder, 20, 1);
    EXPECT_TRUE(list.isSuccessed()) << list.code;
    const auto& rows = list.result.list;
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& a) { return a.applicantUser.userId == participant; });
    EXPECT_NE(row, rows.end()) << participant;
    return row != rows.end() && row->isEvaluate;
  }
};

TEST_F(DemoSalonCheckIn, TheSalonUnderWayTakesALateCheckInAndEndsSecondsAfterTheSeed) {
  logIn("13800138001");
  auto seeded = S::getSalonInviteInfoWithinviteId(demo::kSalonMeetingUnderway, "u-1001").result;
  Mode::selectAppModel(Mode::kMeetingModel);
  // Seeded under way, its end seconds after the seed: bounds that hold however long the seed is past.
  EXPECT_LE(*Mode::getSalonEndTime(seeded.endTime, S::getSysdateTime().result), demo::kSalonUnderwayLeft);
  EXPECT_LE(*Mode::getSalonEndTime(seeded.startTime, S::getSysdateTime().result), -(3 * 60 + 30));
  // The phase the rest reads is the test's own: started three and a half minutes ago, ten minutes from its end.
  testing_support::holdTimes(server, demo::kSalonMeetingUnderway, -(3 * 60 + 30), 3 * 60 + 30 + 10 * 60);
  auto r = S::getSalonInviteInfoWithinviteId(demo::kSalonMeetingUnderway, "u-1001").result;
  ASSERT_EQ(r.versionType, "demo");
  EXPECT_EQ(r.status, "accepted");
  EXPECT_EQ(r.bidUser.userId, "u-1002");
  const std::string now = S::getSysdateTime().result;
  EXPECT_TRUE(Mode::isSalonCheckInTime(r.startTime, r.endTime, now));

  EXPECT_EQ(S::salonInviteEndSignWithsellerId("m-2004", demo::kSalonMeetingUnderway).code, "STATUS_ERROR");
  auto signedIn = S::salonInviteSellerSignWithInviteId(demo::kSalonMeetingUnderway, "m-2004", "u-1001");
  ASSERT_TRUE(signedIn.isSuccessed()) << signedIn.code;
  EXPECT_GE(plat::textIntValue(signedIn.result), 4);  // started three and a half minutes before the seed
  EXPECT_EQ(statusOf(demo::kSalonMeetingUnderway, "u-1001"), "endSign");
  // Until the end, full attendance is early; the speaker is not rated before it is confirmed.
  EXPECT_EQ(S::salonInviteEndSignWithsellerId("m-2004", demo::kSalonMeetingUnderway).code, "PREMATURE_SIGN_IN");
  EXPECT_EQ(rate(demo::kSalonMeetingUnderway, "u-1002").code, "STATUS_ERROR");
}

TEST_F(DemoSalonCheckIn, TheAudienceRatesTheSpeakerOnceForItsShareOfTheSeat) {
  logIn("13800138001");
  // The finished salon's seat went for 120 to u-1002; u-1001 and u-1003 are its audience, and u-1003 has rated him
  // and has his packet already.
  const double before = W::getMyBalanceWithUserId("u-1001").result.userBalance;
  // What the speaker received in salons, which his 主讲人评分 lists, and what he received as a partner.
  const auto received = [](const char* type) {
    size_t found = 0;
    for (const auto& c : M::CommentWithparentId("u-1002", type, 60, 1, "desc").result.list) {
      found += c.fromId == "u-1001" || c.fromId == "u-1004" ? 1 : 0;
    }
    return found;
  };
  const size_t asSpeaker = received("SALON"), asPartner = received("USER");
  auto rated = rate(demo::kSalonFinished, "u-1002");
  ASSERT_TRUE(rated.isSuccessed()) << rated.code;
  EXPECT_EQ(rated.result, "60.00");
  EXPECT_EQ(statusOf(demo::kSalonFinished, "u-1001"), "achieve");
  EXPECT_DOUBLE_EQ(W::getMyBalanceWithUserId("u-1001").result.userBalance, before + 60) << "the packet is paid";
  EXPECT_EQ(rate(demo::kSalonFinished, "u-1002").code, "STATUS_ERROR");  // once
  EXPECT_DOUBLE_EQ(W::getMyBalanceWithUserId("u-1001").result.userBalance, before + 60) << "and paid once";
  logIn("13800138003");
  const auto bills = W::getUserBalanceOperationListWithUserId("u-1003", 100, 1).result.list;
  EXPECT_EQ(std::count_if(bills.begin(), bills.end(),
                          [](const auto& bill) { return bill.type == "Audience" && bill.money == "60.00"; }),
            1)
      << "the seat's 120 paid out to its two listeners";
  logIn("13800138001");
  // One of the audience rates the seat holder, nobody else of it; a rating of the seat holder from outside the
  // audience (its publisher's) is kept as any user evaluation.
  EXPECT_EQ(M::saveUserCommentWithinviteId(demo::kSalonFinished, "", "", "0", "0", "0", "80", "u-1003", "false").code,
            "NO_PERMISSION");
  logIn("13800138004");  // the publisher
  EXPECT_EQ(rate(demo::kSalonFinished, "u-1002").result, "SUCCESS");
  EXPECT_EQ(received("SALON"), asSpeaker + 2) << "both ratings are his as a speaker";
  EXPECT_EQ(received("USER"), asPartner);

  // The seat holder, not the publisher, rates the participants: the rated ones close.
  logIn("13800138002");
  EXPECT_TRUE(open(demo::kSalonFinished, "u-1002", "u-1001"));
  EXPECT_TRUE(open(demo::kSalonFinished, "u-1002", "u-1003"));
  auto own = M::saveUserCommentWithinviteId(demo::kSalonFinished, "", "", "0", "0", "0", "100", "u-1001", "false");
  ASSERT_TRUE(own.isSuccessed()) << own.code;
  EXPECT_FALSE(open(demo::kSalonFinished, "u-1002", "u-1001"));
  EXPECT_TRUE(open(demo::kSalonFinished, "u-1002", "u-1003"));
}

TEST_F(DemoSalonCheckIn, RatingTheSpeakerOfASalonNobodyBidForSpeaksOfNoPacket) {
  logIn("13800138002");
  // The ended salon's seat was never bid for: its publisher is rated, and there is nothing to share.
  auto rated = rate(demo::kSalonFullAttendance, "u-1004");
  ASSERT_TRUE(rated.isSuccessed()) << rated.code;
  EXPECT_EQ(rated.result, "");
  EXPECT_EQ(statusOf(demo::kSalonFullAttendance, "u-1002"), "achieve");
}

}  // namespace
}  // namespace salons_test
