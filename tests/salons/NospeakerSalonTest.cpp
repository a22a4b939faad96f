// The details page of a salon without a speaker as its users drive it against the fake server: the action button
// by role and status, applying through the message editor, checking in by scanning the venue's code, "评价", the
// seats, the re-reads while on screen, and the publisher's menu (inviting users, calling the salon off).

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "core/ITTextView.h"
#include "core/ITTimeUtil.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "messages/MessageEvents.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITScanCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITsalonInvitationUserViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The one start time that both the record and serverTimeBeforeStart use, so the page's start and
// the fake server clock always refer to the same moment.
constexpr const char* kStart = "2026-12-20 19:00:00";

// Builds a record in the shape getSalonInviteInfo returns. The participants become users p-0 to
// p-(n-1), and KAACount holds n as text while inviteCount is fixed at 9, so the head count reads
// "n人/9人". For example, participants = 10 gives p-0 to p-9 and "10人/9人". The sellerId m-2001 is
// the venue code that the check-in test scans.
json salon(const std::string& publisher, const std::string& status, bool isOK, int participants = 2) {
  json users = json::array();
  // Each id is p-i, so participant i is the user the seats test expects in seat i.
  for (int i = 0; i < participants; ++i) users.push_back({{"userId", "p-" + std::to_string(i)}, {"userName", "人"}});
  return {{"id", "s-1"},
          {"userId", publisher},
          {"status", status},
          {"isOK", isOK},
          {"isRealName", false},
          {"isAreEligible", "true"},
          {"startTime", kStart},
          {"endTime", "2026-12-20 21:00:00"},
          {"inviteTitie", "读书会"},
          {"KAACount", std::to_string(participants)},
          {"inviteCount", "9"},
          {"sellerId", "m-2001"},
          {"allowBidding", false},
          {"seller", {{"sellerName", "静安会议室"}, {"sellerAddress", "南京西路1号"}, {"landlineNumber", "021-1234"}}},
          {"appointmentUserList", users}};
}

// Each open() replaces page with a fresh details page. h holds the fake server, the navigation
// stack and the driver that every helper goes through.
class NospeakerSalon : public ::testing::Test {
 protected:
  // Logs in as u-1, the id the case tables treat as the viewer. realName = false is what triggers
  // the certification prompt. A failed ASSERT here returns only from this helper.
  void logIn(bool realName = true) {
    ITUser me;
    me.userId = "u-1";
    me.userName = "小林";
    me.isRealName = realName;
    ASSERT_TRUE(h.logIn(me));
  }
  // Queues the fake server's answer to an inviteService method. The code defaults to SUCCESS and
  // the message to empty, so passing only a result means success without words.
  void reply(const std::string& method, const json& result, const std::string& code = "SUCCESS",
             const std::string& msg = "") {
    testing_support::answer(h.server, "inviteService", method, result, code, msg);
  }
  // Returns the requests the page made to that method, in order. Comparing counts before and after
  // an action shows exactly what the action sent.
  std::vector<json> sent(const std::string& method) { return testing_support::sent(h.server, "inviteService", method); }
  // The answer is queued before the page opens, so the page's first load finds it. settle() lets
  // that load finish before any assertion runs.
  void open(const json& record) {
    reply("getSalonInviteInfo", record);
    page = ITsalonNospeakerDetailsViewController::init();
    page->setInviteId("s-1");
    h.openPage(page);
    h.settle();
  }
  // The server's clock `seconds` before the start.
  void serverTimeBeforeStart(int seconds) {
    // Parses kStart, subtracts the offset and formats the result as the server's time. For
    // example, 3600 gives a clock one hour before 19:00.
    auto start = ITTimeUtil::strToDateWithstr(kStart);
    reply("getSysdateTime", ITTimeUtil::strToDate_v9(*start - std::chrono::seconds(seconds)));
  }
  // Searches the whole screen dump, so this matches toasts, alerts and labels alike.
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  std::string toast() { return testing_support::toastLine(h.screen()); }
  // The publisher's menu exists only as a right bar button item, so a null item means no menu.
  bool hasMenu() { return page->navigationItem().rightBarButtonItem() != nullptr; }
  // The publisher's menu opened and the row of `title` tapped.
  void choose(const std::string& title) {
    h.tap("menuBtn");
    // Menu rows are titled with two leading spaces, so the search text is padded the same way.
    ASSERT_TRUE(h.driver.tap(h.driver.findText("  " + title))) << h.driver.lastError() << "\n" << h.screen();
    h.settle();
  }
  // Taps an alert or sheet button by its title, then lets whatever that button starts finish.
  void answer(const std::string& button) {
    ASSERT_TRUE(h.driver.answerAlert(button)) << h.driver.lastError() << "\n" << h.screen();
    h.settle();
  }

