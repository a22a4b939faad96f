/*
 * Tests the invitation details page through the PublisherPages fixture. Each test queues server
 * replies with reply(), opens the page from a list row (openFromList) or by id (openById), acts
 * through h.tap or the driver, and lets pending work run with h.settle. It then checks widgets,
 * the requests recorded by sent() and the status written back into the caller's row. A reply must
 * be queued before the action that sends its request. The status table fixes how status, applicant
 * count, invited count and start time choose the state button's title, colour, menu items and next
 * screen; the other tests cover the page's blocks, loading, cancelling, editing, sharing,
 * applications, participants and photos.
 */
#include <gtest/gtest.h>

#include "appointments/ITevaluateEntranceViewController.h"
#include "core/KVPhotoPickerBrowserPhoto.h"
#include "core/STDImageBrowser.h"
#include "invitations/ITConfirmVarudazViewController.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITInviteMessageDetailsController.h"
#include "invitations/ITInviteMessageListViewController.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/ITMySignViewController.h"
#include "invitations/ITinviteApplyforViewController.h"
#include "invitations/PublisherPagesFixture.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"

namespace publisher_test {
namespace {

// Background colours of the state button (meKeepan): kEnabled when a tap on it leads somewhere,
// kDisabled otherwise; the table compares them only for rows with a non-empty title.
const plat::Color kEnabled = plat::Color::rgb(253, 121, 75);
const plat::Color kDisabled = plat::Color::rgb(244, 241, 238);

// The screen a tap on the state button must leave on top; Nothing means the details page itself
// stays visible.
enum class Next { Nothing, Applications, SignIn, Evaluation };

// One row of the status table: status, count (applicants), inviteCount and startTime go into the
// record; the rest are the expected title, colour, whether the edit and cancel menu items still
// have a superview, the statuses of row and page, and the next screen.
struct StateCase {
  std::string status, count, inviteCount, startTime;
  std::string title;
  bool enabled, editKept, cancelKept;
  std::string rowStatus;  // the caller's row after the page was shown
  // The page model's status after opening; it differs from rowStatus only in the achieved
  // three-of-three row with a future start, where the page shows "evaluate" while the row stays
  // "released".
  std::string pageStatus;
  Next next;
};

TEST_F(PublisherPages, TheStateButtonMenuAndWriteBackFollowEveryStatus) {
  // The two "achieve" rows with count and inviteCount of 3 differ only in startTime: with kFuture
  // the page turns to "evaluate" and the button leads to evaluation, with kPast it stays "achieve"
  // and disabled.
  const std::string kFuture = "2030-06-01 15:00:00", kPast = "2024-01-01 10:00:00";
  // Edit survives only for "released" with no applicant (count "0"), "audit" and "invalid"; cancel
  // survives for "released", "special", "accepted" and "audit". Example: "released" with count "3"
  // titles the button "3人申请", enables it and removes edit but keeps cancel.
  const StateCase cases[] = {
      {"released", "0", "1", kFuture, "等待加入", false, true, true, "released", "released", Next::Applications},
      {"released", "3", "1", kFuture, "3人申请", true, false, true, "released", "released", Next::Applications},
      {"special", "2", "1", kFuture, "2人申请", true, false, true, "special", "special", Next::Nothing},
      {"accepted", "1", "1", kFuture, "签到", true, false, true, "accepted", "accepted", Next::SignIn},
      {"evaluate", "1", "1", kFuture, "评价", true, false, false, "evaluate", "evaluate", Next::Evaluation},
      {"achieve", "1", "1", kFuture, "已完成", false, false, false, "achieve", "achieve", Next::Nothing},
      // The shared rule of the many-person invitation: the page turns "evaluate", the row keeps what it had.
      {"achieve", "3", "3", kFuture, "评价", true, false, false, "released", "evaluate", Next::Evaluation},
      {"achieve", "3", "3", kPast, "已完成", false, false, false, "achieve", "achieve", Next::Nothing},
      {"fails", "1", "1", kFuture, "爽约", false, false, false, "fails", "fails", Next::Nothing},
      {"youFails", "1", "1", kFuture, "对方爽约", false, false, false, "youFails", "youFails", Next::Nothing},
      {"failure", "1", "1", kFuture, "邀约失败", false, false, false, "failure", "failure", Next::Nothing},
      {"overdue", "1", "1", kFuture, "已过期", false, false, false, "overdue", "overdue", Next::Nothing},
      {"reject", "1", "1", kFuture, "被拒绝", false, false, false, "reject", "reject", Next::Nothing},
      {"cancel", "1", "1", kFuture, "已取消", false, false, false, "cancel", "cancel", Next::Nothing},
      {"audit", "1", "1", kFuture, "", false, true, true, "audit", "audit", Next::Nothing},
      {"invalid", "1", "-1", kFuture, "", false, true, false, "invalid", "invalid", Next::Nothing},
  };
  // Each case builds a fresh record and row and ends with backToRoot, so no case sees the page or
  // navigation stack of the one before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status + " count " + c.count + " of " + c.inviteCount + " from " + c.startTime);
    json record = invite(c.status, c.count, c.inviteCount);
    record["startTime"] = c.startTime;
    auto r = row();
    // The row is handed to the page, which may write the status back into it; that write-back is
    // what rowStatus checks.
    auto page = openFromList(record, r);
    EXPECT_EQ(page->meKeepan->currentTitle(), c.title);
    // The "audit" and "invalid" rows leave the title empty, and their colour is not checked.
    if (!c.title.empty()) {
      EXPECT_EQ(page->meKeepan->backgroundColor(), c.enabled ? kEnabled : kDisabled);
    }
    // A menu item counts as removed when it has no superview.
    EXPECT_EQ(page->editButton->superview() != nullptr, c.editKept);
    EXPECT_EQ(page->cancelButton->superview() != nullptr, c.cancelKept);
    EXPECT_EQ(r->status, c.rowStatus);
    EXPECT_EQ(page->model->status, c.pageStatus);
    // The applicants button shows count followed by the same suffix whatever the status, e.g.
    // "0人申请" for the waiting row.
    EXPECT_EQ(page->applyforBtn->currentTitle(), c.count + "人申请");

    h.tap("meKeepan");
    switch (c.next) {
      case Next::Nothing:
        // Pointer comparison: the tap must not push anything over the details page.
        EXPECT_EQ(visible<ITInviteDetailsController>(), page.get());
        break;
      case Next::Applications: {
        auto* applications = visible<ITinviteApplyforViewController>();
        ASSERT_NE(applications, nullptr);
        EXPECT_EQ(applications->detailModel, page->model);  // the record itself, so acceptance shows on return
        break;
      }
      case Next::SignIn:
        ASSERT_NE(visible<ITMySignViewController>(), nullptr);
        // The sign-in page receives the page's own model object, not a copy of its values.
        EXPECT_EQ(visible<ITMySignViewController>()->inviteInfo, page->model);
        break;
      case Next::Evaluation:
        ASSERT_NE(visible<ITevaluateEntranceViewController>(), nullptr);
        EXPECT_EQ(visible<ITevaluateEntranceViewController>()->evaluateType, 1);
        break;
    }
    backToRoot();
  }
}

// An inviteCount of "-1" is shown as "200+人"; an empty endTime shows the date prompt in place of
// the date block; an empty seller object shows the seller prompt; pattern "MyTreat" selects the
// consumption text.
TEST_F(PublisherPages, BlocksShowWhatWasPublishedAndARemovedMenuItemNeverComesBack) {
  json record = invite("released", "2", "-1");
  record["endTime"] = "";
  record["seller"] = json::object();
  record["pattern"] = "MyTreat";
  auto page = openFromList(record, row());
  EXPECT_EQ(page->inviteCountLbl->text(), "200+人");
  EXPECT_FALSE(page->datePromptView->isHidden());
  EXPECT_TRUE(page->dateInfoView->isHidden());
  EXPECT_FALSE(page->sellerPromptView->isHidden());
  EXPECT_EQ(page->consumptionType->text(), "我请客");
  EXPECT_EQ(page->editButton->superview(), nullptr);
  EXPECT_EQ(page->cancelButton->superview(), nullptr);  // many people sought

  // The server now says nobody applied: the edit item stays removed all the same.
  page->model->count = "0";
  // Pushing and popping an empty controller makes the details page appear again, which recomputes
  // the button from count "0" (now titled as waiting to be joined) without re-adding the removed
  // edit item.
  nav().pushViewController(std::make_shared<plat::ViewController>(), false);
  h.settle();
  nav().popViewController(false);
  h.settle();
  EXPECT_EQ(page->meKeepan->currentTitle(), "等待加入");
  EXPECT_EQ(page->editButton->superview(), nullptr);
}

// An inviteType of "special" hides all five blocks at once, whatever the status.
TEST_F(PublisherPages, ADirectInvitationHidesRequirementsMessagesButtonPeopleAndParticipants) {
  json record = invite("accepted", "1", "1");
  record["inviteType"] = "special";
  auto page = openById(record);
  EXPECT_TRUE(page->requireVIew->isHidden());
  EXPECT_TRUE(page->messageView->isHidden());
  EXPECT_TRUE(page->meKeepan->isHidden());
  EXPECT_TRUE(page->peopleView->isHidden());
  EXPECT_TRUE(page->confirmInviteView->isHidden());
}

TEST_F(PublisherPages, AFailedLoadOffersARetryAndAnEmptyOneSaysNothingWasFound) {
  // The toast expected below does not repeat this message: for NO_PERMISSION the page shows its
  // own wording.
  reply("inviteService", "getInviteInfo", nullptr, "NO_PERMISSION", "无权操作");
  auto page = std::make_shared<ITInviteDetailsController>();
  page->inviteId = "i-9";
  nav().pushViewController(page, false);
  h.settle();
  EXPECT_NE(toast().find("\"你没有权限这样做\""), std::string::npos) << h.screen();
  // A failed load leaves model null and shows the error view with the retry button.
  EXPECT_FALSE(page->emptyView->errorView->isHidden());
  EXPECT_EQ(page->model, nullptr);
  clearToasts();

  // The retry's reply is queued before tapping retryBtn, and the retry sends the same inviteId as
  // the first load, two requests in all.
  reply("inviteService", "getInviteInfo", invite("released"));
  h.tap("retryBtn");
  ASSERT_NE(page->model, nullptr);
  // Passes if the empty view is gone as a whole or if only its error part is hidden.
  EXPECT_TRUE(page->emptyView->isHidden() || page->emptyView->errorView->isHidden());
  EXPECT_EQ(sent("inviteService", "getInviteInfo").size(), 2u);
  EXPECT_EQ(sent("inviteService", "getInviteInfo")[1], (json{{"inviteId", "i-9"}}));
}

TEST_F(PublisherPages, AnInvitationTheServerDoesNotKnowIsGoneNotANetworkFailure) {
  // INVITE_NOT_EXIST is shown as "nothing found" with the retry error view hidden, never as the
  // network-failure text.
  reply("inviteService", "getInviteInfo", nullptr, "INVITE_NOT_EXIST", "邀约不存在");
  auto page = std::make_shared<ITInviteDetailsController>();
  page->inviteId = "i-404";
  nav().pushViewController(page, false);
  h.settle();
  const std::string screen = h.screen();
  EXPECT_NE(screen.find("没有找到相关的内容"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("网络不给力"), std::string::npos) << screen;
  EXPECT_TRUE(page->emptyView->errorView->isHidden());
  EXPECT_EQ(page->model, nullptr);
}

// Three rounds on the same page: declining the alert sends nothing, a refusal shows the server's
// message and changes nothing, and a success updates the button, both menu items and the row.
TEST_F(PublisherPages, CancellingAsksFirstThenTheServerDecides) {
  auto r = row();
  auto page = openFromList(invite("accepted", "1", "1"), r);
  h.tap("menuItem");
  h.tap("cancelButton");
  EXPECT_NE(h.screen().find("确定取消"), std::string::npos) << h.screen();
  // Answering "放弃" closes the alert without any cancellation request.
  ASSERT_TRUE(h.driver.answerAlert("放弃"));
  h.settle();
  EXPECT_TRUE(sent("inviteService", "cancellationOfApplication").empty());

  reply("inviteService", "cancellationOfApplication", nullptr, "NO_PERMISSION", "无权操作");
  h.tap("menuItem");
  h.tap("cancelButton");
  ASSERT_TRUE(h.driver.answerAlert("确定取消"));
  h.settle();
  EXPECT_NE(toast().find("无权操作"), std::string::npos) << h.screen();
  // After the refusal the button still shows the "accepted" title, and the row keeps its status.
  EXPECT_EQ(page->meKeepan->currentTitle(), "签到");
  EXPECT_EQ(r->status, "accepted");

  clearToasts();
  reply("inviteService", "cancellationOfApplication", nullptr, "SUCCESS", "");
  h.tap("menuItem");
  h.tap("cancelButton");
  ASSERT_TRUE(h.driver.answerAlert("确定取消"));
  h.settle();
  // The body carries the record's id and the logged-in user's id, and the request carries the
  // session token in the x_access_token header.
  EXPECT_EQ(sent("inviteService", "cancellationOfApplication").back(), (json{{"inviteId", "i-1"}, {"userId", "u-1"}}));
  EXPECT_EQ(h.server.requests("inviteService", "cancellationOfApplication").back().header("x_access_token"), "tok-1");
  EXPECT_NE(toast().find("<icon_complete> \"邀约已取消\""), std::string::npos) << h.screen();
  EXPECT_EQ(page->meKeepan->currentTitle(), "已取消");
  EXPECT_EQ(page->meKeepan->backgroundColor(), kDisabled);
  EXPECT_EQ(page->editButton->superview(), nullptr);
  EXPECT_EQ(page->cancelButton->superview(), nullptr);
  EXPECT_EQ(r->status, "cancel");
}

// The wizard receives the page's own model object and inviteType 3.
TEST_F(PublisherPages, EditingOpensTheWizardWithThePagesOwnRecord) {
  auto page = openFromList(invite("released"), row());
  h.tap("menuItem");
  h.tap("editButton");
  auto* wizard = visible<ITIInvitationViewController>();
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->inviteEditModel, page->model);
  EXPECT_EQ(wizard->inviteType, 3);
}

// One share attempt: the button tapped on the share sheet, the outcome the share service reports,
// which apps count as installed, and the alert text expected, if any.
struct ShareCase {
  std::string button;
  plat::ShareState state;
  bool qqInstalled, weChatInstalled;
  std::string alert;  // "" for none
};

TEST_F(PublisherPages, SharingSendsTheInvitationsLinkAndTellsWhatCameOfIt) {
  json record = invite("released");
  // The id holds a space, "&" and "=" so the link shows percent-encoding: "i 1&x=2" becomes
  // "i%201%26x%3D2".
  record["id"] = "i 1&x=2";
  const ShareCase cases[] = {
      {"weixinTimelineBtn", plat::ShareState::Success, true, true, "分享成功"},
      {"qqSpaceBtn", plat::ShareState::Success, true, true, "分享成功"},
      {"qqSpaceBtn", plat::ShareState::Fail, false, true, "没有安装QQ"},
      {"qqSpaceBtn", plat::ShareState::Fail, true, true, ""},
      {"weixinTimelineBtn", plat::ShareState::Fail, true, false, "没有安装微信"},
      {"weixinTimelineBtn", plat::ShareState::Fail, true, true, ""},
      {"weixinTimelineBtn", plat::ShareState::Cancel, true, false, ""},
  };
  // One page serves every case; each case opens the share sheet from the menu and closes it with
  // cancelBtn.
  auto page = openById(record);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button + " " + std::to_string(static_cast<int>(c.state)) + " " + c.alert);
    // The QQ space button is expected to share with platform 6, the WeChat timeline button with
    // 23.
    const int platform = c.button == "qqSpaceBtn" ? 6 : 23;
    plat::ShareService::shared().setState(platform, c.state);
    plat::ShareService::shared().setQQInstalled(c.qqInstalled);
    plat::WeChatApi::shared().setInstalled(c.weChatInstalled);
    h.tap("menuItem");
    h.tap("shareItem");
    // While the share sheet is open the cover is dimmed to 0.7; cancelBtn brings it back to 0.
    EXPECT_DOUBLE_EQ(page->cover->alpha(), 0.7);
    h.tap(c.button);
    auto shares = plat::ShareService::shared().calls("shareContent");
    ASSERT_FALSE(shares.empty());
    json shared = json::parse(shares.back().argument);
    EXPECT_EQ(shared["platform"], platform);
    EXPECT_EQ(shared["url"],
              "http://127.0.0.1:" + std::to_string(h.server.port()) + "/invite_detail.do?inviteId=i%201%26x%3D2");
    EXPECT_EQ(shared["title"], "林晓分享了一条邀约");
    EXPECT_EQ(shared["content"], "周末咖啡聊产品");
    EXPECT_NE(shared["image"].get<std::string>().find("me.jpg"), std::string::npos);
    // A failure names the missing app only when that app is not installed; a failure with the app
    // installed and a cancel (even with WeChat missing) show no alert.
    if (c.alert.empty()) {
      EXPECT_EQ(h.screen().find("alert: "), std::string::npos) << h.screen();
    } else {
      EXPECT_NE(h.screen().find("\"" + c.alert + "\""), std::string::npos) << h.screen();
      ASSERT_TRUE(h.driver.answerAlert("OK"));
      h.settle();
    }
    h.tap("cancelBtn");
    EXPECT_DOUBLE_EQ(page->cover->alpha(), 0);
  }
}

