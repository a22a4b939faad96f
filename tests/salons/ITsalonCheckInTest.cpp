// The last steps of an attendee on the speaker-salon page: check-in at the venue and for full attendance by scanning
// the venue's code (the time windows on the server's clock, the code's fields and freshness, the late minutes, a
// refused camera), then the rating of the speaker on the pop-up panel with its one save; the seat holder's way to
// the evaluation of the participants.

#include <gtest/gtest.h>

#include <cmath>

#include "SalonPagesFixture.h"
#include "core/ITPopupView.h"
#include "core/ITRateView.h"
#include "core/ITTimeUtil.h"
#include "platform/foundation/Date.h"
#include "platform/standins/photos/Camera.h"
#include "profiles/ITScanCodeViewController.h"
#include "salons/ITsalonEvaluateMultiController.h"

namespace salons_test {
namespace {

constexpr const char* kCommentService = "commentService";
// In the check-in window of the normal mode (it opens an hour before the start), half an hour late, just after the
// end, ten minutes after it.
constexpr const char* kBeforeStart = "2030-06-02 09:30:00";
constexpr const char* kLate = "2030-06-02 10:30:00";
constexpr const char* kAtEnd = "2030-06-02 12:00:00";
constexpr const char* kAfterEnd = "2030-06-02 12:05:00";

// Seconds since 1970 of a server time, as the page reads it.
int64_t secondsOf(const std::string& serverTime) {
  return static_cast<int64_t>(std::floor(plat::secondsSince1970(*ITTimeUtil::dateToStr_v10(serverTime))));
}

// A venue code of merchant m-1 that holds until `until` (t + v, v being 300).
std::string codeUntil(int64_t until) { return "m-1_" + std::to_string(until - 300) + "_300"; }

class SalonCheckIn : public SalonPages {
 protected:
  // The attendee's page of the salon in `status`, the server's time `now` for every step.
  void openAttending(const std::string& status, const std::string& now) {
    json r = salon(status, 6, true);
    r["bidUser"] = person("u-101", "王嘉");
    r["bidPrice"] = "300";
    r["systemTime"] = now;
    open(r, now);
  }
  ITScanCodeViewController* scanner() { return visible<ITScanCodeViewController>(); }
  // The join button tapped: the scanner it opened, or null.
  ITScanCodeViewController* tapToScan() {
    h.tap("joinButton");
    advance(1s);
    return scanner();
  }
  void show(const std::string& code) {
    ASSERT_TRUE(h.driver.showCodeToCamera(code)) << h.driver.lastError();
    h.runUntilIdle();
  }
  std::string toast() { return testing_support::toastLine(h.screen()); }
  bool popupShown() { return !ITPopupView::getPopupViews().empty(); }
  std::vector<json> saves() { return sent("saveUserComment", kCommentService); }
};

TEST_F(SalonCheckIn, AFreshCodeChecksInAtItsVenueAndTheToastTellsTheMinutesLate) {
  const int64_t late = secondsOf(kLate);
  struct Case {
    std::string code;
    const char* minutesLate;  // the server's result
    const char* toast;
  } cases[] = {
      {codeUntil(late - 1), "30", "签到成功,您已迟到30分钟"},  // the last second it holds
      {codeUntil(late + 3600) + "_7_x", "", "签到成功"},       // a fourth field and more are ignored
      {" " + codeUntil(late) + " ", "0", "签到成功"},
      {codeUntil(late), "半小时", "签到成功"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const size_t before = sent("salonInviteSellerSign").size();
    openAttending("accepted", kLate);
    reply("salonInviteSellerSign", c.minutesLate);
    auto* scan = tapToScan();
    ASSERT_NE(scan, nullptr) << h.screen();
    EXPECT_EQ(scan->scanType, 0);
    EXPECT_TRUE(scan->goBack);
    show(c.code);
    EXPECT_EQ(h.driver.visibleController(), page.get());
    auto signs = sent("salonInviteSellerSign");
    ASSERT_EQ(signs.size(), before + 1);
    EXPECT_EQ(signs.back()["sellerId"], "m-1");
    EXPECT_EQ(signs.back()["inviteId"], "s-1");
    EXPECT_EQ(toast(), std::string("toast: <icon_complete> \"") + c.toast + "\"") << h.screen();
    EXPECT_EQ(joinTitle(), "会前签到");  // until the toast has gone
    advance(3s);
    EXPECT_EQ(joinTitle(), "全程参与签到");
    EXPECT_TRUE(joinUsable());
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonCheckIn, ACodeHeldBeforeTheCameraChecksInOnce) {
  openAttending("accepted", kBeforeStart);
  reply("salonInviteSellerSign", "");
  ASSERT_NE(tapToScan(), nullptr);
  plat::Camera::shared().holdCode(codeUntil(secondsOf(kBeforeStart) + 600), 2s);
  advance(2s);
  EXPECT_EQ(h.driver.visibleController(), page.get());
  EXPECT_EQ(sent("salonInviteSellerSign").size(), 1u);
  advance(3s);
  EXPECT_EQ(joinTitle(), "全程参与签到");
}

TEST_F(SalonCheckIn, AnExpiredOrMalformedCodeSendsNothing) {
  const int64_t now = secondsOf(kBeforeStart);
  struct Case {
    std::string code;
    const char* toastKey;  // "" for no toast
  } cases[] = {
      {codeUntil(now - 2), "tips_Qrcode_overdue"},  // the second before the tolerance
      {"m-1_0_0", "tips_Qrcode_overdue"},
      {"m-1_abc_", "tips_Qrcode_overdue"},  // numbers without digits read 0
      {"m-1_" + std::to_string(now), "tips_Qrcode_invalid"},
      {"m-1", "tips_Qrcode_invalid"},
      {"_" + std::to_string(now) + "_300", "tips_Qrcode_invalid"},
      {"m-1_" + std::to_string(now) + "_300" + std::string(120, 'x'), "tips_Qrcode_invalid"},  // too long to read
      {"   ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    openAttending("accepted", kBeforeStart);
    ASSERT_NE(tapToScan(), nullptr) << h.screen();
    show(c.code);
    EXPECT_EQ(h.driver.visibleController(), page.get());
    EXPECT_TRUE(sent("salonInviteSellerSign").empty());
    if (*c.toastKey) {
      EXPECT_TRUE(toasted(c.toastKey)) << h.screen();
    } else {
      EXPECT_EQ(toast(), "") << h.screen();
    }
    advance(3s);
    EXPECT_EQ(joinTitle(), "会前签到");
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

// t and v are each their field's leading whole number: what follows the digits is dropped, no digits read 0, and
// numbers past 64 bits read as its end (their sum saturating) rather than as 0.
TEST_F(SalonCheckIn, TheCodesNumbersAreReadAsTheirLeadingDigits) {
  const int64_t now = secondsOf(kBeforeStart);
  const std::string huge = "99999999999999999999999";
  struct Case {
    std::string code;
    bool fresh;
  } cases[] = {
      {"m-1_" + std::to_string(now - 600) + "_600x", true},
      {"m-1_" + std::to_string(now + 5) + "_-5", true},
      {"m-1_+" + std::to_string(now) + "x_", true},
      {"m-1_" + std::to_string(now) + ".9_x", true},
      {"m-1_" + huge + "_0", true},
      {"m-1_" + huge + "_" + huge, true},
      {"m-1_-" + huge + "_" + huge, false},  // the two ends of 64 bits add up to -1
      {"m-1_-" + huge + "_-" + huge, false},
      {"m-1_600x_0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const size_t before = sent("salonInviteSellerSign").size();
    openAttending("accepted", kBeforeStart);
    reply("salonInviteSellerSign", "");
    ASSERT_NE(tapToScan(), nullptr) << h.screen();
    show(c.code);
    EXPECT_EQ(sent("salonInviteSellerSign").size(), before + (c.fresh ? 1 : 0));
    if (c.fresh) {
      EXPECT_EQ(toast(), "toast: <icon_complete> \"签到成功\"") << h.screen();
    } else {
      EXPECT_TRUE(toasted("tips_Qrcode_overdue")) << h.screen();
    }
    advance(3s);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonCheckIn, ACodeOverAnHourOldIsExpiredAtTheServersTimeNotTheDevices) {
  // The device's clock is years behind the server's: only the server's time counts.
  const int64_t now = secondsOf(kLate);
  openAttending("accepted", kLate);
  reply("salonInviteSellerSign", "");
  ASSERT_NE(tapToScan(), nullptr);
  show(codeUntil(now - 3600));
  EXPECT_TRUE(toasted("tips_Qrcode_overdue")) << h.screen();
  EXPECT_TRUE(sent("salonInviteSellerSign").empty());
}

TEST_F(SalonCheckIn, CheckInOpensOnlyInItsWindowOnTheServersClock) {
  struct Case {
    const char* now;
    const char* versionType;
    const char* toastKey;  // "" when the scanner opens
  } cases[] = {
      {"2030-06-02 08:59:59", "formally", "PREMATURE_SIGN_IN"},
      {"2030-06-02 09:00:00", "formally", ""},  // an hour before the start
      {"2030-06-02 11:59:59", "formally", ""},
      {kAtEnd, "formally", "TIMEOUT_SIGN"},
      {"2030-06-02 09:57:59", "demo", "PREMATURE_SIGN_IN"},  // meeting mode: two minutes before
      {"2030-06-02 09:58:00", "demo", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.now) + " " + c.versionType);
    json r = salon("accepted", 6, true);
    r["versionType"] = c.versionType;
    r["systemTime"] = c.now;
    open(r, c.now);
    auto* scan = tapToScan();
    EXPECT_EQ(scan != nullptr, !*c.toastKey) << h.screen();
    if (*c.toastKey) {
      EXPECT_TRUE(toasted(c.toastKey)) << h.screen();
    }
    if (scan) {
      ASSERT_TRUE(h.driver.back());
    }
    h.runUntilIdle();
    advance(3s);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
  EXPECT_TRUE(sent("salonInviteSellerSign").empty());
}

TEST_F(SalonCheckIn, ARefusedCheckInOrServerTimeLeavesTheButtonAsItWas) {
  openAttending("accepted", kBeforeStart);
  reply("salonInviteSellerSign", "", "SIGN_CODE_ERROR", "不是本次沙龙的场地");
  ASSERT_NE(tapToScan(), nullptr);
  show(codeUntil(secondsOf(kBeforeStart) + 600));
  EXPECT_EQ(toast(), "toast: <icon_close> \"不是本次沙龙的场地\"") << h.screen();
  advance(3s);
  EXPECT_EQ(joinTitle(), "会前签到");

  testing_support::answer(h.server, kInviteService, "getSysdateTime", "", "CUSTOM_SERVER_ERROR", "");
  h.tap("joinButton");
  EXPECT_TRUE(toasted("CUSTOM_SERVER_ERROR")) << h.screen();
  EXPECT_EQ(scanner(), nullptr);
}

TEST_F(SalonCheckIn, ARefusedCameraShowsItsAlertAndChecksNothingIn) {
  for (auto refusal : {plat::CameraAuthorization::Denied, plat::CameraAuthorization::Restricted}) {
    plat::Camera::shared().setAuthorization(refusal);
    openAttending("accepted", kBeforeStart);
    ASSERT_NE(tapToScan(), nullptr) << h.screen();
    EXPECT_TRUE(shows(plat::localized("tips_authorization_camera"))) << h.screen();
    EXPECT_FALSE(h.driver.showCodeToCamera(codeUntil(secondsOf(kBeforeStart) + 600)));
    answer("确定");
    ASSERT_NE(scanner(), nullptr);
    ASSERT_TRUE(h.driver.back());
    h.runUntilIdle();
    EXPECT_EQ(h.driver.visibleController(), page.get());
    EXPECT_EQ(joinTitle(), "会前签到");
    EXPECT_TRUE(sent("salonInviteSellerSign").empty());
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonCheckIn, FullAttendanceOpensFromTheEndForTenMinutes) {
  struct Case {
    const char* now;
    const char* toast;  // "" when the scanner opens
  } cases[] = {
      {"2030-06-02 11:59:59", "还没到结束时间，不能全程参与签到！"},
      {kAtEnd, ""},
      {"2030-06-02 12:10:00", ""},
      {"2030-06-02 12:10:01", "时间已过，不能全程参与签到！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    openAttending("endSign", c.now);
    EXPECT_EQ(joinTitle(), "全程参与签到");
    auto* scan = tapToScan();
    EXPECT_EQ(scan != nullptr, !*c.toast) << h.screen();
    if (*c.toast) {
      EXPECT_NE(toast().find(c.toast), std::string::npos) << h.screen();
    }
    if (scan) {
      EXPECT_EQ(scan->scanType, 1);
      ASSERT_TRUE(h.driver.back());
    }
    h.runUntilIdle();
    advance(3s);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonCheckIn, FullAttendanceSendsTheVenueAndLeadsToTheEvaluation) {
  openAttending("endSign", kAfterEnd);
  reply("salonInviteEndSign", nullptr);
  ASSERT_NE(tapToScan(), nullptr);
  show(codeUntil(secondsOf(kAfterEnd) + 60));
  auto signs = sent("salonInviteEndSign");
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0]["sellerId"], "m-1");
  EXPECT_EQ(signs[0]["inviteId"], "s-1");
  EXPECT_TRUE(sent("salonInviteSellerSign").empty());
  EXPECT_EQ(toast(), "toast: <icon_complete> \"" + plat::localized("tips_sign_ok") + "\"");
  advance(3s);
  EXPECT_EQ(joinTitle(), "评价");

  // A stale code at the second check-in is refused the same way.
  openAttending("endSign", kAfterEnd);
  ASSERT_NE(tapToScan(), nullptr);
  show(codeUntil(secondsOf(kAfterEnd) - 2));
  EXPECT_TRUE(toasted("tips_Qrcode_overdue"));
  EXPECT_EQ(sent("salonInviteEndSign").size(), 1u);
}

TEST_F(SalonCheckIn, TheAttendeeRatesTheSpeakerOnceAndGetsTheRedPacket) {
  openAttending("evaluate", kAfterEnd);
  reply("saveUserComment", "12.50", "SUCCESS", "", kCommentService);
  h.tap("joinButton");
  ASSERT_TRUE(popupShown()) << h.screen();
  EXPECT_EQ(page->commentScoresLabel->text(), "100");
  // The stars touched at 4.3 of 5: steps of a tenth of a star, two points of the score.
  auto* stars = dynamic_cast<ITRateView*>(h.driver.findAny("rateView"));
  ASSERT_NE(stars, nullptr);
  const plat::Rect place = stars->frameInWindow();
  ASSERT_TRUE(h.driver.tapAt(plat::Point{place.x() + 129.5, place.y() + 15})) << h.driver.lastError();
  h.runUntilIdle();
  EXPECT_EQ(page->commentScoresLabel->text(), "86");
  h.tap("confirmTheRating");
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(h.driver.find("confirmTheRating"), nullptr);  // no second save from the closed panel
  ASSERT_EQ(saves().size(), 1u);
  const json str = saves()[0]["str"];
  EXPECT_EQ(str["inviteId"], "s-1");
  EXPECT_EQ(str["parentId"], "u-101");  // the seat holder
  EXPECT_EQ(str["score"], "86");
  EXPECT_EQ(str["toId"], "");
  EXPECT_EQ(str["content"], "");
  for (const char* part : {"attitudeScore", "punctualScore", "contentScore"}) EXPECT_EQ(str[part], "0") << part;
  EXPECT_EQ(str["isCryptonym"], "false");
  EXPECT_EQ(str["type"], "USER");
  EXPECT_EQ(toast(), "toast: <icon_complete> \"评价成功,您已获得听众红包12.50元\"") << h.screen();
  EXPECT_EQ(joinTitle(), "评价");
  advance(3s);
  EXPECT_EQ(joinTitle(), "已完成");
  EXPECT_FALSE(joinUsable());
}

TEST_F(SalonCheckIn, ARatingWithoutAPacketSpeaksOfNone) {
  for (const char* packet : {"", "0.00", "0", "SUCCESS"}) {
    SCOPED_TRACE(packet);
    openAttending("evaluate", kAfterEnd);
    reply("saveUserComment", packet, "SUCCESS", "", kCommentService);
    h.tap("joinButton");
    h.tap("confirmTheRating");
    EXPECT_EQ(toast(), "toast: <icon_complete> \"" + plat::localized("tips_comment_success") + "\"") << h.screen();
    advance(3s);
    EXPECT_EQ(joinTitle(), "已完成");
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonCheckIn, UntouchedStarsSendAHundredAndCancelSendsNothing) {
  openAttending("evaluate", kAfterEnd);
  h.tap("joinButton");
  h.tap("cancelTheScore");
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(saves().empty());
  EXPECT_EQ(joinTitle(), "评价");

  reply("saveUserComment", nullptr, "SYS_ERROR", "今天的红包已经发完了", kCommentService);
  h.tap("joinButton");
  h.tap("confirmTheRating");
  ASSERT_EQ(saves().size(), 1u);
  EXPECT_EQ(saves()[0]["str"]["score"], "100");
  EXPECT_EQ(toast(), "toast: <icon_close> \"今天的红包已经发完了\"") << h.screen();
  advance(3s);
  EXPECT_EQ(joinTitle(), "评价");
}

TEST_F(SalonCheckIn, AfterTheEndTheSeatHolderRatesTheParticipantsAndAnyoneElseTheSpeaker) {
  struct Case {
    const char* now;
    bool speaker;
    const char* toastKey;  // "" when the evaluation opens
  } cases[] = {
      {"2030-06-02 11:59:59", false, "COMMENT_TIME_ERROR"},
      {"2030-06-02 11:59:59", true, "COMMENT_TIME_ERROR"},
      {kAtEnd, false, ""},
      {kAtEnd, true, ""},
  };
  testing_support::answer(h.server, kCommentService, "getSalonKeepAnAppointment", testing_support::listPage({}, 1, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.now) + (c.speaker ? " speaker" : " attendee"));
    json r = salon("evaluate", 6, true);
    r["bidUser"] = person(c.speaker ? kMe : "u-101");
    r["bidPrice"] = "300";
    open(r, c.now);
    h.tap("joinButton");
    advance(1s);
    auto* evaluation = visible<ITsalonEvaluateMultiController>();
    if (*c.toastKey) {
      EXPECT_TRUE(toasted(c.toastKey)) << h.screen();
    }
    EXPECT_EQ(evaluation != nullptr, c.speaker && !*c.toastKey) << h.screen();
    EXPECT_EQ(popupShown(), !c.speaker && !*c.toastKey);
    if (evaluation) {
      EXPECT_EQ(evaluation->title(), "评价TA");
      EXPECT_EQ(evaluation->inviteId, "s-1");
      ASSERT_TRUE(h.driver.back());
    }
    ITPopupView::dismiss();
    h.runUntilIdle();
    advance(3s);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
  EXPECT_TRUE(saves().empty());
}

}  // namespace
}  // namespace salons_test