  testing_support::AppHarness h;
  std::shared_ptr<ITsalonNospeakerDetailsViewController> page;
};

TEST_F(NospeakerSalon, TheButtonFollowsTheViewersRoleAndTheStatus) {
  struct Case {
    const char* publisher;
    const char* status;
    bool isOK;
    bool shown;
    const char* title;
    bool usable;
  };
  // u-1 is the logged-in viewer and u-9 is someone else. The publisher of a released salon gets no
  // button whatever isOK says, while any other viewer gets 我要参会. Accepted shows a usable 签到 to the
  // publisher too. Every end state shows a title that cannot be tapped.
  const Case cases[] = {
      {"u-1", "released", false, false, "", false},       {"u-1", "released", true, false, "", false},
      {"u-9", "released", true, true, "我要参会", true},  {"u-9", "audit", false, true, "我已申请", false},
      {"u-9", "accepted", false, true, "签到", true},     {"u-1", "accepted", true, true, "签到", true},
      {"u-9", "evaluate", false, true, "评价", true},     {"u-9", "achieve", false, true, "已完成", false},
      {"u-9", "fails", false, true, "爽约", false},       {"u-9", "youFails", false, true, "对方爽约", false},
      {"u-9", "failure", false, true, "邀约失败", false}, {"u-9", "overdue", false, true, "已过期", false},
      {"u-9", "reject", false, true, "被拒绝", false},    {"u-9", "invalid", false, true, "已失效", false},
      {"u-9", "cancel", false, true, "已取消", false},    {"u-9", "haveAccepted", false, true, "已签到", false},
  };
  logIn();
  // Each case opens a fresh page and pops back to the root at the end, so no state carries from
  // one case to the next.
  for (const auto& c : cases) {
    open(salon(c.publisher, c.status, c.isOK));
    // Tags every failure in this case with its publisher and status.
    SCOPED_TRACE(std::string(c.publisher) + " " + c.status);
    EXPECT_EQ(page->title(), "活动详情");
    EXPECT_EQ(!page->joinView->isHidden(), c.shown);
    if (c.shown) {
      EXPECT_EQ(page->joinBtn->currentTitle(), c.title);
      EXPECT_EQ(page->joinBtn->isUserInteractionEnabled(), c.usable);
    } else {
      // A hidden button also collapses its view to zero height, so no empty gap is left in the
      // layout.
      EXPECT_EQ(page->joinView->frame().height(), 0);
    }
    EXPECT_EQ(page->themeLbl->text(), "读书会");
    // Two participants out of nine invited gives "2人/9人".
    EXPECT_EQ(page->numberLbl->text(), "2人/9人");
    // kStart "2026-12-20 19:00:00" is shown as "2026年12月20日 19:00", with the seconds dropped.
    EXPECT_EQ(page->startTimeLbl->text(), "2026年12月20日 19:00");
    h.nav->popToRootViewController(false);
    h.settle();
  }
  // The last load asked for s-1 on behalf of the logged-in user.
  EXPECT_EQ(sent("getSalonInviteInfo").back()["inviteId"], "s-1");
  EXPECT_EQ(sent("getSalonInviteInfo").back()["userId"], "u-1");
}

