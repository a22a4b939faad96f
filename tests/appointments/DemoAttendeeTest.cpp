// The demo server's attendable list through the client's service: the requirement filters of the filter screen,
// and the walk's way from applying to signing in; the details each viewer reads, and the details page they make.

#include <gtest/gtest.h>

#include <algorithm>

#include "DemoServer.h"
#include "appointments/ITMyAppointmentViewController.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "home/ITHomeSearchService.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITMySignViewController.h"
#include "invitations/ITNearbyService.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "support/AppHarness.h"
#include "support/DemoServerTest.h"
#include "support/PageTest.h"

namespace {

using Details = ITkeepanappointmentDetailsService;

constexpr const char* kMale = "f076f3d1-bdda-4a2f-ab34-9256d6a7804b";
constexpr const char* kFemale = "b86454f4-c186-42c8-8ea8-d82b26127cc7";
constexpr const char* kHouse = "76d65178-739e-420b-8486-d9cf2cd0119e";
constexpr const char* kAge26To40 = "fede112e-9598-425e-8545-c2f7871a0a4e";
constexpr const char* kBachelor = "b53590c2-ab06-4d49-bade-5689f55f27ff";

class DemoAttendee : public testing_support::DemoServerTest {
 protected:
  std::vector<std::string> ids(const Text& sex, const Text& assets = std::nullopt, const std::string& code = "110100") {
    auto reply = Details::keepanappointmentListWithLatitude("", "", "", "", "", 20, 1, code, "getNewestPublish",
                                                            "u-1004", sex, "", "", assets);
    EXPECT_TRUE(reply.isSuccessed()) << reply.msg;
    std::vector<std::string> out;
    for (const auto& row : reply.result.list) out.push_back(row.detailsResultid);
    return out;
  }
  static bool has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

TEST_F(DemoAttendee, TheListKeepsInvitationsWhoseRequirementsSuitTheFilter) {
  logIn("13800138004");
  auto all = ids("");
  EXPECT_TRUE(has(all, "i-3101"));
  EXPECT_TRUE(has(all, "i-3102"));  // asks for a woman
  auto men = ids(kMale);
  EXPECT_TRUE(has(men, "i-3101"));  // asks nothing of sex
  EXPECT_FALSE(has(men, "i-3102"));
  EXPECT_TRUE(has(ids(std::string(kMale) + ";" + kFemale), "i-3102"));
  EXPECT_TRUE(has(ids(kFemale, kHouse), "i-3102"));
}

TEST_F(DemoAttendee, TheCityDatabasesCodeOfAMunicipalityHoldsItsInvitations) {
  logIn("13800138004");
  EXPECT_TRUE(has(ids("", std::nullopt, "110000"), "i-3101"));  // Beijing as the city picker names it
  EXPECT_FALSE(has(ids("", std::nullopt, "310000"), "i-3101"));
  EXPECT_FALSE(has(ids("", std::nullopt, "440300"), "i-3101"));
}

TEST_F(DemoAttendee, BothSidesSignInWithTheDemosCodesAndTheMeetingIsEvaluated) {
  logIn("13800138002");
  EXPECT_EQ(ITNearbyService::inviteSellerSignWithInviteId("i-3104", "m-2004").code, "SIGN_CODE_ERROR");
  EXPECT_TRUE(ITNearbyService::inviteSellerSignWithInviteId("i-3104", "m-2001").isSuccessed());
  EXPECT_EQ(ITNearbyService::inviteUserSignWithInviteId("i-3104", "u-1003").code, "SIGN_CODE_ERROR");
  EXPECT_TRUE(ITNearbyService::inviteUserSignWithInviteId("i-3104", "u-1001").isSuccessed());
  logIn("13800138001");
  EXPECT_TRUE(ITNearbyService::inviteUserSignWithInviteId("i-3104", "u-1002").isSuccessed());
  EXPECT_EQ(Details::keepanappointmentDetailsWithinviteId("i-3104", "u-1001").result.status, "evaluate");
  logIn("13800138002");
  auto seen = Details::keepanappointmentDetailsWithinviteId("i-3104", "u-1002").result;
  EXPECT_EQ(seen.status, "evaluate");
  EXPECT_TRUE(seen.isEvaluate);
}

// Each viewer reads his own state: the publisher the invitation's, one who applied or was invited his own progress,
// anyone else whether he may apply while it is open and no state once it is taken or over; the details of both pages
// and the search rows alike.
TEST_F(DemoAttendee, EachViewerReadsHisOwnState) {
  struct Case {
    const char* phone;
    const char* inviteId;
    const char* theme;
    const char* status;  // "" none
    bool isOK;
  };
  const Case cases[] = {
      {"13800138001", "i-3104", "一起看展", "accepted", false},  // 林晓 published it
      {"13800138002", "i-3104", "一起看展", "accepted", false},  // 周毅 was accepted
      {"13800138003", "i-3104", "一起看展", "", false},          // 陈冉 never applied
      {"13800138004", "i-3111", "硬件创业交流", "reject", false},
      {"13800138002", "i-3111", "硬件创业交流", "", false},
      {"13800138003", "i-3105", "周五晚饭", "", false},
      {"13800138003", "i-3106", "读书会", "achieve", false},
      {"13800138004", "i-3106", "读书会", "", false},
      {"13800138003", "i-3113", "晨跑", "", false},
      {"13800138003", "i-3101", "周末咖啡聊产品", "audit", false},
      {"13800138004", "i-3101", "周末咖啡聊产品", "released", true},
      {"13800138003", "i-3122", "创业团队见面会", "released", true},    // two of its three seats left
      {"13800138001", "i-3103", "找一位设计合伙人", "special", false},  // invited, not yet answered
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.inviteId);
    const ITUser me = logIn(c.phone);
    auto details = Details::keepanappointmentDetailsWithinviteId(c.inviteId, me.userId);
    ASSERT_TRUE(details.isSuccessed()) << details.msg;
    EXPECT_EQ(details.result.status, c.status);
    EXPECT_EQ(details.result.isOK, c.isOK);
    EXPECT_EQ(Details::InviteDetailsWithinviteId(c.inviteId).result.status, c.status);
    auto found = ITHomeSearchService::inviteListWithkeyword(c.theme, 20, 1, std::nullopt, std::nullopt);
    ASSERT_EQ(found.result.list.size(), 1u) << found.msg;
    EXPECT_EQ(found.result.list[0].status, c.status);
  }
}

// Each viewer is eligible by his own profile against the invitation's requirements, and an application that does not
// meet them is refused whatever the page let through: 聊聊早期融资 (i-3102) asks for a woman; 王嘉 publishes one for
// women of 26 to 40 with a bachelor's degree.
TEST_F(DemoAttendee, AnInvitationsRequirementsAreTheViewersOwnAndHoldForAnApplication) {
  logIn("13800138004");
  auto made = ITInvitationService::publishInviteWithUserId(
      "FindProject", "找一位本科的合伙人", "2030-09-01 10:00:00", "2030-09-01 12:00:00", "released", "AA", "m-2001",
      std::string(kFemale) + ";" + kAge26To40 + ";" + kBachelor, "110100", "5", "", "", "false", "");
  ASSERT_TRUE(made.isSuccessed()) << made.msg;
  struct Case {
    const char* phone;
    std::string inviteId;
    const char* eligible;
    const char* applied;  // the application's code
  };
  const Case cases[] = {
      {"13800138004", "i-3102", "false", "REQUIREMENT_NOT_MET"},  // 王嘉 is a man
      {"13800138001", "i-3102", "true", "SUCCESS"},               // 林晓 is a woman
      // 陈冉 is one too, but neither she nor 周毅, its publisher, holds a certified real name.
      {"13800138003", "i-3102", "true", "REALNAME_REQUIRED"},
      {"13800138004", "i-3101", "true", "SUCCESS"},                  // asks nothing
      {"13800138001", made.result, "true", "SUCCESS"},               // 林晓: 27, 本科
      {"13800138003", made.result, "false", "REQUIREMENT_NOT_MET"},  // 陈冉: no degree entered
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.inviteId);
    const ITUser me = logIn(c.phone);
    EXPECT_EQ(Details::keepanappointmentDetailsWithinviteId(c.inviteId, me.userId).result.isAreEligible, c.eligible);
    auto applied = ITInviteMessageService::saveMessageWithinviteId(c.inviteId, "想聊聊", "", "", std::nullopt);
    EXPECT_EQ(applied.code, c.applied);
    if (!applied.isSuccessed()) {
      EXPECT_EQ(applied.msg, plat::localized(c.applied));
      EXPECT_TRUE(Details::keepanappointmentDetailsWithinviteId(c.inviteId, me.userId).result.isOK);
    }
  }
}

