// The speaker-salon page as its viewers drive it: the countdown from the server's time, the bid area and the bids
// with their replies, the join button over phases and roles, the join checks, the poll, the "Auction" push, the
// application going to the background and back, and a page that goes away.

#include <gtest/gtest.h>

#include <functional>

#include "SalonPagesFixture.h"
#include "accounts/ITUser.h"
#include "invitations/ITSearchinviteController.h"
#include "messages/MessageEvents.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITCountdownTimeView.h"
#include "salons/ITPriceRoundView.h"
#include "salons/ITSelectSalonManager.h"
#include "wallet/ITTopUpViewController.h"

namespace salons_test {
namespace {

using std::chrono_literals::operator""ms;

// The seat holder's question, which he is asked in place of a bid when the record already shows
// him holding the seat.
constexpr const char* kLeaderQuestion = "您的出价已经是最高了，继续加价吗？";

class SalonDetails : public SalonPages {
 protected:
  // Joins the eight digit labels from days to seconds, two digits each. For example, 4 days
  // 23:59:59 reads "04235959".
  std::string boxes() {
    const auto& c = *page->countdownTimeView;
    std::string all;
    for (const auto* l : {&c.dayfirstLabel, &c.daysecondLabel, &c.hoursfirstLabel, &c.hourssecondLabel,
                          &c.minutesfirstLabel, &c.minutessecondLabel, &c.secondsfirstLabel, &c.secondssecondLabel}) {
      all += (*l)->text();
    }
    return all;
  }
  // An attendee of a salon of six in the auction, the seat held by another at 200 yuan.
  json auction() {
    // Six attendees with this user attending is the smallest case that opens the bid area. u-101
    // holds the seat at 200, so a bid by this user is against another's price.
    json r = salon("accepted", 6, true);
    r["bidUser"] = person("u-101");
    r["bidPrice"] = "200";
    return r;
  }
};

TEST_F(SalonDetails, TheCountdownRunsFromTheServersTimeNotTheDevicesClock) {
  struct Case {
    const char* serverTime;
    const char* afterOneTick;
  } cases[] = {
      {kServerNow, "00205959"},             // 21 h to the close, one second gone
      {"2030-06-02 05:58:58", "00010101"},  // 3662 s to the close
      {"2030-05-28 07:00:00", "04235959"},  // five days
  };
  // The close is 2030-06-02 07:00:00, as the last-second test shows. From 2030-05-28 07:00:00 that
  // is 432000 s, and one tick later 431999 s is 4 d 23:59:59. From 05:58:58 it is 3662 s, and one
  // tick later 3661 s is 01:01:01.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serverTime);
    json r = auction();
    // Only the record's systemTime seeds the countdown, so the expected boxes never depend on the
    // device's clock.
    r["systemTime"] = c.serverTime;
    open(r);
    EXPECT_TRUE(countdownShown());
    advance(1s);
    EXPECT_EQ(boxes(), c.afterOneTick);
    // Each case pops its page and idles, so the next case opens a fresh page with fresh timers.
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, TheLastSecondShowsZerosAndTheNextTickEndsTheAuction) {
  json r = auction();
  r["systemTime"] = "2030-06-02 06:59:59";
  open(r);
  EXPECT_TRUE(bidAreaOpen());
  advance(1s);
  // At zero remaining, the area stays open for that last second. Only the tick that passes the
  // close shuts it, hides the countdown and drops the timer.
  EXPECT_EQ(boxes(), "00000000");
  EXPECT_TRUE(bidAreaOpen());
  advance(1s);
  EXPECT_FALSE(bidAreaOpen());
  EXPECT_FALSE(countdownShown());
  EXPECT_EQ(page->countDownTimer, nullptr);
}

TEST_F(SalonDetails, TheBidAreaOpensForSixAttendeesInTheAuction) {
  struct Case {
    const char* status;
    int attendees;
    bool attending, isOK;
    const char* serverTime;
    bool open;
  } cases[] = {
      {"accepted", 5, true, false, kServerNow, false},
      {"accepted", 6, true, false, kServerNow, true},
      {"evaluate", 6, true, false, kServerNow, true},
      {"released", 6, false, true, kServerNow, false},  // a visitor who may still join
      {"cancel", 6, true, false, kServerNow, false},
      {"accepted", 6, true, false, "2030-06-02 07:00:00", false},  // the close itself
  };
  // In these cases the area opens only for six attendees in accepted or evaluate status, seen by
  // an attendee before the close. Five attendees, a visitor, a cancelled salon or the close itself
  // keep it shut.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.attendees) + " " + c.serverTime);
    json r = salon(c.status, c.attendees, c.attending, c.isOK);
    r["systemTime"] = c.serverTime;
    open(r);
    EXPECT_EQ(bidAreaOpen(), c.open);
    // The bid button and the price bar follow the same open state as the area.
    EXPECT_EQ(page->speakerOperate->isEnabled(), c.open);
    EXPECT_EQ(page->priceBarView->enable(), c.open);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, TheJoinButtonFollowsPhaseAndRole) {
  struct Case {
    const char* status;
    bool isOK;
    const char* title;
    bool usable;
  } cases[] = {
      {"released", true, "我要参会", true},     {"fails", true, "我要参会", true},
      {"cancel", true, "已取消", false},        {"released", false, "我已申请", false},
      {"audit", false, "我已申请", false},      {" accepted ", false, "会前签到", true},
      {"endSign", false, "全程参与签到", true}, {"evaluate", false, "评价", true},
      {"achieve", false, "已完成", false},      {"fails", false, "爽约", false},
      {"youFails", false, "对方爽约", false},   {"failure", false, "邀约失败", false},
      {"overdue", false, "已过期", false},      {"reject", false, "被拒绝", false},
      {"invalid", false, "已失效", false},      {"cancel", false, "已取消", false},
      {"leaveEarly", false, "早退", false},
  };
  // The isOK flag marks a visitor and its negation an attendee. "fails" gives the join title for a
  // visitor but "爽约" for an attendee, so the title depends on role as well as status. " accepted "
  // with spaces still maps to check-in, and the button is never hidden.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + (c.isOK ? " visitor" : " attendee"));
    open(salon(c.status, 6, !c.isOK, c.isOK));
    EXPECT_EQ(joinTitle(), c.title);
    EXPECT_EQ(joinUsable(), c.usable);
    EXPECT_FALSE(page->joinButton->isHidden());
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, ABidSendsTheIncrementOverTheKnownPriceAndReloads) {
  reply("salonBidding", "250");
  open(auction());
  // The fourth picture is the 100-yuan increment. The bid sends that increment as bidPrice and the
  // record's 200 as currentPrice.
  ASSERT_TRUE(h.driver.tap(page->priceBarView->picture(3))) << h.driver.lastError();  // 100 yuan
  h.runUntilIdle();
  // Loads are counted after opening, so the reload 2.5 s after a successful bid shows as exactly
  // one more.
  const size_t before = loads();
  h.tap("speakerOperate");
  auto bids = sent("salonBidding");
  ASSERT_EQ(bids.size(), 1u);
  EXPECT_EQ(bids[0]["bidPrice"], "100");
  EXPECT_EQ(bids[0]["currentPrice"], "200");
  EXPECT_EQ(bids[0]["inviteId"], "s-1");
  EXPECT_EQ(bids[0]["userId"], kMe);
  EXPECT_TRUE(toasted("tips_bidding_operate_salon_success"));
  EXPECT_TRUE(page->speakerOperate->isEnabled());
  advance(2500ms);
  EXPECT_EQ(loads(), before + 1);
}

TEST_F(SalonDetails, TooLowAsksToBidOverTheServersHighestPrice) {
  // The refusal carries the server's highest price. The dialog offers +50 over it, so 300 gives a
  // total of 350.
  reply("salonBidding", nullptr, "BID_TOO_LOW", "300");
  open(auction());
  h.tap("speakerOperate");
  EXPECT_TRUE(shows("当前最高价300元，是否继续+50元？")) << h.screen();
  EXPECT_TRUE(shows("总价格：350元"));
  // Submitting sends a second bid of 50 over the server's 300, not over the record's 200.
  answer("提交");
  auto bids = sent("salonBidding");
  ASSERT_EQ(bids.size(), 2u);
  EXPECT_EQ(bids[1]["currentPrice"], "300");
  EXPECT_EQ(bids[1]["bidPrice"], "50");
  // The dialog comes again with the latest price; cancelling reloads and leaves the button usable.
  const size_t before = loads();
  // The second bid meets the same refusal, so the dialog returns. Cancelling sends nothing,
  // reloads once and frees the button.
  answer("取消");
  EXPECT_EQ(sent("salonBidding").size(), 2u);
  EXPECT_EQ(loads(), before + 1);
  EXPECT_TRUE(page->speakerOperate->isEnabled());
}

TEST_F(SalonDetails, TooLowShowsToTheFenThePriceItSendsAndTheTotalItReaches) {
  struct Case {
    const char* highest;
    const char* line;
    const char* total;
  } cases[] = {
      {"300.50", "当前最高价300.50元，是否继续+50元？", "总价格：350.50元"},
      {"300.5", "当前最高价300.50元，是否继续+50元？", "总价格：350.50元"},
      {"0.07", "当前最高价0.07元，是否继续+50元？", "总价格：50.07元"},
      {"1999.99", "当前最高价1999.99元，是否继续+50元？", "总价格：2049.99元"},
  };
  // Prices are shown to the fen: "300.5" appears as 300.50, and 0.07 + 50 totals 50.07. The
  // currentPrice sent is the server's string unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.highest);
    reply("salonBidding", nullptr, "BID_TOO_LOW", c.highest);
    open(auction());
    h.tap("speakerOperate");
    EXPECT_TRUE(shows(c.line)) << h.screen();
    EXPECT_TRUE(shows(c.total));
    answer("提交");
    const auto bids = sent("salonBidding");
    ASSERT_FALSE(bids.empty());
    EXPECT_EQ(bids.back()["currentPrice"], c.highest);
    EXPECT_EQ(bids.back()["bidPrice"], "50");
    answer("取消");
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, AnAuctionDialogGoesWhenTheRoundTableNoLongerBearsItOut) {
  // The seat holder's question, while a poll shows the seat taken by another.
  json held = auction();
  // With this user as seat holder, the tap asks the question instead of bidding.
  held["bidUser"] = person(kMe);
  open(held);
  h.tap("speakerOperate");
  ASSERT_TRUE(shows("您的出价已经是最高了，继续加价吗？"));
  // The next poll within 10 s shows u-101 holding the seat. The open question is then dismissed
  // unanswered and no bid goes out.
  reply("getSalonInviteInfo", auction());
  advance(10s);
  EXPECT_EQ(page->roundnessView->keynotespeaker, "u-101");
  EXPECT_EQ(h.screen().find("alert:"), std::string::npos) << h.screen();
  EXPECT_TRUE(sent("salonBidding").empty());
  // The offer over a refused bid's price, while a poll shows a higher one: the button is usable again at once.
  reply("salonBidding", nullptr, "BID_TOO_LOW", "300.50");
  h.tap("speakerOperate");
  ASSERT_TRUE(shows("当前最高价300.50元")) << h.screen();
  json higher = auction();
  higher["bidPrice"] = "400";
  // A poll showing 400 overtakes the refused 300.50 offer. The dialog is removed and the button is
  // usable at once, with only the first bid ever sent.
  reply("getSalonInviteInfo", higher);
  advance(10s);
  EXPECT_EQ(h.screen().find("alert:"), std::string::npos) << h.screen();
  EXPECT_TRUE(page->speakerOperate->isEnabled());
  EXPECT_EQ(sent("salonBidding").size(), 1u);
}

TEST_F(SalonDetails, ABidRefusedOtherwiseSaysWhyWithoutABareCodeAndKeepsTheRecord) {
  struct Case {
    const char* name;
    std::function<void(testing_support::FakeServer&)> answer;
    std::string toast;
  } cases[] = {
      {"a new code without text",
       [](testing_support::FakeServer& s) {
         testing_support::answer(s, kInviteService, "salonBidding", nullptr, "SOMETHING_NEW", "");
       },
       plat::localized("SYS_ERROR")},
      {"a code with the server's words",
       [](testing_support::FakeServer& s) {
         testing_support::answer(s, kInviteService, "salonBidding", nullptr, "SOMETHING_NEW", "竞拍已暂停");
       },
       "竞拍已暂停"},
      {"a known code without words",
       [](testing_support::FakeServer& s) {
         testing_support::answer(s, kInviteService, "salonBidding", nullptr, "STATUS_ERROR", "");
       },
       plat::localized("STATUS_ERROR")},
      {"lost to the network",
       [](testing_support::FakeServer& s) {
         s.on(kInviteService, "salonBidding",
              [](const demo::ApiRequest&) { return demo::ApiReply::text(502, "text/html", "Bad Gateway"); });
       },
       "网络不给力噢！"},
  };
  // Each case refuses the bid differently. The toast uses the server's words, else the localized
  // text of a known code, else SYS_ERROR. A 502 HTML reply gives the network text. The raw code
  // never shows, the model keeps bidPrice 200 and nothing reloads.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.answer(h.server);
    open(auction());
    const size_t before = loads();
    h.tap("speakerOperate");
    EXPECT_EQ(testing_support::toastLine(h.screen()).find("SOMETHING_NEW"), std::string::npos);
    EXPECT_NE(testing_support::toastLine(h.screen()).find(c.toast), std::string::npos) << h.screen();
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos);
    EXPECT_TRUE(page->speakerOperate->isEnabled());
    EXPECT_EQ(page->model->bidPrice, "200");
    EXPECT_EQ(loads(), before);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, ARefusedLoadSaysWhyWithoutABareCode) {
  struct Case {
    const char* msg;
    std::string toast;
  } cases[] = {{"", plat::localized("SYS_ERROR")}, {"沙龙已下线", "沙龙已下线"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    // A refused first load follows the same rule: the server's words, else SYS_ERROR, never the
    // code.
    testing_support::answer(h.server, kInviteService, "getSalonInviteInfo", nullptr, "SOMETHING_NEW", c.msg);
    reply("getSysdateTime", kServerNow);
    h.openPage();
    page = std::make_shared<ITsalonDetailsViewController>();
    page->setInviteId("s-1");
    h.nav->pushViewController(page, false);
    h.runUntilIdle();
    EXPECT_NE(testing_support::toastLine(h.screen()).find(c.toast), std::string::npos) << h.screen();
    EXPECT_EQ(h.screen().find("SOMETHING_NEW"), std::string::npos);
    // Lets the toast expire, so the next case's toast line holds only its own text.
    advance(3s);
  }
}

// A refusal says the server's words, else the text of its code, else the general failure text: never a bare code.
TEST_F(SalonDetails, JoinCancelAndLeaveRefusedSayWhyWithoutABareCodeAndKeepTheRecord) {
  logInAs(true);
  // This user publishes and holds the seat in this record, which the cancel action needs. Leave
  // uses an ordinary attendee's record.
  json own = salon("accepted", 5, true);
  own["userId"] = kMe;
  own["user"] = person(kMe);
  own["bidUser"] = person(kMe);
  struct Action {
    const char* name;
    const char* method;
    json record;
    std::function<void()> act;
    const char* title;
  } actions[] = {
      {"join", "participants", salon("released", 3, false, true),
       [this] {
         h.tap("joinButton");
         answer("确认");
       },
       "我要参会"},
      {"cancel", "cancelSalonInvite", own,
       [this] {
         h.tap("menuBtn");
         ASSERT_TRUE(h.driver.tap(h.driver.findText("  取消")));
         h.runUntilIdle();
         answer("确定");
       },
       "会前签到"},
      {"leave", "bowOutSalon", salon("accepted", 5, true),
       [this] {
         h.tap("menuBtn");
         ASSERT_TRUE(h.driver.tap(h.driver.findText("  退出")));
         h.runUntilIdle();
         answer("确定");
       },
       "会前签到"},
  };
  struct Refusal {
    const char* code;
    const char* msg;
    std::string toast;
  } refusals[] = {
      {"SOMETHING_NEW", "", plat::localized("SYS_ERROR")},
      {"STATUS_ERROR", "", plat::localized("STATUS_ERROR")},
      {"SOMETHING_NEW", "沙龙已锁定", "沙龙已锁定"},
  };
  // Every action meets every refusal. Each attempt sends exactly one request, toasts the reason
  // without the code, and after 3 s leaves the join title and the load count unchanged.
  for (auto& a : actions) {
    for (const auto& r : refusals) {
      SCOPED_TRACE(std::string(a.name) + " " + r.code + " " + r.msg);
      testing_support::answer(h.server, kInviteService, a.method, nullptr, r.code, r.msg);
      const size_t sentBefore = sent(a.method).size();
      open(a.record);
      const size_t before = loads();
      a.act();
      EXPECT_EQ(sent(a.method).size(), sentBefore + 1);
      const std::string toast = testing_support::toastLine(h.screen());
      EXPECT_NE(toast.find(r.toast), std::string::npos) << h.screen();
      EXPECT_EQ(toast.find(r.code), std::string::npos) << h.screen();
      advance(3s);
      EXPECT_EQ(joinTitle(), a.title);
      EXPECT_EQ(loads(), before);
      h.nav->popViewController(false);
      h.runUntilIdle();
    }
  }
}

// What the page knows after its own success holds until a reload says more: a tap then never repeats the action.
TEST_F(SalonDetails, AfterAJoinOrABidTheRecordSaysSoEvenWhenTheReloadFails) {
  logInAs(true);
  reply("participants", nullptr);
  open(salon("released", 3, false, true));
  h.tap("joinButton");
  answer("确认");
  testing_support::answer(h.server, kInviteService, "getSalonInviteInfo", nullptr, "SOMETHING_NEW", "");
  advance(2500ms);
  // The join's own success sets the check-in title, even though the reload that follows fails.
  EXPECT_EQ(joinTitle(), "会前签到");
  h.tap("joinButton");
  // A second tap neither repeats the join nor shows the conditions warning again.
  EXPECT_EQ(sent("participants").size(), 1u);
  EXPECT_EQ(h.screen().find(plat::localized("tips_participants_condition_warning")), std::string::npos);
  h.nav->popViewController(false);
  h.runUntilIdle();
  advance(3s);

  reply("salonBidding", "250");
  open(auction());
  h.tap("speakerOperate");
  ASSERT_TRUE(toasted("tips_bidding_operate_salon_success"));
  testing_support::answer(h.server, kInviteService, "getSalonInviteInfo", nullptr, "SOMETHING_NEW", "");
  advance(2500ms);
  h.tap("speakerOperate");
  // After a successful 250 bid and a failed reload, the page counts this user as seat holder, so
  // it asks the leader question instead of offering a price over the highest.
  EXPECT_TRUE(shows(kLeaderQuestion)) << h.screen();
  EXPECT_EQ(h.screen().find("当前最高价"), std::string::npos);
  EXPECT_EQ(sent("salonBidding").size(), 1u);
  answer("确认");
  ASSERT_EQ(sent("salonBidding").size(), 2u);
  // The bid after confirming uses his own 250, formatted to two decimals, as the highest price
  // known.
  EXPECT_EQ(sent("salonBidding")[1]["currentPrice"], "250.00") << "his own bid is the highest he knows";
}

TEST_F(SalonDetails, AnUnreadableServerTimeSaysTheSameForJoinCheckInAndEvaluation) {
  logInAs(true);
  struct Case {
    const char* name;
    json record;
    const char* serverTime;
  } cases[] = {
      {"join", salon("released", 3, false, true), "tomorrow"},
      {"check-in", salon("accepted", 3, true), "2030-13-40 99:00:00"},
      {"full attendance", salon("endSign", 3, true), ""},
      {"evaluation", salon("evaluate", 3, true), "tomorrow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.record);
    // This is set after opening, so only the time fetched by the tap reads it.
    reply("getSysdateTime", c.serverTime);
    h.tap("joinButton");
    EXPECT_TRUE(toasted("SYS_ERROR")) << h.screen();
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos);
    EXPECT_EQ(h.driver.visibleController(), page.get());
    EXPECT_EQ(h.screen().find("commentTaView"), std::string::npos);
    // Restores a readable time before the next case opens its page.
    reply("getSysdateTime", kServerNow);
    advance(3s);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, ATooLowReplyWithoutAPriceOffersNothingToBidOn) {
  // A BID_TOO_LOW reply whose price is not a number opens no dialog. It toasts the code's text and
  // reloads once.
  reply("salonBidding", nullptr, "BID_TOO_LOW", "很高");
  open(auction());
  const size_t before = loads();
  h.tap("speakerOperate");
  EXPECT_EQ(h.screen().find("alert:"), std::string::npos) << h.screen();
  EXPECT_TRUE(toasted("BID_TOO_LOW"));
  EXPECT_EQ(loads(), before + 1);
}

TEST_F(SalonDetails, TooLittleBalanceOffersTheTopUp) {
  reply("salonBidding", nullptr, "TOO_LITTLE_BALANCE", "余额不足");
  open(auction());
  h.tap("speakerOperate");
  EXPECT_TRUE(shows("余额不足"));
  answer("取消");
  EXPECT_EQ(visible<ITsalonDetailsViewController>(), page.get());
  h.tap("speakerOperate");
  // A second tap brings the same balance alert; 充值 opens the top-up page.
  answer("充值");
  EXPECT_NE(visible<ITTopUpViewController>(), nullptr);
}

TEST_F(SalonDetails, TheSeatHolderIsAskedBeforeRaisingHisOwnBid) {
  reply("salonBidding", "250");
  json r = auction();
  r["bidUser"] = person(kMe);
  open(r);
  h.tap("speakerOperate");
  EXPECT_TRUE(shows("您的出价已经是最高了，继续加价吗？"));
  answer("取消");
  EXPECT_TRUE(sent("salonBidding").empty());
  h.tap("speakerOperate");
  answer("确认");
  EXPECT_EQ(sent("salonBidding").size(), 1u);
}

TEST_F(SalonDetails, JoiningChecksRealNameSeatsAndStartBeforeTheConditions) {
  struct Case {
    bool userReal, recordReal;
    const char* kaa;
    const char* seats;
    const char* serverTime;
    const char* expect;  // an alert title or a toast text
  } cases[] = {
      {false, false, "3", "10", kServerNow, "实名认证"},
      {true, false, "3", "10", kServerNow, "提示"},
      {false, true, "3", "10", kServerNow, "提示"},
      {true, false, "10", "10", kServerNow, "沙龙火爆人数已满，已不可参与"},
      {true, false, "", "", kServerNow, "沙龙火爆人数已满，已不可参与"},  // no head count reads as full
      {true, false, "3", "10", kStart, "沙龙已经开始"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kaa) + "/" + c.seats + " " + c.serverTime + (c.userReal ? " real" : ""));
    logInAs(c.userReal);
    json r = salon("released", 0, false, true);
    r["isRealName"] = c.recordReal;
    r["KAACount"] = c.kaa;
    r["inviteCount"] = c.seats;
    open(r, c.serverTime);
    h.tap("joinButton");
    EXPECT_TRUE(shows(c.expect)) << h.screen();
    EXPECT_TRUE(sent("participants").empty());
    // Only an alert needs dismissing; toasts pass with the 3 s advance.
    if (h.screen().find("alert:") != std::string::npos) answer("取消");
    advance(3s);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, ConfirmingTheConditionsJoinsAndReloadsAsAnAttendee) {
  logInAs(true);
  reply("participants", nullptr);
  open(salon("released", 3, false, true));
  h.tap("joinButton");
  // Cancelling the first conditions alert sends nothing; the second tap shows it again.
  answer("取消");
  h.tap("joinButton");
  EXPECT_TRUE(shows(plat::localized("tips_participants_condition_warning")));
  answer("确认");
  ASSERT_EQ(sent("participants").size(), 1u);
  EXPECT_EQ(sent("participants")[0]["inviteId"], "s-1");
  EXPECT_TRUE(toasted("tips_attenda_meeting_success"));
  const size_t before = loads();
  reply("getSalonInviteInfo", salon("accepted", 4, true));
  // The join's reload comes 2.5 s after success and brings the accepted record, so the title
  // becomes check-in.
  advance(2500ms);
  EXPECT_EQ(loads(), before + 1);
  EXPECT_EQ(joinTitle(), "会前签到");
}

TEST_F(SalonDetails, ThePollLoadsForThoseInvolvedAndForOthersOnlyDuringTheAuction) {
  struct Case {
    const char* name;
    json record;
    size_t loadsIn30s;
  } cases[] = {
      {"attendee", salon("accepted", 3, true), 3},
      {"visitor in the auction", salon("released", 3, false, true), 3},
      {"visitor after the close",
       [] {
         json r = salon("released", 3, false, true);
         r["systemTime"] = "2030-06-02 08:00:00";
         return r;
       }(),
       0},
      {"cancelled", salon("cancel", 3, true), 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.record);
    const size_t before = loads();
    advance(30s);
    EXPECT_EQ(loads() - before, c.loadsIn30s);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, AnAuctionPushReloadsOnlyThisSalonWhileItIsAccepted) {
  struct Case {
    const char* status;
    bool attending, isOK;
    const char* pushed;
    size_t reloads;
  } cases[] = {
      {"accepted", true, false, "s-1", 1},
      {"audit", true, false, "s-1", 1},
      {"accepted", true, false, "s-2", 0},
      {"released", false, true, "s-1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.pushed);
    open(salon(c.status, 3, c.attending, c.isOK));
    const size_t before = loads();
    plat::Application::current().notificationCenter().post(messages::kAuctionEvent,
                                                           json{{"inviteId", c.pushed}, {"type", "Auction"}});
    h.runUntilIdle();
    EXPECT_EQ(loads() - before, c.reloads);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetails, TheBackgroundStopsBothTimersAndTheForegroundResumesFromAFreshServerTime) {
  open(auction());
  advance(1s);
  const std::string shown = boxes();
  const size_t before = loads();
  const size_t times = sent("getSysdateTime").size();
  ASSERT_TRUE(h.driver.enterBackground());
  advance(30s);
  EXPECT_EQ(loads(), before);
  EXPECT_EQ(boxes(), shown);
  // The background stops both the countdown and the poll and resets countdownStartTime to 0.
  EXPECT_EQ(page->countdownStartTime, 0);
  reply("getSysdateTime", "2030-06-02 05:58:58");
  ASSERT_TRUE(h.driver.enterForeground());
  h.runUntilIdle();
  // Returning fetches the server time once more. From 05:58:58, one tick shows 01:01:01 as in the
  // countdown test, and the poll resumes with one load in 10 s.
  EXPECT_EQ(sent("getSysdateTime").size(), times + 1);
  advance(1s);
  EXPECT_EQ(boxes(), "00010101");
  advance(10s);
  EXPECT_EQ(loads(), before + 1);
}

TEST_F(SalonDetails, APageUnderAProfileStopsAndResumesWhenItComesBack) {
  open(auction());
  // Opening a seat's profile covers the page, which stops its poll and drops its countdown timer.
  ASSERT_TRUE(h.driver.tap(page->roundnessView->seat(1))) << h.driver.lastError();
  h.runUntilIdle();
  ASSERT_NE(visible<ITUserInfoViewController>(), nullptr);
  const size_t before = loads();
  advance(30s);
  EXPECT_EQ(loads(), before);
  EXPECT_EQ(page->countDownTimer, nullptr);
  // Becoming active again does not wake a page that is not on screen.
  ASSERT_TRUE(h.driver.enterBackground());
  ASSERT_TRUE(h.driver.enterForeground());
  advance(30s);
  EXPECT_EQ(loads(), before);
  ASSERT_TRUE(h.driver.back());
  // Only the return on screen restarts the timers: 11 s covers the pop's transition and one 10 s
  // poll.
  advance(11s);  // the pop's transition, then one poll
  EXPECT_EQ(loads(), before + 1);
  EXPECT_NE(page->countDownTimer, nullptr);
}

TEST_F(SalonDetails, APageThatWentAwayTakesNoLateReplyAndStartsNoTimer) {
  reply("getSalonInviteInfo", auction());
  reply("getSysdateTime", kServerNow);
  h.openPage();
  auto details = std::make_shared<ITsalonDetailsViewController>();
  details->setInviteId("s-1");
  h.nav->pushViewController(details, false);
  // Pushed and popped before any reply arrives, with the last strong reference released next. The
  // page must be destroyed, and its first load must not lead to further loads, timers or toasts.
  h.nav->popViewController(false);
  std::weak_ptr<ITsalonDetailsViewController> gone = details;
  details.reset();
  h.runUntilIdle();
  EXPECT_TRUE(gone.expired());
  advance(30s);
  EXPECT_EQ(loads(), 1u);
  EXPECT_EQ(testing_support::toastLine(h.screen()), "");
}

// A failing load toasts on the first failure and then on every third. Loads 2 and 3 stay silent
// and load 4 toasts again, while the 10 s poll keeps retrying.
TEST_F(SalonDetails, AFailedLoadKeepsThePlaceholderToastsEveryThirdNetworkFailureAndThePollRetries) {
  reply("getSalonInviteInfo", nullptr, "CUSTOM_SERVER_ERROR", "网络不给力噢！");
  reply("getSysdateTime", kServerNow);
  h.openPage();
  page = std::make_shared<ITsalonDetailsViewController>();
  page->setInviteId("s-1");
  h.nav->pushViewController(page, false);
  h.runUntilIdle();
  EXPECT_TRUE(toasted("CUSTOM_SERVER_ERROR"));
  advance(10500ms);
  EXPECT_EQ(loads(), 2u);
  EXPECT_EQ(testing_support::toastLine(h.screen()), "");
  advance(10s);
  EXPECT_EQ(loads(), 3u);
  EXPECT_EQ(testing_support::toastLine(h.screen()), "");
  advance(10s);
  EXPECT_EQ(loads(), 4u);
  EXPECT_TRUE(toasted("CUSTOM_SERVER_ERROR"));
  reply("getSalonInviteInfo", salon("accepted", 3, true));
  // The next successful poll fills the labels: attendees over seats, and the start time with year,
  // month, day and minute.
  advance(10s);
  EXPECT_EQ(page->themeLabel->text(), "硬件创业沙龙");
  EXPECT_EQ(page->attendanceLabel->text(), "3人/10人");
  EXPECT_EQ(page->startTimeLabel->text(), "2030年06月02日 10:00");
}

TEST_F(SalonDetails, TheSpeakerOpensAProfileOnlyOnceSomeoneHasBid) {
  open(auction());
  ASSERT_TRUE(h.driver.tap(page->roundnessView->keynotespeakerImageView.get())) << h.driver.lastError();
  advance(500ms);  // the push
  EXPECT_NE(visible<ITUserInfoViewController>(), nullptr);
  // The publisher "holds" the seat at 0 while nobody has bid: the speaker opens no one.
  reply("getSalonInviteInfo", salon("accepted", 3, true));
  ASSERT_TRUE(h.driver.back());
  advance(11s);
  ASSERT_TRUE(h.driver.tap(page->roundnessView->keynotespeakerImageView.get())) << h.driver.lastError();
  advance(500ms);
  EXPECT_EQ(visible<ITsalonDetailsViewController>(), page.get());
  EXPECT_EQ(page->roundnessView->keynotespeaker, "");
}

TEST_F(SalonDetails, APasswordSalonUnlockedFromTheSearchOpensOnItsDetails) {
  json row = salon("released", 5, false, true);
  row["isPassword"] = true;
  reply("searchInvite", testing_support::listPage({row}, 1, 1));
  reply("validateSalonPassword", "true");
  reply("getSalonInviteInfo", row);
  reply("getSysdateTime", kServerNow);
  h.openPage(std::make_shared<ITSearchinviteController>());
  advance(1s);  // the list's first refresh
  // The list's cover asks for the password. validateSalonPassword is sent once with the typed
  // text, and the details page opens with the join still offered.
  h.tap("passwordCover");
  ASSERT_TRUE(h.driver.type("passwordTxt", "2580"));
  h.tap("passwordSubmitBtn");
  advance(3s);
  auto* details = visible<ITsalonDetailsViewController>();
  ASSERT_NE(details, nullptr) << h.screen();
  EXPECT_EQ(details->inviteId, "s-1");
  EXPECT_EQ(details->joinButton->currentTitle(), "我要参会");
  EXPECT_EQ(details->title(), "活动详情");
  ASSERT_EQ(sent("validateSalonPassword").size(), 1u);
  EXPECT_EQ(sent("validateSalonPassword")[0]["invitePassword"], "2580");
}

// Opened as the nearby map, a message or a push opens it, without its list's cover, a password salon asks for its
// password where its join is refused for it: a wrong answer and the server's pause say so and join nothing; the right
// one joins, once.
TEST_F(SalonDetails, APasswordSalonOpenedWithoutItsCoverAsksThePasswordWhereTheJoinIsRefused) {
  logInAs(true);
  json record = salon("released", 3, false, true);
  record["isPassword"] = true;
  // The join's SALON_PASSWORD_REQUIRED refusal must open the password pop-up rather than toast its
  // message.
  reply("participants", nullptr, "SALON_PASSWORD_REQUIRED", "请先输入沙龙口令");
  open(record);
  const auto join = [&] {
    h.tap("joinButton");
    answer("确认");
  };
  const auto enter = [&](const char* password) {
    ASSERT_NE(h.driver.findAny("passWordView"), nullptr) << "the pop-up asks for the password\n" << h.screen();
    ASSERT_TRUE(h.driver.type("passwordTxt", password)) << h.driver.lastError();
    h.tap("passwordSubmitBtn");
  };
  join();
  EXPECT_EQ(sent("participants").size(), 1u);
  EXPECT_FALSE(shows("请先输入沙龙口令")) << "asked, not refused";

  reply("validateSalonPassword", "false");
  // A wrong answer says so, closes the pop-up and sends no join.
  enter("1111");
  EXPECT_TRUE(shows("口令错误!")) << h.screen();
  EXPECT_EQ(h.driver.findAny("passWordView"), nullptr);
  advance(3s);
  EXPECT_EQ(sent("participants").size(), 1u) << "a wrong answer joins nothing";
  EXPECT_EQ(joinTitle(), "我要参会");

  // The next try asks the password before it sends anything the server would refuse again; the server's pause says
  // so.
  join();
  EXPECT_EQ(sent("participants").size(), 1u);
  reply("validateSalonPassword", nullptr, "PASSWORD_TRIES_EXCEEDED", "口令错误次数太多，请稍后再试");
  enter("2580");
  EXPECT_TRUE(shows("口令错误次数太多，请稍后再试")) << h.screen();
  advance(3s);
  EXPECT_EQ(sent("participants").size(), 1u);

  join();
  reply("validateSalonPassword", "true");
  reply("participants", nullptr);
  reply("getSalonInviteInfo", salon("accepted", 4, true));
  // The right answer validates, then joins exactly once. It records the salon as unlocked for this
  // user, and the reload turns the title to check-in.
  enter("2580");
  EXPECT_TRUE(shows("口令正确！")) << h.screen();
  advance(3s);
  ASSERT_EQ(sent("participants").size(), 2u) << "the join goes once, after the right answer";
  EXPECT_EQ(sent("participants")[1]["inviteId"], "s-1");
  EXPECT_TRUE(toasted("tips_attenda_meeting_success")) << h.screen();
  advance(3s);
  EXPECT_EQ(joinTitle(), "会前签到");
  const auto asked = sent("validateSalonPassword");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0]["invitePassword"], "1111");
  EXPECT_EQ(asked[2]["invitePassword"], "2580");
  EXPECT_EQ(asked[2]["inviteId"], "s-1");
  EXPECT_TRUE(ITSelectSalonManager::isUnlocked("s-1", kMe));
  EXPECT_EQ(sent("participants").size(), 2u);
}

}  // namespace
}  // namespace salons_test