TEST_F(NospeakerSalon, AViewerAppliesThroughTheMessageEditorBeforeTheStart) {
  logIn();
  open(salon("u-9", "released", true));
  // Zero seconds before the start already counts as started: the tap is refused with
  // INVITE_ALREADY_STARTED. One second before (the next step) is enough to reach the editor.
  serverTimeBeforeStart(0);
  h.tap("joinBtn");
  EXPECT_TRUE(shows(plat::localized("INVITE_ALREADY_STARTED"))) << h.screen();
  // Lets the toast pass before the next step, so the next screen dump starts clean.
  h.driver.advance(3s);

  serverTimeBeforeStart(1);
  reply("applyForSalonAppointment", nullptr);
  h.tap("joinBtn");
  auto* editor = dynamic_cast<ITInviteleaveMessageController*>(h.driver.visibleController());
  ASSERT_NE(editor, nullptr) << h.screen();
  EXPECT_EQ(editor->title(), "沙龙留言");
  EXPECT_EQ(editor->leaveWordType, 2);
  ASSERT_TRUE(h.driver.type("textView", "想来听听")) << h.driver.lastError();
  h.tap("sendBtn");
  // Waits out the send so the editor can close back to the details page.
  h.driver.advance(3s);
  h.settle();
  auto applied = sent("applyForSalonAppointment");
  // Exactly one application goes out, carrying the salon id and the words as typed.
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0]["inviteId"], "s-1");
  EXPECT_EQ(applied[0]["content"], "想来听听");
  EXPECT_EQ(h.driver.visibleController(), page.get()) << h.screen();
  // After sending, the page shows the applied state (audit, 我已申请) and can no longer be tapped.
  EXPECT_EQ(page->model->status, "audit");
  EXPECT_EQ(page->joinBtn->currentTitle(), "我已申请");
  EXPECT_FALSE(page->joinBtn->isUserInteractionEnabled());
}