// Five messages arrive on page 1 of 7 in total. The block asks for the five newest (pageSize "5",
// sort "desc"), shows all five and hides the empty-state view.
TEST_F(PublisherPages, TheMessagesBlockPreviewsTheFiveNewestAndLeadsToTheWholeList) {
  std::vector<json> five;
  for (int i = 1; i <= 5; ++i)
    five.push_back(message("c-" + std::to_string(i), "u-2", "周毅", "留言" + std::to_string(i)));
  reply("commentService", "getComment", page(five, 1, 7));
  auto detail = openById(invite("released", "2"));
  EXPECT_EQ(sent("commentService", "getComment").back(),
            (json{{"parentId", "i-1"}, {"type", "INVITE"}, {"sort", "desc"}, {"pageNo", "1"}, {"pageSize", "5"}}));
  EXPECT_EQ(detail->messageTableView->numberOfRowsInSection(0), 5);
  EXPECT_TRUE(detail->toloadView->isHidden());
  EXPECT_TRUE(detail->messageBtn->isHidden());  // the publisher leaves no message on his own invitation
  // The table height is the measured row height plus 60.
  EXPECT_DOUBLE_EQ(detail->messageTableView->frame().height(), detail->tableViewHeightCount + 60);

  // Brings the "更多留言" link into view before the driver taps it.
  scrollDown();
  ASSERT_TRUE(h.driver.tap(h.driver.findText("更多留言"))) << h.driver.lastError() << h.screen();
  h.settle();
  auto* list = visible<ITInviteMessageListViewController>();
  ASSERT_NE(list, nullptr);
  // The list title joins its two words with a backspace character ('\b').
  EXPECT_EQ(list->title(), std::string("邀粉") + '\b' + "留言");
  // The full list asks again from page 1 with pageSize "20".
  EXPECT_EQ(sent("commentService", "getComment").back(),
            (json{{"parentId", "i-1"}, {"type", "INVITE"}, {"sort", "desc"}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_EQ(list->tableview->numberOfRowsInSection(0), 5);
}

// No comment reply is queued, so the block shows its empty-state view and label and keeps a fixed
// height of 160.
TEST_F(PublisherPages, WithoutMessagesTheBlockSaysSoAtItsFixedHeight) {
  auto detail = openById(invite("released"));
  EXPECT_FALSE(detail->toloadView->isHidden());
  EXPECT_FALSE(detail->labeltoLoad->isHidden());
  EXPECT_DOUBLE_EQ(detail->messageTableView->frame().height(), 160);
}

// Opening applications asks for every status (empty "status") 20 at a time; applications already
// invalid or cancelled show disabled buttons, and only the "audit" one can be accepted.
TEST_F(PublisherPages, AcceptingOneApplicationSendsTheWordAndTheRecordShowsItOnReturn) {
  auto r = row();
  reply("inviteService", "getKeepAnAppointmentList",
        page({application("a-1", "audit", "u-2", "周毅"), application("a-2", "invalid", "u-3", "陈冉"),
              application("a-3", "cancel", "u-4", "王嘉")},
             1, 3));
  auto detail = openFromList(invite("released", "3"), r);
  h.tap("meKeepan");
  auto* applications = visible<ITinviteApplyforViewController>();
  ASSERT_NE(applications, nullptr);
  EXPECT_EQ(applications->title(), "邀约申请");
  EXPECT_EQ(sent("inviteService", "getKeepAnAppointmentList").back(),
            (json{{"inviteId", "i-1"}, {"status", ""}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_TRUE(shows("\"失效\" (disabled)")) << h.screen();
  EXPECT_TRUE(shows("\"取消\" (disabled)")) << h.screen();

  reply("inviteService", "receiveApplication", nullptr, "SUCCESS", "");  // a success comes without words
  // This reply answers the re-read that follows the acceptance.
  reply("inviteService", "getKeepAnAppointmentList",
        page({application("a-1", "accepted", "u-2", "周毅"), application("a-2", "invalid", "u-3", "陈冉"),
              application("a-3", "cancel", "u-4", "王嘉")},
             1, 3));
  ASSERT_TRUE(h.driver.tap(h.driver.findText("接受"))) << h.driver.lastError() << h.screen();
  h.settle();
  // Accepting sends the application's id, an empty messageId and isAccept "isAccept".
  EXPECT_EQ(sent("inviteService", "receiveApplication"),
            (std::vector<json>{{{"applicationId", "a-1"}, {"messageId", ""}, {"isAccept", "isAccept"}}}));
  EXPECT_NE(toast().find("<icon_complete> \"已接受申请\""), std::string::npos) << h.screen();
  // The details page sees "accepted" at once because the applications page holds its model object.
  EXPECT_EQ(detail->model->status, "accepted");
  EXPECT_EQ(sent("inviteService", "getKeepAnAppointmentList").size(), 2u);
  EXPECT_TRUE(shows("\"已接受\" (disabled)")) << h.screen();

  // Answers the participants read that the details page makes when it shows again.
  reply("inviteService", "getKeepAnAppointmentList", page({application("a-1", "accepted", "u-2", "周毅")}, 1, 1));
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_EQ(detail->meKeepan->currentTitle(), "签到");
  EXPECT_EQ(r->status, "accepted");
  // On return the details page lists participants in the three states accepted, evaluate and
  // achieve, six at a time.
  EXPECT_EQ(sent("inviteService", "getKeepAnAppointmentList").back(),
            (json{{"inviteId", "i-1"}, {"status", "accepted;evaluate;achieve"}, {"pageNo", "1"}, {"pageSize", "6"}}));
  EXPECT_FALSE(detail->confirmInviteView->isHidden());
  scrollDown();
  EXPECT_TRUE(shows("周毅")) << h.screen();
}

// Whatever refused it, the list is read again: the row then shows where the application stands on the server (settled
// meanwhile: 失效) instead of offering the acceptance it did not take; the invitation's record keeps its state.
TEST_F(PublisherPages, AnAcceptanceTheServerRefusesReadsTheListAgain) {
  auto detail = openFromList(invite("released", "1"), row());
  const struct {
    std::string code, msg, settled, reads;
  } cases[] = {{"NO_PERMISSION", "无权操作", "audit", "接受"},
               {"HAS_BEEN_PROCESSED", "申请已失效", "invalid", "失效"},
               {"INVITE_FULL", "邀约人数已满，不能再接受申请", "invalid", "失效"},
               {"STATUS_ERROR", "邀约当前不能接受申请", "cancel", "取消"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    reply("inviteService", "getKeepAnAppointmentList", page({application("a-1", "audit", "u-2", "周毅")}, 1, 1));
    h.tap("meKeepan");
    clearToasts();
    // Counted after the list is open, so only the re-read after the refusal adds to it.
    const size_t before = sent("inviteService", "getKeepAnAppointmentList").size();
    reply("inviteService", "receiveApplication", nullptr, c.code, c.msg);
    reply("inviteService", "getKeepAnAppointmentList", page({application("a-1", c.settled, "u-2", "周毅")}, 1, 1));
    ASSERT_TRUE(h.driver.tap(h.driver.findText("接受"))) << h.driver.lastError() << h.screen();
    h.settle();
    EXPECT_NE(toast().find(c.msg), std::string::npos) << h.screen();
    EXPECT_EQ(sent("inviteService", "getKeepAnAppointmentList").size() - before, 1u);
    clearToasts();
    EXPECT_TRUE(shows("\"" + c.reads + "\"")) << h.screen();
    EXPECT_EQ(detail->model->status, "released");
    // Goes back to the details page so the next case opens the applications again with meKeepan.
    nav().popViewController(false);
    h.settle();
  }
}

// An invitation with empty startTime and sellerId lets applicants propose both. A proposal's place
// joins province, city, district, street and sellerAddress; with an empty sellerId the place ends
// at the district. The same proposals under an invitation with its own time and seller show
// neither.
TEST_F(PublisherPages, ProposalsShowOnlyWhatTheInvitationLeftOpen) {
  json proposal = application("a-1", "audit", "u-2", "周毅");
  proposal["startTime"] = "2030-07-05 08:00:00";
  proposal["endTime"] = "2030-07-05 12:00:00";
  proposal["KAASite"] = {{"sellerId", "m-2"},    {"province", "北京市"}, {"city", "北京市"},
                         {"district", "朝阳区"}, {"street", "建国路"},   {"sellerAddress", "88号"}};
  json noPlace = proposal;
  noPlace["id"] = "a-2";
  noPlace["KAASite"] = {
      {"sellerId", ""}, {"province", "北京市"}, {"city", "北京市"}, {"district", "海淀区"}, {"street", "中关村"}};
  reply("inviteService", "getKeepAnAppointmentList", page({proposal, noPlace}, 1, 2));
  json open = invite("released", "2");
  open["startTime"] = "";
  open["sellerId"] = "";
  openFromList(open, row());
  h.tap("meKeepan");
  EXPECT_TRUE(shows("北京市北京市朝阳区建国路88号")) << h.screen();
  EXPECT_TRUE(shows("北京市北京市海淀区\"")) << h.screen();
  EXPECT_TRUE(shows("2030-07-05 08:00:00")) << h.screen();
  backToRoot();

  openFromList(invite("released", "2"), row());
  h.tap("meKeepan");
  EXPECT_FALSE(shows("朝阳区")) << h.screen();
  EXPECT_FALSE(shows("2030-07-05 08:00:00")) << h.screen();
}

// 23 participants arrive in pages of 20: the first page fills 20 rows, and pulling up asks for
// pageNo "2" and adds its 3 rows, making 23.
TEST_F(PublisherPages, ParticipantsArePagedByTheServersStatesAndTotal) {
  std::vector<json> first;
  for (int i = 0; i < 20; ++i)
    first.push_back(
        application("a-" + std::to_string(i), "accepted", "u-" + std::to_string(i), "人" + std::to_string(i)));
  reply("inviteService", "getKeepAnAppointmentList", page(first, 1, 23));
  auto detail = openFromList(invite("accepted", "23", "-1"), row());
  ASSERT_FALSE(detail->confirmInviteView->isHidden());
  scrollDown();
  // confirmInviteMaxView opens the full participants list, which asks for the three participant
  // states 20 at a time.
  ASSERT_TRUE(h.driver.tap(detail->confirmInviteMaxView.get())) << h.driver.lastError();
  h.settle();
  auto* participants = visible<ITConfirmVarudazViewController>();
  ASSERT_NE(participants, nullptr);
  EXPECT_EQ(participants->title(), "已确定赴约");
  EXPECT_EQ(sent("inviteService", "getKeepAnAppointmentList").back(),
            (json{{"inviteId", "i-1"}, {"status", "accepted;evaluate;achieve"}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_EQ(participants->tableView->numberOfRowsInSection(0), 20);

  reply("inviteService", "getKeepAnAppointmentList",
        page({application("a-20", "evaluate", "u-20", "甲"), application("a-21", "achieve", "u-21", "乙"),
              application("a-22", "accepted", "u-22", "丙")},
             2, 23));
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(sent("inviteService", "getKeepAnAppointmentList").back()["pageNo"], "2");
  EXPECT_EQ(participants->tableView->numberOfRowsInSection(0), 23);
  // Selecting a row on the second page opens that person's user-info page.
  ASSERT_TRUE(h.driver.selectRow("tableView", 21));
  h.settle();
  EXPECT_NE(h.screen().find("ITUserInfoViewController"), std::string::npos) << h.screen();
}

}  // namespace
}  // namespace publisher_test

namespace publisher_test {
namespace {

// Looks only at each window's direct subviews and returns the first image browser found, or null
// when none is shown.
STDImageBrowser* shownBrowser() {
  for (const auto& window : plat::UiApplication::shared().windows()) {
    for (const auto& view : window->subviews()) {
      if (auto* browser = dynamic_cast<STDImageBrowser*>(view.get())) return browser;
    }
  }
  return nullptr;
}

// Two images: index 1 gives b.jpg and index 2 gives null; showImageMax ignores 2 and -1 and opens
// a browser only for 1, on page 1 of 2.
TEST_F(PublisherPages, AThumbnailOpensTheFullPhotosAndAStrayIndexOpensNothing) {
  json record = invite("released");
  record["inviteImages"] = {{{"imageName", "a.jpg"}}, {{"imageName", "b.jpg"}}};
  auto page = openById(record);
  ASSERT_FALSE(page->imagesView->isHidden());
  EXPECT_EQ(page->photoBrowserNumberOfItemsInSection(0), 2);
  auto photo = page->photoBrowserPhotoAtIndexPath(plat::IndexPath{0, 1});
  ASSERT_NE(photo, nullptr);
  EXPECT_NE(photo->photoURL.find("/files/user/b.jpg"), std::string::npos) << photo->photoURL;  // no size folder
  EXPECT_EQ(page->photoBrowserPhotoAtIndexPath(plat::IndexPath{0, 2}), nullptr);

  page->showImageMax(2);
  page->showImageMax(-1);
  h.settle();
  EXPECT_EQ(shownBrowser(), nullptr);
  page->showImageMax(1);
  h.settle();
  ASSERT_NE(shownBrowser(), nullptr);
  EXPECT_EQ(shownBrowser()->currentPage(), 1);
  EXPECT_EQ(shownBrowser()->totalPages(), 2);
}

// An application status the page does not know, here "haveAccepted", keeps the accept button. A
// STATUS_ERROR with an empty message toasts the page's own text with the close icon.
TEST_F(PublisherPages, AnApplicationInAnUnknownStateKeepsTheAcceptButtonAndTheRefusalShows) {
  reply("inviteService", "getKeepAnAppointmentList", page({application("a-1", "haveAccepted", "u-2", "周毅")}, 1, 1));
  openFromList(invite("released", "1"), row());
  h.tap("meKeepan");
  EXPECT_TRUE(shows("#submitBtn \"接受\"\n")) << h.screen();
  reply("inviteService", "receiveApplication", nullptr, "STATUS_ERROR", "");
  h.tap("submitBtn");
  EXPECT_NE(toast().find("<icon_close> \"邀约当前的状态不能这样操作\""), std::string::npos) << h.screen();
}

}  // namespace
}  // namespace publisher_test