// The details page against the demo server, as each user opens it: a stranger to a taken or finished meeting is
// offered nothing and reads nobody's refusal, its sides still sign in, and a direct invitation of others is refused
// with the refusal's text.
class DemoAttendeePage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::useDemoServer(demo));
    h.openPage();
  }
  // The screen of the details page the user opens, with its button's title ("" when it shows none).
  std::string open(const std::string& phone, const std::string& inviteId, std::string& button) {
    testing_support::logInToDemo(phone, "demo1234");
    auto page = ITkeepanappointmentDetailsController::init();
    page->setInviteId(inviteId);
    h.nav->pushViewController(page, false);
    h.settle();
    button = page->meKeepan->isHidden() ? "" : page->meKeepan->currentTitle();
    const std::string screen = h.screen();
    h.nav->popViewController(false);
    h.settle();
    return screen;
  }
  // The row of the invitation in the list, none when the list does not hold it.
  static std::optional<int> rowIndex(ITMyAppointmentViewController& list, const std::string& inviteId) {
    const auto& rows = *list.tableView->rows<ITMyInviteInfoRef>();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->inviteID == inviteId) return static_cast<int>(i);
    }
    return std::nullopt;
  }
  // The row's cell, brought into sight.
  plat::TableViewCell* cellOf(ITMyAppointmentViewController& list, int index) {
    plat::TableView& table = *list.tableView;
    table.scrollToRow({0, index}, plat::TableViewScrollPosition::Middle, false);
    table.visibleCells();
    return table.cellForRow({0, index});
  }

  testing_support::AppHarness h;
  demo::DemoServer demo;
};