// Opened without its list's cover (the nearby map, a message, a push), a password salon asks for its password where
// its application is refused for it, on the editor that holds the words: a wrong answer and the server's pause say so
// and send nothing; the right one sends the application as written, once.
TEST_F(NospeakerSalon, APasswordSalonOpenedWithoutItsCoverAsksThePasswordWhereTheApplicationIsRefused) {
  logIn();
  json record = salon("u-9", "released", true);
  record["isPassword"] = true;
  open(record);
  serverTimeBeforeStart(600);
  // The first application is refused with SALON_PASSWORD_REQUIRED. The page must turn that refusal
  // into a password prompt instead of showing the server's message.
  reply("applyForSalonAppointment", nullptr, "SALON_PASSWORD_REQUIRED", "请先输入沙龙口令");
  h.tap("joinBtn");
  auto* editor = dynamic_cast<ITInviteleaveMessageController*>(h.driver.visibleController());
  ASSERT_NE(editor, nullptr) << h.screen();
  ASSERT_TRUE(h.driver.type("textView", "想来听听")) << h.driver.lastError();
  // Expects the password pop-up to be up, types into it and submits. It is used once for each of
  // the three answers below.
  const auto enter = [&](const char* password) {
    ASSERT_NE(h.driver.findAny("passWordView"), nullptr) << "the pop-up asks for the password\n" << h.screen();
    ASSERT_TRUE(h.driver.type("passwordTxt", password)) << h.driver.lastError();
    h.tap("passwordSubmitBtn");
  };
  h.tap("sendBtn");
  // One application has gone out so far: the refused one.
  EXPECT_EQ(sent("applyForSalonAppointment").size(), 1u);
  EXPECT_FALSE(shows("请先输入沙龙口令")) << "asked, not refused";

  // The server answers the check with the text "false", not a boolean.
  reply("validateSalonPassword", "false");
  enter("1111");
  EXPECT_TRUE(shows("口令错误!")) << h.screen();
  h.driver.advance(3s);
  h.settle();
  // A wrong password sends no application, and the editor stays on screen with its words kept.
  EXPECT_EQ(sent("applyForSalonAppointment").size(), 1u) << "a wrong answer sends nothing";
  EXPECT_EQ(h.driver.visibleController(), editor) << h.screen();
  EXPECT_EQ(editor->textView->text(), "想来听听");

  // The next send asks the password before it sends anything the server would refuse again; the server's pause says
  // so.
  h.tap("sendBtn");
  EXPECT_EQ(sent("applyForSalonAppointment").size(), 1u);
  // The second attempt is answered with PASSWORD_TRIES_EXCEEDED, and its message must appear as
  // the server wrote it.
  reply("validateSalonPassword", nullptr, "PASSWORD_TRIES_EXCEEDED", "口令错误次数太多，请稍后再试");
  enter("2580");
  EXPECT_TRUE(shows("口令错误次数太多，请稍后再试")) << h.screen();
  h.driver.advance(3s);
  h.settle();
  EXPECT_EQ(sent("applyForSalonAppointment").size(), 1u);

  h.tap("sendBtn");
  // Both answers are queued before the password is entered, because the right password sends the
  // application straight away.
  reply("validateSalonPassword", "true");
  reply("applyForSalonAppointment", nullptr);
  enter("2580");
  EXPECT_TRUE(shows("口令正确！")) << h.screen();
  h.driver.advance(3s);
  h.settle();
  const auto applied = sent("applyForSalonAppointment");
  // The refused first try plus the one sent after the right password makes two.
  ASSERT_EQ(applied.size(), 2u) << "the application goes once, after the right answer";
  EXPECT_EQ(applied[1]["inviteId"], "s-1");
  EXPECT_EQ(applied[1]["content"], "想来听听");
  h.driver.advance(3s);
  h.settle();
  EXPECT_EQ(h.driver.visibleController(), page.get()) << h.screen();
  EXPECT_EQ(page->joinBtn->currentTitle(), "我已申请");
  const auto asked = sent("validateSalonPassword");
  // Three password checks went out in order: 1111 (wrong), 2580 (paused) and 2580 (right).
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0]["invitePassword"], "1111");
  EXPECT_EQ(asked[2]["invitePassword"], "2580");
  EXPECT_EQ(asked[2]["inviteId"], "s-1");
  EXPECT_EQ(sent("applyForSalonAppointment").size(), 2u);
}

// A viewer without a real name is warned on tapping. Cancelling leaves the page in place, and the
// server clock is never asked, so the warning comes before any time check.
TEST_F(NospeakerSalon, AViewerWithoutRealNameIsAskedToCertifyFirst) {
  logIn(false);
  open(salon("u-9", "released", true));
  h.tap("joinBtn");
  EXPECT_TRUE(shows(plat::localized("tips_autonym_authentication_warning"))) << h.screen();
  ASSERT_TRUE(h.driver.answerAlert("取消"));
  h.settle();
  EXPECT_TRUE(sent("getSysdateTime").empty());
  EXPECT_EQ(h.driver.visibleController(), page.get());
}

TEST_F(NospeakerSalon, AnAcceptedParticipantChecksInByScanningTheVenuesCode) {
  logIn();
  open(salon("u-9", "accepted", false));
  // 3601 seconds before the start is too early to check in. At 3600, exactly one hour, the scanner
  // opens.
  serverTimeBeforeStart(3601);
  h.tap("joinBtn");
  EXPECT_TRUE(shows(plat::localized("PREMATURE_SIGN_IN"))) << h.screen();
  h.driver.advance(3s);

  serverTimeBeforeStart(3600);
  // The sign-in answer is queued before the tap, because scanning sends it at once.
  reply("salonInviteSellerSign", "");
  h.tap("joinBtn");
  ASSERT_NE(dynamic_cast<ITScanCodeViewController*>(h.driver.visibleController()), nullptr) << h.screen();
  // The code is shown with spaces around it, yet the request carries "m-2001", so the scanned text
  // is trimmed.
  ASSERT_TRUE(h.driver.showCodeToCamera(" m-2001 ")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(h.driver.visibleController(), page.get());
  auto signs = sent("salonInviteSellerSign");
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0]["sellerId"], "m-2001");
  EXPECT_EQ(signs[0]["inviteId"], "s-1");
  EXPECT_TRUE(shows(plat::localized("tips_sign_ok"))) << h.screen();
  // Once the toast has passed, the button reads 已签到 and cannot be tapped.
  h.driver.advance(3s);
  EXPECT_EQ(page->joinBtn->currentTitle(), "已签到");
  EXPECT_FALSE(page->joinBtn->isUserInteractionEnabled());
}

// Evaluating shows the localized SYS_ERROR text, never the quoted key. It asks the server clock
// nothing.
TEST_F(NospeakerSalon, EvaluateEndsInTheReadableSystemErrorToast) {
  logIn();
  open(salon("u-9", "evaluate", false));
  h.tap("joinBtn");
  EXPECT_TRUE(shows(plat::localized("SYS_ERROR"))) << h.screen();
  EXPECT_FALSE(shows("\"SYS_ERROR\""));
  EXPECT_TRUE(sent("getSysdateTime").empty());
}

TEST_F(NospeakerSalon, SeatsHoldTheFirstNineParticipantsAndOpenTheirProfiles) {
  logIn();
  // Ten participants but only kSeats seats: seat i holds p-i and has the tag 999 + i.
  open(salon("u-9", "audit", false, 10));
  EXPECT_EQ(page->numberLbl->text(), "10人/9人");
  for (int i = 0; i < ITRoundTableView::kSeats; ++i) {
    EXPECT_EQ(page->roundnessView->seat(i)->indicate, "p-" + std::to_string(i));
    EXPECT_EQ(page->roundnessView->seat(i)->tag(), 999 + i);
  }
  // With one participant, seat 1 is empty and tapping it does nothing. Seat 0 opens p-0's profile.
  open(salon("u-9", "audit", false, 1));
  EXPECT_TRUE(page->roundnessView->seat(1)->indicate.empty());
  h.tap("seat1");
  EXPECT_EQ(h.driver.visibleController(), page.get());
  h.tap("seat0");
  auto* profile = dynamic_cast<ITUserInfoViewController*>(h.driver.visibleController());
  ASSERT_NE(profile, nullptr) << h.screen();
  EXPECT_EQ(profile->userId, "p-0");
}

TEST_F(NospeakerSalon, TheHeadCountColoursItsFirstPartGrey) {
  logIn();
  open(salon("u-9", "audit", false, 3));
  // In "3人/9人" a single grey run covers characters 0 to 1, that is "3人". The rest keeps the
  // label's own colour.
  const auto& number = page->numberLbl->attributedText();
  EXPECT_EQ(number.text, "3人/9人");
  ASSERT_EQ(number.runs.size(), 1u);
  EXPECT_EQ(number.runs[0].range.location, 0u);
  EXPECT_EQ(number.runs[0].range.length, 2u);
  EXPECT_EQ(number.runs[0].color, plat::Color::rgb(191, 191, 191));
}

TEST_F(NospeakerSalon, MeetingTheRequirementsIsReadAsAnyBooleanText) {
  logIn();
  struct Case {
    json eligible;
    bool editor;
  } cases[] = {{"true", true}, {"1", true}, {"YES", true}, {"false", false}, {"0", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eligible.dump());
    json r = salon("u-9", "released", true);
    r["isAreEligible"] = c.eligible;
    h.openPage();
    reply("getSalonInviteInfo", r);
    page = ITsalonNospeakerDetailsViewController::init();
    page->setInviteId("s-1");
    // The page is pushed onto the navigation stack directly rather than through open().
    h.nav->pushViewController(page, false);
    h.settle();
    // 600 seconds before the start passes the time check, so only isAreEligible decides the
    // outcome.
    serverTimeBeforeStart(600);
    h.tap("joinBtn");
    EXPECT_EQ(dynamic_cast<ITInviteleaveMessageController*>(h.driver.visibleController()) != nullptr, c.editor)
        << h.screen();
    if (!c.editor) {
      EXPECT_TRUE(shows(plat::localized("tips_inconformity_require_warning"))) << h.screen();
    }
    // Lets the toast pass before the next case.
    h.driver.advance(3s);
  }
}