TEST_F(DemoAttendeePage, AStrangerIsOfferedNothingAndADirectInvitationOfOthersIsRefused) {
  struct Case {
    const char* phone;
    const char* inviteId;
    const char* button;  // "" none
    const char* toast;   // the refusal's code, "" none
  };
  const Case cases[] = {
      {"13800138003", "i-3104", "", ""},  // 陈冉 on 周毅's accepted meeting
      {"13800138002", "i-3104", "签到", ""},
      {"13800138002", "i-3111", "", ""},  // 周毅 on 王嘉's, to which he never applied
      {"13800138003", "i-3106", "已完成", ""},
      {"13800138004", "i-3101", "我要赴约", ""},
      {"13800138003", "i-3122", "我要赴约", ""},  // 林晓's meeting for three took 周毅 alone
      {"13800138003", "i-3103", "", "INVITE_PRIVATE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " " + c.inviteId);
    std::string button;
    const std::string screen = open(c.phone, c.inviteId, button);
    EXPECT_EQ(button, c.button) << screen;
    for (const char* others : {"签到", "被拒绝", "评价"}) {
      if (button != others) {
        EXPECT_EQ(screen.find(others), std::string::npos) << others << "\n" << screen;
      }
    }
    const std::string toast = testing_support::toastLine(screen);
    if (*c.toast) {
      EXPECT_NE(toast.find(plat::localized(c.toast)), std::string::npos) << screen;
    } else {
      EXPECT_EQ(toast, "") << screen;
    }
  }
}

// 王嘉, a man, taps 我要赴约 on 聊聊早期融资, which asks for a woman: the page tells him so and goes no further.
TEST_F(DemoAttendeePage, AManIsToldHeDoesNotMeetAnInvitationForWomen) {
  testing_support::logInToDemo("13800138004", "demo1234");
  auto page = ITkeepanappointmentDetailsController::init();
  page->setInviteId("i-3102");
  h.nav->pushViewController(page, false);
  h.settle();
  ASSERT_EQ(page->meKeepan->currentTitle(), "我要赴约");
  h.tap(page->meKeepan.get());
  h.settle();
  const std::string screen = h.screen();
  EXPECT_NE(testing_support::toastLine(screen).find(plat::localized("tips_inconformity_require_warning")),
            std::string::npos)
      << screen;
  EXPECT_EQ(h.nav->topViewController(), page.get());
}

// 周毅 swipes his finished 读书会 away in 我的赴约. The row goes from his list and stays gone, while 林晓's invitation
// keeps both who met her under 已确定赴约 and reads 2人申请.
TEST_F(DemoAttendeePage, AnApplicantsSwipeLeavesThePublishersInvitationWhole) {
  const std::string reading = "i-3106";
  testing_support::logInToDemo("13800138002", "demo1234");
  auto list = std::make_shared<ITMyAppointmentViewController>();
  h.nav->pushViewController(list, false);
  h.settle();
  const auto index = rowIndex(*list, reading);
  ASSERT_TRUE(index.has_value()) << h.screen();
  auto* cell = cellOf(*list, *index);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(h.driver.swipeAt(cell->frameInWindow().center(), plat::kSwipeLeft)) << h.driver.lastError();
  h.settle();
  h.tap("deleteConfirmation");
  h.settle();
  EXPECT_EQ(rowIndex(*list, reading), std::nullopt);
  list->tableView->beginRefreshingHeader();
  h.settle();
  EXPECT_EQ(rowIndex(*list, reading), std::nullopt) << "the server deleted his row";
  h.nav->popViewController(false);
  h.settle();

  testing_support::logInToDemo("13800138001", "demo1234");
  auto record = std::make_shared<ITMyInviteInfo>();
  record->inviteID = reading;
  auto page = ITInviteDetailsController::initWithInviteInfo(record);
  h.nav->pushViewController(page, false);
  h.settle();
  EXPECT_EQ(page->applyforBtn->currentTitle(), "2人申请");
  ASSERT_FALSE(page->confirmInviteView->isHidden()) << h.screen();
  ASSERT_EQ(page->confirmInviteContentVIew->subviews().size(), 1u);
  EXPECT_EQ(page->confirmInviteContentVIew->subviews()[0]->subviews().size(), 2u) << "both faces";
}

// 周毅, accepted for 一起看展, withdraws on its page, opened from his 我的赴约: the page and the row he goes back to
// read it withdrawn, and neither offers 签到 any more.
TEST_F(DemoAttendeePage, AWithdrawalShowsOnThePageAndOnItsRow) {
  testing_support::logInToDemo("13800138002", "demo1234");
  auto list = std::make_shared<ITMyAppointmentViewController>();
  h.nav->pushViewController(list, false);
  h.settle();
  const auto index = rowIndex(*list, "i-3104");
  ASSERT_TRUE(index.has_value()) << h.screen();
  auto* cell = cellOf(*list, *index);
  ASSERT_NE(cell, nullptr);
  h.tap(cell);
  auto* page = dynamic_cast<ITkeepanappointmentDetailsController*>(h.driver.visibleController());
  ASSERT_NE(page, nullptr) << h.screen();
  ASSERT_EQ(page->meKeepan->currentTitle(), "签到");
  h.tap("menuBtn");
  h.tap("cancelButton");
  ASSERT_TRUE(h.driver.answerAlert("确定取消")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(page->meKeepan->currentTitle(), "已取消") << h.screen();
  h.tap("meKeepan");
  EXPECT_EQ(h.driver.visibleController(), page) << "no sign-in for him";
  ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
  h.settle();
  ASSERT_EQ(h.driver.visibleController(), list.get());
  const auto& rows = *list->tableView->rows<ITMyInviteInfoRef>();
  EXPECT_EQ(rows[*index]->status, "cancel");
  EXPECT_EQ(h.screen().find("签到"), std::string::npos) << h.screen();
}

// 林晓's meeting for two: 王嘉 came and met her, 周毅 never came. Until its end her sign-in page waits for 周毅; after
// it, the page waits for nobody, her part is done and the meeting is hers to evaluate.
TEST_F(DemoAttendeePage, AfterItsEndTheSignInPageWaitsForNobodyWhoNeverCame) {
  const ITUser linXiao = testing_support::logInToDemo("13800138001", "demo1234");
  const auto made = ITInvitationService::publishInviteWithUserId("MakeFriends", "两人看展", "2030-09-01 10:00:00",
                                                                 "2030-09-01 12:00:00", "released", "AA", "m-2001", "",
                                                                 "110100", "2", "", "", "false", "");
  ASSERT_TRUE(made.isSuccessed()) << made.msg;
  for (const char* phone : {"13800138004", "13800138002"}) {
    testing_support::logInToDemo(phone, "demo1234");
    ASSERT_EQ(ITInviteMessageService::saveMessageWithinviteId(made.result, "想去", "", "", std::nullopt).code,
              "SUCCESS");
  }
  testing_support::logInToDemo("13800138001", "demo1234");
  for (const auto& a : Details::inviteapplyforWithinviteId(made.result, 20, 1, "audit").result.list) {
    ASSERT_EQ(Details::invitationtoapplyforWithapplicationId(a.applyforId, "", "isAccept").code, "SUCCESS");
  }
  testing_support::logInToDemo("13800138004", "demo1234");
  ASSERT_EQ(ITNearbyService::inviteSellerSignWithInviteId(made.result, "m-2001").code, "SUCCESS");
  ASSERT_EQ(ITNearbyService::inviteUserSignWithInviteId(made.result, linXiao.userId).code, "SUCCESS");
  testing_support::logInToDemo("13800138001", "demo1234");
  ASSERT_EQ(ITNearbyService::inviteSellerSignWithInviteId(made.result, "m-2001").code, "SUCCESS");
  ASSERT_EQ(ITNearbyService::inviteUserSignWithInviteId(made.result, "u-1004").code, "SUCCESS");

  const std::string missing = plat::localized("tips_sign_wait_scan");
  const auto signInPage = [&](ITMyInviteInfoRef record) {
    auto page = ITMySignViewController::initWithInviteInfo(record);
    h.nav->pushViewController(page, false);
    h.settle();
    const std::string screen = h.screen();
    h.nav->popViewController(false);
    h.settle();
    return std::pair{page, screen};
  };
  auto record = std::make_shared<ITMyInviteInfo>();
  record->inviteID = made.result;
  record->status = "accepted";
  const auto [before, waiting] = signInPage(record);
  EXPECT_NE(waiting.find(missing + "周毅"), std::string::npos) << waiting;
  EXPECT_FALSE(before->TABtn->isSelected());

  testing_support::holdTimes(demo, made.result, -3 * 3600, 2 * 3600);
  const auto [after, ended] = signInPage(record);
  EXPECT_EQ(ended.find(missing), std::string::npos) << ended;
  EXPECT_TRUE(after->TABtn->isSelected());
  EXPECT_TRUE(after->statusBtn->isSelected());
  EXPECT_EQ(record->status, "evaluate");
}

}  // namespace