// While in the background the page re-reads nothing. Coming back must start one timer, not two.
TEST_F(NospeakerSalon, TheBackgroundStopsTheReReadAndTheForegroundStartsExactlyOne) {
  logIn();
  open(salon("u-9", "audit", false));
  const size_t first = sent("getSalonInviteInfo").size();
  ASSERT_TRUE(h.driver.enterBackground());
  // Thirty seconds would be three re-reads if the timer kept running in the background.
  h.driver.advance(30s);
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), first);
  ASSERT_TRUE(h.driver.enterForeground());
  h.settle();
  // Coming back both enters the foreground and becomes active: still one timer, one re-read each ten seconds.
  h.driver.advance(10s);
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), first + 1);
  h.driver.advance(10s);
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), first + 2);
}

// The page re-reads every ten seconds only while it is the visible controller. A controller pushed
// over it stops the timer, and popping back restarts it.
TEST_F(NospeakerSalon, ReReadsEveryTenSecondsOnlyWhileOnScreen) {
  logIn();
  open(salon("u-9", "audit", false));
  const size_t first = sent("getSalonInviteInfo").size();
  h.driver.advance(10s);
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), first + 1);
  h.nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  h.settle();
  h.driver.advance(30s);
  h.settle();
  // Thirty seconds under another controller add no load.
  EXPECT_EQ(sent("getSalonInviteInfo").size(), first + 1);
  h.nav->popViewController(false);
  h.settle();
  h.driver.advance(10s);
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), first + 2);
}

TEST_F(NospeakerSalon, NetworkFailuresOfReReadsToastEveryOtherTimeAndAuctionReReadsThisSalon) {
  logIn();
  open(salon("u-9", "audit", false));
  // From here on every re-read fails with CUSTOM_SERVER_ERROR.
  reply("getSalonInviteInfo", nullptr, "CUSTOM_SERVER_ERROR");
  const std::string toast = plat::localized("CUSTOM_SERVER_ERROR");
  std::vector<bool> toasted;
  for (int i = 0; i < 5; ++i) {
    h.driver.advance(10s);
    h.driver.runUntilIdle();
    toasted.push_back(shows(toast));
  }
  // Five failures in a row toast on the 1st, 3rd and 5th: every other failure, starting with the
  // first.
  EXPECT_EQ(toasted, (std::vector<bool>{true, false, true, false, true})) << h.screen();

  reply("getSalonInviteInfo", salon("u-9", "audit", false));
  const size_t before = sent("getSalonInviteInfo").size();
  // An auction event for another salon is ignored. One for s-1 causes exactly one re-read.
  plat::Application::current().notificationCenter().post(messages::kAuctionEvent, json{{"inviteId", "s-other"}});
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), before);
  plat::Application::current().notificationCenter().post(messages::kAuctionEvent, json{{"inviteId", "s-1"}});
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), before + 1);
}

TEST_F(NospeakerSalon, OnlyThePublisherOfARunningSalonHasTheMenuOfInviteAndCallOff) {
  struct Case {
    const char* publisher;
    const char* status;
    bool menu;
  };
  // Only u-1, the publisher, gets the menu, and only while the salon runs (released, audit,
  // accepted, evaluate). Cancelled and finished salons have none, and neither does any other
  // viewer.
  const Case cases[] = {
      {"u-1", "released", true}, {"u-1", "audit", true},    {"u-1", "accepted", true},  {"u-1", "evaluate", true},
      {"u-1", "cancel", false},  {"u-1", "achieve", false}, {"u-9", "released", false}, {"u-9", "accepted", false},
  };
  logIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.publisher) + " " + c.status);
    open(salon(c.publisher, c.status, false));
    ASSERT_EQ(hasMenu(), c.menu);
    if (c.menu) {
      h.tap("menuBtn");
      // The menu has invite and quit rows but no edit or cancel rows.
      EXPECT_NE(h.driver.findText("  邀请"), nullptr) << h.screen();
      EXPECT_NE(h.driver.findText("  退出"), nullptr) << h.screen();
      EXPECT_EQ(h.driver.findText("  编辑"), nullptr);
      EXPECT_EQ(h.driver.findText("  取消"), nullptr);
      EXPECT_NE(page->downMenu, nullptr);
      ASSERT_TRUE(h.driver.tapAt({10, 600})) << h.driver.lastError();  // a touch outside closes it
      h.settle();
      EXPECT_EQ(h.driver.findText("  邀请"), nullptr) << h.screen();
    }
    h.nav->popToRootViewController(false);
    h.settle();
  }
}

TEST_F(NospeakerSalon, InvitingOpensTheSearchWithTheSalonsPeopleAndReReadsOnceAfterAnInvitation) {
  logIn();
  json record = salon("u-1", "released", false);
  // The seat holder (bidUser) is added after the participants, giving p-0, p-1, u-1.
  record["bidUser"] = {{"userId", "u-1"}, {"userName", "小林"}};
  open(record);
  choose("邀请");
  // Half a second lets the menu close and the invitation page come up.
  h.driver.advance(500ms);
  h.settle();
  auto* inviting = dynamic_cast<ITsalonInvitationUserViewController*>(h.driver.visibleController());
  ASSERT_NE(inviting, nullptr) << h.screen();
  EXPECT_EQ(inviting->title(), "邀请");
  EXPECT_EQ(h.driver.findText("  邀请"), nullptr) << "the menu closes";
  EXPECT_EQ(page->downMenu, nullptr);
  std::vector<std::string> people;
  for (const auto& u : inviting->appointmentUserList) people.push_back(u.userId);
  EXPECT_EQ(people, (std::vector<std::string>{"p-0", "p-1", "u-1"}));

  // The search returns p-0 and u-7, so row 1 is 陈晨.
  testing_support::answer(
      h.server, "userService", "searchUser",
      testing_support::listPage({{{"userId", "p-0"}, {"userName", "人"}}, {{"userId", "u-7"}, {"userName", "陈晨"}}}, 1,
                                2));
  reply("invitationSalon", nullptr);
  h.tap("searchImage");
  h.driver.advance(1s);
  h.settle();
  ASSERT_TRUE(h.driver.selectRow("tableView", 1));
  h.settle();
  // The confirmation names both the chosen user and the salon's title.
  EXPECT_TRUE(shows("是否邀请陈晨加入读书会?")) << h.screen();
  const size_t before = sent("getSalonInviteInfo").size();
  answer("确定");
  auto invited = sent("invitationSalon");
  ASSERT_EQ(invited.size(), 1u);
  EXPECT_EQ(invited[0]["inviteId"], "s-1");
  EXPECT_EQ(invited[0]["beInvitedUser"], "u-7");
  // The invitation goes through invitationSalon only; the plain invitation call is never used.
  EXPECT_TRUE(sent("invitation").empty());
  // About two and a half seconds after inviting, the page is back and has re-read the salon once.
  h.driver.advance(2500ms);
  h.settle();
  EXPECT_EQ(h.driver.visibleController(), page.get()) << h.screen();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), before + 1);

  // A record without a seat holder hands over its participants alone.
  open(salon("u-1", "audit", false));
  choose("邀请");
  inviting = dynamic_cast<ITsalonInvitationUserViewController*>(h.driver.visibleController());
  ASSERT_NE(inviting, nullptr) << h.screen();
  EXPECT_EQ(inviting->appointmentUserList.size(), 2u);
}

TEST_F(NospeakerSalon, CallingOffAsksFirstThenShowsTheServersWordsAndCancelsAtOnce) {
  logIn();
  // The cancel answer is queued before opening, with the words the toast must show.
  reply("cancelSalonInvite", nullptr, "SUCCESS", "活动已取消");
  open(salon("u-1", "released", false));
  const size_t loads = sent("getSalonInviteInfo").size();
  choose("退出");
  EXPECT_EQ(h.driver.findText("  退出"), nullptr) << "the menu closes";
  // Quitting first shows a sheet. 放弃 sends nothing and leaves the menu in place.
  ASSERT_TRUE(shows("sheet:")) << h.screen();
  EXPECT_TRUE(shows("确定")) << h.screen();
  answer("放弃");
  EXPECT_TRUE(sent("cancelSalonInvite").empty());
  EXPECT_TRUE(hasMenu());

  choose("退出");
  answer("确定");
  auto cancels = sent("cancelSalonInvite");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0]["inviteId"], "s-1");
  EXPECT_EQ(cancels[0]["userId"], "u-1");
  // Cancelling shows the server's words with the complete icon, turns the button into a fixed 已取消
  // and removes the menu, all without a re-read.
  EXPECT_NE(toast().find("<icon_complete> \"活动已取消\""), std::string::npos) << h.screen();
  EXPECT_FALSE(page->joinView->isHidden());
  EXPECT_EQ(page->joinBtn->currentTitle(), "已取消");
  EXPECT_FALSE(page->joinBtn->isUserInteractionEnabled());
  EXPECT_FALSE(hasMenu());
  EXPECT_EQ(sent("getSalonInviteInfo").size(), loads);
  // The cancelled salon is no longer re-read.
  h.driver.advance(10s);
  h.settle();
  EXPECT_EQ(sent("getSalonInviteInfo").size(), loads);
}

TEST_F(NospeakerSalon, ARefusedCallOffSaysWhyAndChangesNothing) {
  struct Case {
    const char* code;
    const char* msg;
    std::string shown;
  };
  // A message from the server is shown as given. With no message, a known code shows its own
  // localized text, and an unknown code falls back to SYS_ERROR.
  const Case cases[] = {
      {"INVITE_ALREADY_STARTED", "沙龙已经开始", "<icon_close> \"沙龙已经开始\""},
      // A reply without words (a failed transfer) shows its code's text, never an empty toast.
      {"CUSTOM_SERVER_ERROR", "", "<icon_close> \"" + plat::localized("CUSTOM_SERVER_ERROR") + "\""},
      // A code without a text of its own is never shown bare.
      {"SOMETHING_NEW", "", "<icon_close> \"" + plat::localized("SYS_ERROR") + "\""},
  };
  logIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    reply("cancelSalonInvite", nullptr, c.code, c.msg);
    open(salon("u-1", "accepted", false));
    choose("退出");
    answer("确定");
    EXPECT_NE(toast().find(c.shown), std::string::npos) << h.screen();
    // A refused call-off leaves the status, the button and the menu as they were.
    EXPECT_EQ(page->model->status, "accepted");
    EXPECT_EQ(page->joinBtn->currentTitle(), "签到");
    EXPECT_TRUE(hasMenu());
    // Lets the toast pass before the next case.
    h.driver.advance(3s);
    h.nav->popToRootViewController(false);
    h.settle();
  }
}

TEST_F(NospeakerSalon, ACallOffAcceptedWithoutWordsStillSaysItIsCancelled) {
  logIn();
  reply("cancelSalonInvite", nullptr);
  open(salon("u-1", "released", false));
  choose("退出");
  answer("确定");
  // A success without words shows tips_salon_cancel_success rather than an empty toast.
  EXPECT_NE(toast().find("<icon_complete> \"" + plat::localized("tips_salon_cancel_success") + "\""), std::string::npos)
      << h.screen();
  EXPECT_EQ(page->joinBtn->currentTitle(), "已取消");
}

}  // namespace
