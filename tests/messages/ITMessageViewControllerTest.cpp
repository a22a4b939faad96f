// The message centre as a logged-in user meets it against the fake server: paging with the page fetched ahead,
// marking all read and the badge, a push while on screen, swiping a row away and the refill, the edit mode and its
// batch delete, every type and state's buttons and answers, the pages a row opens, and a direct invitation's open
// time or place.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITBaseButton.h"
#include "home/ITHomeController.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITMeetingTimeViewController.h"
#include "messages/ITMessageNotificationManager.h"
#include "messages/ITMessageViewController.h"
#include "messages/MessageEvents.h"
#include "places/ITNearByShopsCell.h"
#include "places/ITNearByShopsViewController.h"
#include "places/ITShopsInfoView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"
#include "wallet/ITMyWalletViewController.h"

namespace {

using nlohmann::json;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// The logged-in user, who is every test message's toId and its default invitePublisher.
constexpr const char* kMe = "u-1";
constexpr const char* kService = "messageService";

// The id, content, appointmentId and inviteId all carry n: message(3) gives msg-3, a-3 and i-3.
// The defaults make a read Money message with an empty status from sender u-9.
json message(int n, const std::string& type = "Money", const std::string& status = "", const std::string& read = "1") {
  const std::string id = "msg-" + std::to_string(n);
  return {{"id", id},
          {"fromId", "u-9"},
          {"toId", kMe},
          {"type", type},
          {"isRead", read},
          {"status", status},
          {"content", "消息" + std::to_string(n)},
          {"time", "2030-06-01 12:00:00"},
          {"fromUser", {{"userId", "u-9"}, {"userName", "周毅"}, {"portrait", ""}}},
          {"appointmentId", "a-" + std::to_string(n)},
          {"inviteId", "i-" + std::to_string(n)},
          {"invitePublisher", kMe}};
}

// The server's messages of the user: pages by the request, deletions take them away.
struct Inbox {
  // Guards all and failDelete, which both the test body and the server handlers change.
  std::mutex mutex;
  std::vector<json> all;
  // When set, deleteMessage answers DELETE_FAILED and removes nothing.
  bool failDelete = false;
};

class MessageCentre : public ::testing::Test {
 protected:
  // Order matters: log in, launch, install the inbox handlers, then answer changeIsReadAll with no
  // result.
  void SetUp() override {
    ASSERT_TRUE(h.logIn(kMe, "tok-1"));
    ASSERT_TRUE(h.launch());
    serve();
    testing_support::answer(h.server, kService, "changeIsReadAll", nullptr);
    // The hub turns these into the stored count; the centre's part is to post them.
    auto& center = plat::Application::current().notificationCenter();
    // Only the reset and delete badge events are counted, in the order posted.
    for (const char* name : {messages::kResetBadgeEvent, messages::kDeleteBadgeEvent}) {
      center.addObserver(this, name, [this](const plat::Notification& n) { badgeEvents.push_back(n.name); });
    }
  }
  void TearDown() override { plat::Application::current().notificationCenter().removeObserver(this); }
  size_t resets() const { return std::count(badgeEvents.begin(), badgeEvents.end(), messages::kResetBadgeEvent); }
  size_t deletes() const { return std::count(badgeEvents.begin(), badgeEvents.end(), messages::kDeleteBadgeEvent); }

  // Replaces the whole inbox with message(1) to message(count), all read Money messages.
  void fill(int count) {
    std::lock_guard lock(inbox->mutex);
    inbox->all.clear();
    for (int i = 1; i <= count; ++i) inbox->all.push_back(message(i));
  }
  void serve() {
    // The handler captures the shared Inbox by value, so it keeps the inbox alive however long the
    // server holds the handler.
    h.server.on(kService, "getMessageList", [box = inbox](const demo::ApiRequest& r) {
      std::lock_guard lock(box->mutex);
      // A missing pageNo or pageSize defaults to 1 and 20.
      const int page = std::stoi(r.params().value("pageNo", "1")), size = std::stoi(r.params().value("pageSize", "20"));
      std::vector<json> rows;
      // Rows start at (page - 1) * size: page 3 at size 20 starts at index 40, so 45 messages give
      // msg-41 to msg-45. A page past the end gives no rows.
      for (size_t i = static_cast<size_t>((page - 1) * size); i < box->all.size() && rows.size() < size_t(size); ++i) {
        rows.push_back(box->all[i]);
      }
      // The total passed is the inbox size, not the page length.
      return demo::ApiReply::envelope("SUCCESS", "", testing_support::listPage(rows, page, int(box->all.size())));
    });
    h.server.on(kService, "deleteMessage", [box = inbox](const demo::ApiRequest& r) {
      std::lock_guard lock(box->mutex);
      if (box->failDelete) return demo::ApiReply::envelope("DELETE_FAILED", "删除失败，请稍后再试", nullptr);
      // A ";" is appended so each id is matched with its terminator: "msg-1;" is not found inside
      // "msg-10;msg-2;", so msg-1 survives when only msg-10 and msg-2 go.
      std::string ids = r.params().value("messageId", "") + ";";
      std::erase_if(box->all,
                    [&](const json& m) { return ids.find(m["id"].get<std::string>() + ";") != std::string::npos; });
      return demo::ApiReply::envelope("SUCCESS", "删除成功", nullptr);
    });
  }

  // The server's yes to a direct invitation, as the demo server gives it: every message of that invitation still
  // waiting takes it.
  void acceptInvitationsAsTheServer() {
    // Two passes: first the inviteId of the answered message is found, then every Invitation
    // message with that inviteId still in "audit" becomes accepted and read. Settled messages and
    // other invitations are left alone.
    h.server.on("inviteService", "acceptInvitation", [box = inbox](const demo::ApiRequest& r) {
      std::lock_guard lock(box->mutex);
      std::string invitation;
      for (const auto& m : box->all) {
        if (m.value("id", "") == r.params().value("messageId", "")) invitation = m.value("inviteId", "");
      }
      for (auto& m : box->all) {
        if (m.value("type", "") != "Invitation" || m.value("inviteId", "") != invitation) continue;
        if (m.value("status", "") != "audit") continue;
        m["status"] = "accepted";
        m["isRead"] = "1";
      }
      return demo::ApiReply::envelope("SUCCESS", "已接受邀约", nullptr);
    });
  }

  // The key window's root as a navigation controller, or null if the root is something else.
  plat::NavigationController* nav() {
    return dynamic_cast<plat::NavigationController*>(
        plat::UiApplication::shared().keyWindow()->rootViewController().get());
  }
  // Each call makes a new centre, pushes it without animation and settles, so its first loads have
  // finished.
  void open() {
    centre = std::make_shared<ITMessageViewController>();
    nav()->pushViewController(centre, false);
    h.settle();
  }
  // Empty when the table holds no ITMessageInfo rows.
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    if (auto* rows = centre->tableview->rows<ITMessageInfo>()) {
      for (const auto& m : *rows) out.push_back(m.messageId);
    }
    return out;
  }
  std::vector<json> sent(const std::string& method, const std::string& service = kService) {
    return testing_support::sent(h.server, service, method);
  }
  // The row is scrolled to the middle and laid out first, so cellForRow has a cell to return even
  // for a row that was off screen.
  ITmessageViewCell* cell(int row) {
    centre->tableview->scrollToRow({0, row}, plat::TableViewScrollPosition::Middle, false);
    centre->tableview->layoutIfNeeded();
    return dynamic_cast<ITmessageViewCell*>(static_cast<plat::TableView&>(*centre->tableview).cellForRow({0, row}));
  }
  // Looks only among the cell's btnContentView subviews; null when the cell or the identifier is
  // not there.
  plat::Button* button(int row, const std::string& identifier) {
    auto* c = cell(row);
    if (!c) return nullptr;
    for (const auto& v : c->btnContentView->subviews()) {
      if (v->identifier() == identifier) return dynamic_cast<plat::Button*>(v.get());
    }
    return nullptr;
  }
  // Titles in subview order; subviews that are not buttons are skipped.
  std::vector<std::string> buttonTitles(int row) {
    std::vector<std::string> out;
    if (auto* c = cell(row)) {
      for (const auto& v : c->btnContentView->subviews()) {
        if (auto* b = dynamic_cast<plat::Button*>(v.get())) out.push_back(b->currentTitle());
      }
    }
    return out;
  }
  // A left swipe at the cell's centre, then the confirmation, the same two steps a user takes.
  void swipeAway(int row) {
    auto* c = cell(row);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(h.driver.swipeAt(c->frameInWindow().center(), plat::kSwipeLeft)) << h.driver.lastError();
    h.tap("deleteConfirmation");
  }
  // Plain substring search over the harness's screen text.
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  plat::ViewController* top() { return nav()->topViewController(); }

  testing_support::AppHarness h;
  std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
  std::shared_ptr<ITMessageViewController> centre;
  std::vector<std::string> badgeEvents;
};

// Traced with 45 messages at page size 20: msg-1 to msg-20 are shown, and page 2 (msg-21 to
// msg-40) is fetched ahead into backupArray. A pull-up shows 40 rows and fetches page 3 ahead,
// whose first row is msg-41.
TEST_F(MessageCentre, OpeningShowsAPageFetchesTheNextAheadAndMarksAllRead) {
  fill(45);
  // The count is seeded above zero, which is what makes opening post one reset event.
  ITMessageNotificationManager::shareInstance()->saveMessageNumber(3);
  open();
  EXPECT_EQ(ids().size(), 20u);
  EXPECT_EQ(ids().front(), "msg-1");
  auto lists = sent("getMessageList");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], (json{{"userId", kMe}, {"isRead", ""}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_EQ(lists[1]["pageNo"], "2");
  ASSERT_EQ(centre->backupArray.size(), 20u);
  EXPECT_EQ(centre->backupArray.front().messageId, "msg-21");
  EXPECT_EQ(sent("changeIsReadAll"), (std::vector<json>{json{{"userId", kMe}}}));
  EXPECT_EQ(resets(), 1u);  // the stored count was above 0
  EXPECT_TRUE(shows("消息"));

  ASSERT_TRUE(h.driver.pullUp("tableview")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(ids().size(), 40u);
  EXPECT_EQ(sent("getMessageList").back()["pageNo"], "3");
  EXPECT_EQ(centre->backupArray.front().messageId, "msg-41");
}

// The server marked everything read while the user went back to the hub: the hub's mark goes all the same.
TEST_F(MessageCentre, TheReadMarkReachesTheBadgeWhenTheCentreIsLeftBeforeTheReply) {
  // An ADD event with badge "3" makes the hub's badge visible before the centre opens.
  fill(3);
  auto router = ITMessageNotificationManager::shareInstance();
  router->postMessageNotification(messages::badgeEvent(messages::kAddStatus, "3"));
  // The hub is the first controller on the stack, the one the pop returns to.
  auto* hub = dynamic_cast<ITHomeController*>(nav()->viewControllers().front().get());
  ASSERT_NE(hub, nullptr);
  ASSERT_FALSE(hub->badgeView->isHidden());
  // The going back is queued on the main loop before the mark-read reply is even sent.
  h.server.on(kService, "changeIsReadAll",
              [&loop = plat::Application::current().mainLoop(), stack = nav()](const demo::ApiRequest&) {
                loop.post([stack] { stack->popViewController(false); });
                return demo::ApiReply::envelope("SUCCESS", "", nullptr);
              });
  open();
  // After open's settle the centre is already gone from the stack. Its mark-read reply still
  // zeroes the stored count and the icon badge, and hides the hub's badge.
  EXPECT_EQ(top(), hub);
  EXPECT_EQ(sent("changeIsReadAll").size(), 1u);
  EXPECT_EQ(resets(), 1u);
  EXPECT_EQ(router->getMessageNumber(), 0);
  EXPECT_EQ(plat::UiApplication::shared().applicationIconBadgeNumber(), 0);
  EXPECT_TRUE(hub->badgeView->isHidden());
}

// An empty inbox: the placeholder shows and changeIsReadAll is never sent, yet the stored 2 is
// still reset.
TEST_F(MessageCentre, AnEmptyFirstPageShowsThePlaceholderAndResetsTheBadgeWithoutMarkingRead) {
  ITMessageNotificationManager::shareInstance()->saveMessageNumber(2);
  open();
  EXPECT_TRUE(shows(plat::localized("tips_search_message_emtpy"))) << h.screen();
  EXPECT_TRUE(sent("changeIsReadAll").empty());
  EXPECT_EQ(resets(), 1u);
}

// A failing first page leaves no rows and a retry button. After retry, a failing later page only
// toasts its code and keeps the 20 rows already shown.
TEST_F(MessageCentre, AFailedFirstPageOffersARetryAndAFailedLaterPageToastsItsCode) {
  testing_support::answer(h.server, kService, "getMessageList", nullptr, "CUSTOM_SERVER_ERROR");
  open();
  EXPECT_TRUE(ids().empty());
  ASSERT_NE(h.driver.find("retryBtn"), nullptr) << h.screen();
  // answer replaced the inbox handler for getMessageList, so serve installs it again before the
  // retry.
  serve();
  fill(25);
  h.tap("retryBtn");
  EXPECT_EQ(ids().size(), 20u);
  testing_support::answer(h.server, kService, "getMessageList", nullptr, "CUSTOM_SERVER_ERROR");
  ASSERT_TRUE(h.driver.pullUp("tableview"));
  h.settle();
  EXPECT_TRUE(shows(plat::localized("CUSTOM_SERVER_ERROR"))) << h.screen();
  EXPECT_EQ(ids().size(), 20u);
}

// A push while the centre is on top reloads it. A push while it is covered neither reloads nor,
// since returning to it loads nothing, leaves it due for a refresh. Setting refreshFlag by hand
// makes the next appearance reload and clear the flag.
TEST_F(MessageCentre, APushRefreshesTheCentreOnlyWhileItIsOnScreenAndTheFlagOnItsReturn) {
  fill(5);
  open();
  const size_t loads = sent("getMessageList").size();
  ITMessageNotificationManager::shareInstance()->postMessageNotification(
      {{"aps", {{"status", "IT_PUSHMESSAGE_STATUS_PUSH"}, {"badge", 1}}}, {"toId", kMe}, {"type", "Money"}});
  h.settle();
  // Two requests per reload: the first page and the page fetched ahead.
  EXPECT_EQ(sent("getMessageList").size(), loads + 2);  // the first page and the one fetched ahead

  nav()->pushViewController(std::make_shared<plat::ViewController>(), false);
  h.settle();
  ITMessageNotificationManager::shareInstance()->postMessageNotification(
      {{"aps", {{"status", "IT_PUSHMESSAGE_STATUS_PUSH"}, {"badge", 2}}}, {"toId", kMe}, {"type", "Money"}});
  h.settle();
  EXPECT_EQ(sent("getMessageList").size(), loads + 2);
  nav()->popViewController(false);
  h.settle();
  EXPECT_EQ(sent("getMessageList").size(), loads + 2);
  // The second pop takes the centre itself off the stack, so it can be pushed again with the flag
  // set.
  nav()->popViewController(false);
  h.settle();
  centre->refreshFlag = true;
  nav()->pushViewController(centre, false);
  h.settle();
  EXPECT_EQ(sent("getMessageList").size(), loads + 4);
  EXPECT_FALSE(centre->refreshFlag);
}

// Traced: msg-3 is unread. Swiping row 2 sends deleteMessage for msg-3 alone and refills the list
// to 20 with msg-21, the first row of the backup. One delete badge event follows because the
// message was unread.
TEST_F(MessageCentre, SwipingARowAwayRefillsFromThePageAheadWithoutRepeatsAndAFailureBringsItBack) {
  fill(45);
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all[2]["isRead"] = "0";
  }
  open();
  swipeAway(2);
  EXPECT_EQ(sent("deleteMessage").back(), (json{{"messageId", "msg-3"}}));
  auto shown = ids();
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "msg-3"), 0);
  EXPECT_EQ(shown.back(), "msg-21");
  EXPECT_EQ(deletes(), 1u);  // an unread message went

  // A page fetched ahead that repeats rows of the list adds only the new ones.
  centre->backupArray = {centre->tableview->rows<ITMessageInfo>()->at(0),
                         centre->tableview->rows<ITMessageInfo>()->at(1)};
  ITMessageInfo fresh;
  fresh.messageId = "msg-99";
  centre->backupArray.push_back(fresh);
  swipeAway(0);
  shown = ids();
  EXPECT_EQ(shown.back(), "msg-99");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "msg-2"), 1);
  EXPECT_EQ(shown.size(), 20u);
  // The backup ran out: the page after the last page loaded is fetched ahead.
  EXPECT_EQ(sent("getMessageList").back()["pageNo"], "2");

  // With deletion failing, the swiped row stays at its index and the server's message is toasted.
  inbox->failDelete = true;
  const std::string gone = ids()[4];
  swipeAway(4);
  EXPECT_EQ(ids()[4], gone);
  EXPECT_TRUE(shows("删除失败，请稍后再试")) << h.screen();
}

// Editing turns the edit button's title into "取消" and shows the bottom bar at kBottomBarHeight.
// Delete with nothing checked only toasts a tip and sends nothing.
TEST_F(MessageCentre, TheEditModeChecksRowsAndDeletesThemInOneCall) {
  fill(45);
  open();
  h.tap("editBtn");
  EXPECT_TRUE(centre->isEditing());
  EXPECT_EQ(centre->editBtn->currentTitle(), "取消");
  EXPECT_FALSE(centre->bottomView->isHidden());
  EXPECT_EQ(centre->bottomView->frame().height(), ITMessageViewController::kBottomBarHeight);

  h.tap("deleteBtn");
  EXPECT_TRUE(shows(plat::localized("tips_message_checked_empty"))) << h.screen();
  EXPECT_TRUE(sent("deleteMessage").empty());
  // Lets the tip's toast go, so later screen checks do not see it.
  h.driver.advance(3s);

  // Rows 5, 1 and 9 are msg-6, msg-2 and msg-10, checked in that order.
  for (int row : {5, 1, 9}) ASSERT_TRUE(h.driver.selectRow("tableview", row)) << h.driver.lastError();
  h.settle();
  EXPECT_TRUE(cell(5)->checked);
  EXPECT_FALSE(cell(2)->checked);
  ASSERT_TRUE(h.driver.selectRow("tableview", 9));  // unchecked again
  h.settle();
  ASSERT_TRUE(h.driver.selectRow("tableview", 9));
  h.settle();

  // A failed batch delete keeps edit mode and all 20 rows.
  inbox->failDelete = true;
  h.tap("deleteBtn");
  EXPECT_TRUE(shows("删除失败，请稍后再试"));
  EXPECT_TRUE(centre->isEditing());
  EXPECT_EQ(ids().size(), 20u);

  inbox->failDelete = false;
  h.driver.advance(3s);
  h.tap("deleteBtn");
  // Ids are joined in the order they were checked. Row 9 was checked last both times, so msg-10
  // stays last.
  EXPECT_EQ(sent("deleteMessage").back(), (json{{"messageId", "msg-6;msg-2;msg-10"}}));
  auto shown = ids();
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "msg-6"), 0);
  // Three rows went, so the three front rows of the backup, msg-21 to msg-23, fill the end of the
  // list.
  EXPECT_EQ((std::vector<std::string>(shown.end() - 3, shown.end())),
            (std::vector<std::string>{"msg-21", "msg-22", "msg-23"}));
  EXPECT_FALSE(centre->isEditing());
  EXPECT_TRUE(centre->chechedArray.empty());
  EXPECT_EQ(centre->editBtn->currentTitle(), "编辑");

  h.tap("editBtn");
  // Select all checks every loaded row (20). Leaving edit mode clears the checks again.
  h.tap("selectAllBtn");
  EXPECT_EQ(centre->chechedArray.size(), 20u);
  EXPECT_TRUE(cell(3)->checked);
  h.tap("editBtn");
  EXPECT_TRUE(centre->chechedArray.empty());
}

// Every type in every state: the buttons it shows and, for each answer, the call, and the row after a yes or a no
// from the server.
struct AnswerCase {
  const char* type;
  const char* status;
  std::vector<std::string> titles;
  const char* tapped;  // the button answered, "" for none
  // Service and method of the one call the tap must send; empty when the row offers nothing to
  // tap.
  const char* service;
  const char* method;
  // The exact parameters that call must carry.
  json params;
  const char* after;  // the state the row takes on success
};

TEST_F(MessageCentre, EveryTypeAndStateShowsItsButtonsAndAnswers) {
  // Rows in "audit" offer their answer, and RequestLookInformation offers two buttons: consent
  // sends isAccept "true" and repulse sends "". Settled rows show only a title, and that title
  // differs by type: RequestAppointment "invalid" shows "失效" but InvitationSalon shows "已失效", and
  // Invitation "cancel" shows "已取消" where RequestAppointment shows "取消". Cancel/reject,
  // RequestLookInformation/invalid, Auction and Money show no buttons.
  const AnswerCase cases[] = {
      {"RequestAppointment",
       "audit",
       {"接受"},
       "acceptBtn",
       "inviteService",
       "receiveApplication",
       {{"applicationId", "a-1"}, {"messageId", "msg-1"}, {"isAccept", "true"}},
       "已接受"},
      {"Cancel",
       "audit",
       {"接受"},
       "acceptBtn",
       "inviteService",
       "acceptCancelApplication",
       {{"messageId", "msg-1"}, {"isAccept", "true"}},
       "已接受"},
      {"RequestSalonAppointment",
       "audit",
       {"接受"},
       "acceptBtn",
       "inviteService",
       "receiveSalonApplication",
       {{"applicationId", "a-1"}, {"messageId", "msg-1"}, {"isAccept", "true"}},
       "已接受"},
      {"InvitationSalon",
       "audit",
       {"接受"},
       "acceptBtn",
       "inviteService",
       "acceptInvitationSalon",
       {{"messageId", "msg-1"}, {"isAccept", "true"}},
       "已接受"},
      {"RequestLookInformation",
       "audit",
       {"同意", "拒绝"},
       "consentBtn",
       "messageService",
       "acceptLookRequest",
       {{"messageId", "msg-1"}, {"isAccept", "true"}},
       "已接受"},
      {"RequestLookInformation",
       "audit",
       {"同意", "拒绝"},
       "repulseBtn",
       "messageService",
       "acceptLookRequest",
       {{"messageId", "msg-1"}, {"isAccept", ""}},
       "已拒绝"},
      {"RequestAppointment", "accepted", {"已接受"}, "", "", "", nullptr, ""},
      {"RequestLookInformation", "fails", {"已拒绝"}, "", "", "", nullptr, ""},
      {"InvitationSalon", "fails", {"已拒绝"}, "", "", "", nullptr, ""},
      {"Invitation", "accepted", {"已接受"}, "", "", "", nullptr, ""},
      {"Cancel", "reject", {}, "", "", "", nullptr, ""},
      // Settled by what they concern, in the words of its own pages: an application's applications page, an
      // invitation's or a salon's invitee page.
      {"RequestAppointment", "invalid", {"失效"}, "", "", "", nullptr, ""},
      {"RequestAppointment", "cancel", {"取消"}, "", "", "", nullptr, ""},
      {"RequestSalonAppointment", "invalid", {"失效"}, "", "", "", nullptr, ""},
      {"Cancel", "invalid", {"失效"}, "", "", "", nullptr, ""},
      {"Invitation", "cancel", {"已取消"}, "", "", "", nullptr, ""},
      {"InvitationSalon", "invalid", {"已失效"}, "", "", "", nullptr, ""},
      {"InvitationSalon", "cancel", {"已取消"}, "", "", "", nullptr, ""},
      {"RequestLookInformation", "invalid", {}, "", "", "", nullptr, ""},
      {"Auction", "audit", {}, "", "", "", nullptr, ""},
      {"Money", "", {}, "", "", "", nullptr, ""},
  };
  for (const auto& c : cases) {
    // Each answerable case runs twice, first with the server saying no (STATUS_ERROR), then yes.
    for (bool yes : {false, true}) {
      SCOPED_TRACE(std::string(c.type) + "/" + c.status + "/" + c.tapped + (yes ? " yes" : " no"));
      {
        std::lock_guard lock(inbox->mutex);
        // One unread message per pass, so row 0 is always the case's own.
        inbox->all = {message(1, c.type, c.status, "0")};
      }
      // The first pass opens the centre; later passes reload the same centre through its pager.
      if (!centre) {
        open();
      } else {
        centre->pager->reload();
        h.settle();
      }
      h.driver.advance(3s);
      EXPECT_EQ(buttonTitles(0), c.titles);
      // Cases with nothing to tap end after the title check, so they run once.
      if (std::string(c.tapped).empty()) break;
      testing_support::answer(h.server, c.service, c.method, nullptr, yes ? "SUCCESS" : "STATUS_ERROR",
                              yes ? "操作成功" : "消息已处理");
      badgeEvents.clear();
      // Counted before the tap, so exactly one new call is expected whatever earlier passes sent.
      const size_t before = sent(c.method, c.service).size();
      h.tap(button(0, c.tapped));
      ASSERT_EQ(sent(c.method, c.service).size(), before + 1);
      EXPECT_EQ(sent(c.method, c.service).back(), c.params);
      // Read after the answer: a refusal reads the list again.
      const auto& record = centre->tableview->rows<ITMessageInfo>()->front();
      if (yes) {
        EXPECT_TRUE(shows("操作成功")) << h.screen();
        EXPECT_EQ(buttonTitles(0), std::vector<std::string>{c.after});
        EXPECT_EQ(record.isRead, "1");
        EXPECT_EQ(deletes(), 1u);
      } else {
        EXPECT_TRUE(shows("消息已处理")) << h.screen();
        EXPECT_EQ(buttonTitles(0), c.titles);
        EXPECT_EQ(record.isRead, "0");
        EXPECT_EQ(deletes(), 0u);
        auto* again = button(0, c.tapped);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isUserInteractionEnabled());
      }
    }
  }
}

// One answer may settle other messages on the server (the last seat of an invitation turns the other applications
// down): the centre reads its list again, and every row shows the server's word without the page being left. A
// refusal for a request the server settled meanwhile shows what settled it.
TEST_F(MessageCentre, AnAnswerRedrawsEveryRowTheServerSettledWithIt) {
  {
    // Two appointment applications, one salon application and a Money row, all but the last unread
    // and in "audit".
    std::lock_guard lock(inbox->mutex);
    inbox->all = {message(1, "RequestAppointment", "audit", "0"), message(2, "RequestAppointment", "audit", "0"),
                  message(3, "RequestSalonAppointment", "audit", "0"), message(4)};
  }
  open();
  // Accepting settles rows 0 and 1 on the server at once, the way the last seat would, and leaves
  // the salon application alone.
  h.server.on("inviteService", "receiveApplication", [box = inbox](const demo::ApiRequest&) {
    std::lock_guard lock(box->mutex);
    box->all[0]["status"] = "accepted";
    box->all[1]["status"] = "invalid";
    return demo::ApiReply::envelope("SUCCESS", "已接受申请", nullptr);
  });
  const size_t loads = sent("getMessageList").size();
  h.tap(button(0, "acceptBtn"));
  // More list requests than before the tap show the list was read again.
  EXPECT_GT(sent("getMessageList").size(), loads);
  EXPECT_EQ(buttonTitles(0), std::vector<std::string>{"已接受"});
  EXPECT_EQ(buttonTitles(1), std::vector<std::string>{"失效"});
  EXPECT_EQ(buttonTitles(2), std::vector<std::string>{"接受"});
  EXPECT_EQ(buttonTitles(3), std::vector<std::string>{});

  // Its applicant withdrew while the row still offered the answer.
  h.driver.advance(3s);
  {
    std::lock_guard lock(inbox->mutex);
    // The salon application is cancelled on the server while the row still offers its answer.
    inbox->all[2]["status"] = "cancel";
  }
  testing_support::answer(h.server, "inviteService", "receiveSalonApplication", nullptr, "HAS_BEEN_PROCESSED",
                          "申请已处理");
  h.tap(button(2, "acceptBtn"));
  EXPECT_TRUE(shows("申请已处理")) << h.screen();
  // The refusal's reload shows the cancel title. The ids below show that the reload did not drop
  // or reorder any row.
  EXPECT_EQ(buttonTitles(2), std::vector<std::string>{"取消"});
  EXPECT_EQ(ids(), (std::vector<std::string>{"msg-1", "msg-2", "msg-3", "msg-4"}));
}

// A refused answer reads the list again, whatever refused it: the row then says what the server holds (a request the
// meeting outlived, an application the last seat or the time turned down: 失效), never 接受 again nor a refusal its
// reader never gave.
TEST_F(MessageCentre, ARefusedAnswerRedrawsItsRowInTheServersWords) {
  // Three refusals of an accept, each with its own code and message. Every handler also marks row
  // 0 "invalid" on the server, so the redraw must show "失效".
  const struct {
    const char* type;
    const char* method;
    const char* code;
    const char* msg;
  } cases[] = {{"Cancel", "acceptCancelApplication", "STATUS_ERROR", "当前状态不能取消申请"},
               {"RequestAppointment", "receiveApplication", "HAS_BEEN_PROCESSED", "申请已失效"},
               {"RequestAppointment", "receiveApplication", "INVITE_FULL", "邀约人数已满，不能再接受申请"}};
  bool opened = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.code);
    {
      std::lock_guard lock(inbox->mutex);
      inbox->all = {message(1, c.type, "audit", "0"), message(2, "RequestAppointment", "audit", "0")};
    }
    if (!opened) {
      open();
      opened = true;
    } else {
      centre->pager->reload();
      h.settle();
    }
    h.driver.advance(3s);
    ASSERT_EQ(buttonTitles(0), std::vector<std::string>{"接受"});
    // The code and message are captured by value, so the handler holds this case's pair even after
    // the loop moves on.
    h.server.on("inviteService", c.method, [box = inbox, code = c.code, msg = c.msg](const demo::ApiRequest&) {
      std::lock_guard lock(box->mutex);
      box->all[0]["status"] = "invalid";
      return demo::ApiReply::envelope(code, msg, nullptr);
    });
    const size_t loads = sent("getMessageList").size();
    badgeEvents.clear();
    h.tap(button(0, "acceptBtn"));
    EXPECT_TRUE(shows(c.msg)) << h.screen();
    EXPECT_GT(sent("getMessageList").size(), loads);
    EXPECT_EQ(buttonTitles(0), std::vector<std::string>{"失效"});
    EXPECT_EQ(buttonTitles(1), std::vector<std::string>{"接受"}) << "the other rows as the server holds them";
    // No refusal may count as reading a message.
    EXPECT_EQ(deletes(), 0u);
  }
}

// The tap turns the button off until the reply arrives.
TEST_F(MessageCentre, ATappedButtonWaitsForItsAnswerAndAnAnswerForAGoneRowChangesNothing) {
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all = {message(1, "RequestAppointment", "audit", "0"), message(2)};
  }
  open();
  h.server.on("inviteService", "receiveApplication",
              [](const demo::ApiRequest&) { return demo::ApiReply::envelope("SUCCESS", "已接受申请", nullptr); });
  auto* accept = button(0, "acceptBtn");
  ASSERT_NE(accept, nullptr);
  // The row is swiped away while the answer is on its way: the reply finds no row to change.
  ASSERT_TRUE(h.driver.tap(accept));
  EXPECT_FALSE(accept->isUserInteractionEnabled());
  // remove only takes the row out of the table; the inbox erase mirrors the deletion on the
  // server.
  centre->tableview->remove(0);
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all.erase(inbox->all.begin());
  }
  h.settle();
  EXPECT_EQ(ids(), std::vector<std::string>{"msg-2"});
  // The reply finds no row with msg-1, so msg-2, the only row left, keeps its empty status.
  EXPECT_EQ(centre->tableview->rows<ITMessageInfo>()->front().status, "");
  EXPECT_EQ(deletes(), 1u);  // the server has the answer: one unread message fewer
}

// The user leaves the centre right after an answer or a deletion; the reply that comes later changes nothing on
// screen: no toast or alert, no row reloaded or page asked for, no navigation. What the server confirmed still
// reaches the unread badge.
TEST_F(MessageCentre, AReplyAfterTheCentreWasLeftChangesNothingOnScreenAndSendsNothing) {
  // Times and a seller are given, so accepting goes out at once without a time or place step.
  json direct = message(1, "Invitation", "audit", "0");
  direct["startTime"] = "2030-06-03 10:00:00";
  direct["endTime"] = "2030-06-03 12:00:00";
  direct["sellerId"] = "m-1";
  struct Case {
    const char* what;
    json record;
    std::vector<std::string> methods;  // what the action itself asks, in order
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a look request agreed",
       message(1, "RequestLookInformation", "audit", "0"),
       {"acceptLookRequest"},
       [this] { ASSERT_TRUE(h.driver.tap(button(0, "consentBtn"))); }},
      {"an application accepted",
       message(1, "RequestAppointment", "audit", "0"),
       {"receiveApplication"},
       [this] { ASSERT_TRUE(h.driver.tap(button(0, "acceptBtn"))); }},
      {"a direct invitation accepted",
       direct,
       {"acceptInvitation"},
       [this] { ASSERT_TRUE(h.driver.tap(button(0, "acceptBtn"))); }},
      {"an unread row swiped away",
       message(1, "Money", "", "0"),
       {"deleteMessage", "getMessageList"},
       [this] {
         ASSERT_TRUE(h.driver.swipeAt(cell(0)->frameInWindow().center(), plat::kSwipeLeft));
         h.settle();
         ASSERT_TRUE(h.driver.tap("deleteConfirmation")) << h.driver.lastError();
       }},
  };
  // Each answer is stubbed to succeed. acceptLookRequest belongs to messageService; the other two
  // belong to inviteService.
  for (const char* method : {"acceptLookRequest", "receiveApplication", "acceptInvitation"}) {
    testing_support::answer(h.server, method == std::string("acceptLookRequest") ? kService : "inviteService", method,
                            nullptr, "SUCCESS", "已处理");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(inbox->mutex);
      inbox->all = {c.record, message(2)};
    }
    // A new centre per case, since each case leaves the previous one.
    open();
    h.driver.advance(3s);  // the start's toasts go
    badgeEvents.clear();
    // The request count before the action, so only requests made from here on are compared.
    const size_t before = h.server.requests().size();
    c.act();
    // The pop comes before settling, so every reply lands after the centre has left.
    nav()->popViewController(false);
    const std::string left = h.screen();
    h.settle();
    EXPECT_EQ(h.screen(), left);
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos);
    // Each record is unread, so each case must post exactly one delete badge event even though the
    // centre is gone.
    EXPECT_EQ(badgeEvents, std::vector<std::string>{messages::kDeleteBadgeEvent});
    std::vector<std::string> after;
    const auto calls = h.server.requests();
    for (size_t i = before; i < calls.size(); ++i) {
      if (!calls[i].method.empty()) after.push_back(calls[i].method);  // service calls, not pictures
    }
    // Sorted because the order of the action's requests is not asserted. The swipe case counts its
    // own list request as well as the delete.
    std::sort(after.begin(), after.end());
    auto expected = c.methods;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected) << "only what the action itself asked";
  }
}

// One row's type, state and invitePublisher, and the page selecting it must open.
struct RouteCase {
  const char* type;
  const char* status;
  const char* publisher;
  const char* page;  // "profile", "appointment", "invite", "salon", "nospeaker", "wallet", "" for none
  // What the salon's record says of its kind when the centre reads it: with a speaker, without, or a failed read.
  enum { Speaker, NoSpeaker, Unread } salon = Speaker;
};

// Traced: RequestAppointment accepted opens the sender's profile when kMe published, and the
// appointment details otherwise. Invitation opens invite details for kMe and appointment details
// for others. Salon rows open salon or no-speaker details by the record's allowBidding, and a
// failed read stays on the centre and toasts INVITE_NOT_EXIST. Money opens the wallet; CancelSalon
// opens nothing.
TEST_F(MessageCentre, ARowOpensThePageItsTypeAndStateName) {
  const RouteCase cases[] = {
      {"RequestAppointment", "accepted", kMe, "profile"},
      {"RequestAppointment", "accepted", "u-7", "appointment"},
      {"Cancel", "audit", "u-7", "profile"},
      {"RequestLookInformation", "audit", kMe, "profile"},
      {"Invitation", "audit", kMe, "invite"},
      {"Invitation", "audit", "u-7", "appointment"},
      {"RequestSalonAppointment", "accepted", "u-7", "salon"},
      {"RequestSalonAppointment", "accepted", "u-7", "nospeaker", RouteCase::NoSpeaker},
      {"RequestSalonAppointment", "accepted", kMe, "profile"},
      {"InvitationSalon", "fails", kMe, "salon"},
      {"InvitationSalon", "audit", "u-7", "nospeaker", RouteCase::NoSpeaker},
      {"InvitationSalon", "audit", "u-7", "", RouteCase::Unread},
      {"Auction", "", "u-7", "salon"},
      {"Money", "", "", "wallet"},
      {"CancelSalon", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.status + "/" + c.publisher);
    json m = message(1, c.type, c.status);
    m["invitePublisher"] = c.publisher;
    {
      std::lock_guard lock(inbox->mutex);
      inbox->all = {m};
    }
    // getSalonInviteInfo is answered per case: a failure, or a record whose allowBidding is true
    // only for Speaker.
    if (c.salon == RouteCase::Unread) {
      testing_support::answer(h.server, "inviteService", "getSalonInviteInfo", nullptr, "INVITE_NOT_EXIST",
                              "沙龙不存在");
    } else {
      testing_support::answer(h.server, "inviteService", "getSalonInviteInfo",
                              json{{"id", "i-1"}, {"allowBidding", c.salon == RouteCase::Speaker}});
    }
    if (!centre) {
      open();
    } else {
      centre->pager->reload();
      h.settle();
    }
    h.driver.advance(3s);  // earlier toasts go
    ASSERT_TRUE(h.driver.selectRow("tableview", 0)) << h.driver.lastError();
    h.settle();
    const std::string page = c.page;
    auto* shown = top();
    if (page == "profile") {
      auto* profile = dynamic_cast<ITUserInfoViewController*>(shown);
      ASSERT_NE(profile, nullptr);
      EXPECT_EQ(profile->userId, "u-9");
      // A profile opened from a row carries permission "permission"; one opened from the sender's
      // picture carries none.
      EXPECT_EQ(profile->permission.value_or(""), "permission");
    } else if (page == "appointment") {
      auto* details = dynamic_cast<ITkeepanappointmentDetailsController*>(shown);
      ASSERT_NE(details, nullptr);
      EXPECT_EQ(details->inviteId, "i-1");
      EXPECT_EQ(details->title(), "赴约详情") << "as from the friend circle";
    } else if (page == "invite") {
      auto* details = dynamic_cast<ITInviteDetailsController*>(shown);
      ASSERT_NE(details, nullptr);
      EXPECT_EQ(details->inviteId, "i-1");
    } else if (page == "salon") {
      auto* salon = dynamic_cast<ITsalonDetailsViewController*>(shown);
      ASSERT_NE(salon, nullptr);
      EXPECT_EQ(salon->inviteId, "i-1");
    } else if (page == "nospeaker") {
      auto* salon = dynamic_cast<ITsalonNospeakerDetailsViewController*>(shown);
      ASSERT_NE(salon, nullptr);
      EXPECT_EQ(salon->inviteId, "i-1");
    } else if (page == "wallet") {
      EXPECT_NE(dynamic_cast<ITMyWalletViewController*>(shown), nullptr);
    } else {
      EXPECT_EQ(shown, centre.get());
      if (c.salon == RouteCase::Unread) {
        EXPECT_TRUE(shows(plat::localized("INVITE_NOT_EXIST"))) << h.screen();
      }
    }
    // The stack goes back to the centre before the next case, so top() is always the page that
    // case opened.
    if (shown != centre.get()) {
      nav()->popToViewController(centre.get(), false);
      h.settle();
    }
  }
}

// The second message's sender has this fixed id; tapping its picture must leave the centre on top.
TEST_F(MessageCentre, TheSendersPictureOpensHisProfileButNotTheServices) {
  json system = message(2);
  system["fromId"] = "68317832-b4a6-9d3d-56b3-bc7e02aaf3a3";
  system["fromUser"] = {{"userId", "68317832-b4a6-9d3d-56b3-bc7e02aaf3a3"}, {"userName", "Velomi"}};
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all = {message(1), system};
  }
  open();
  h.tap(cell(1)->userImage.get());
  EXPECT_EQ(top(), centre.get());
  h.tap(cell(0)->userImage.get());
  auto* profile = dynamic_cast<ITUserInfoViewController*>(top());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->userId, "u-9");
  EXPECT_FALSE(profile->permission.has_value());
}

// One direct invitation may reach its invitee in several messages, one for each way it left its time and place: once
// one of them is answered, every one shows the answer as the server holds it, and none offers "接受" again. A row
// the list showed before another answer the server already took shows that answer after its own refusal.
TEST_F(MessageCentre, EveryMessageOfOneDirectInvitationShowsItsAnswer) {
  // Four invitations, despite the vector's name: the first three share i-7, and the fourth keeps
  // i-4. All of them carry times and a seller, so an accept goes out at once.
  std::vector<json> three;
  for (int n = 1; n <= 4; ++n) {
    json m = message(n, "Invitation", "audit", "0");
    if (n <= 3) m["inviteId"] = "i-7";  // the fourth is another invitation
    m["startTime"] = "2030-06-03 10:00:00";
    m["endTime"] = "2030-06-03 12:00:00";
    m["sellerId"] = "m-1";
    three.push_back(m);
  }
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all = three;
  }
  open();
  // Installed after open, so the handler only affects the answers given later.
  acceptInvitationsAsTheServer();
  const size_t loads = sent("getMessageList").size();
  // Accepting row 1 (msg-2) makes the server accept all three i-7 messages. The reload must show
  // every one of them accepted and leave row 3 offering accept.
  h.tap(button(1, "acceptBtn"));
  EXPECT_TRUE(shows("已接受邀约")) << h.screen();
  EXPECT_GT(sent("getMessageList").size(), loads);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(buttonTitles(row), std::vector<std::string>{"已接受"}) << row;
  }
  EXPECT_EQ(buttonTitles(3), std::vector<std::string>{"接受"});

  // Answered on the server meanwhile (another phone): the refusal brings the list the server holds.
  h.driver.advance(3s);
  testing_support::answer(h.server, "inviteService", "acceptInvitation", nullptr, "HAS_BEEN_PROCESSED", "邀约已处理");
  {
    std::lock_guard lock(inbox->mutex);
    // The server now holds row 3 as refused ("fails") before the tap's HAS_BEEN_PROCESSED refusal
    // arrives.
    inbox->all[3]["status"] = "fails";
  }
  h.tap(button(3, "acceptBtn"));
  EXPECT_TRUE(shows("邀约已处理")) << h.screen();
  EXPECT_EQ(buttonTitles(3), std::vector<std::string>{"已拒绝"});
}

// A salon invitation the server takes only from one who gave the salon's password asks for it over the list, where
// the server asked: a wrong answer accepts nothing; the right one accepts the invitation, once.
TEST_F(MessageCentre, ASalonInvitationAsksThePasswordWhereTheServerWaitsForIt) {
  // Salon invitation s-8, unread and in "audit", with a read Money row after it.
  json invitation = message(1, "InvitationSalon", "audit", "0");
  invitation["inviteId"] = "s-8";
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all = {invitation, message(2)};
  }
  open();
  testing_support::answer(h.server, "inviteService", "acceptInvitationSalon", nullptr, "SALON_PASSWORD_REQUIRED",
                          "请先输入沙龙口令");
  // SALON_PASSWORD_REQUIRED opens the password view instead of toasting the refusal, and the row
  // still offers accept.
  h.tap(button(0, "acceptBtn"));
  ASSERT_NE(h.driver.findAny("passWordView"), nullptr) << "the pop-up asks for the password\n" << h.screen();
  EXPECT_FALSE(shows("请先输入沙龙口令")) << "asked, not refused";
  EXPECT_EQ(buttonTitles(0), std::vector<std::string>{"接受"});

  // A wrong password ("false" from validateSalonPassword) toasts an error and sends no second
  // accept.
  testing_support::answer(h.server, "inviteService", "validateSalonPassword", "false");
  ASSERT_TRUE(h.driver.type("passwordTxt", "1111")) << h.driver.lastError();
  h.tap("passwordSubmitBtn");
  EXPECT_TRUE(shows("口令错误!")) << h.screen();
  h.driver.advance(3s);
  EXPECT_EQ(sent("acceptInvitationSalon", "inviteService").size(), 1u) << "a wrong answer accepts nothing";

  // The next tap asks first, sending nothing the server would refuse again.
  h.tap(button(0, "acceptBtn"));
  EXPECT_EQ(sent("acceptInvitationSalon", "inviteService").size(), 1u);
  ASSERT_NE(h.driver.findAny("passWordView"), nullptr) << h.screen();
  // With the password validated, exactly one more accept goes out. It carries only messageId and
  // isAccept, while the validation carries inviteId s-8.
  testing_support::answer(h.server, "inviteService", "validateSalonPassword", "true");
  testing_support::answer(h.server, "inviteService", "acceptInvitationSalon", nullptr, "SUCCESS", "已接受邀请");
  ASSERT_TRUE(h.driver.type("passwordTxt", "2580")) << h.driver.lastError();
  h.tap("passwordSubmitBtn");
  h.driver.advance(3s);
  h.settle();
  const auto accepted = sent("acceptInvitationSalon", "inviteService");
  ASSERT_EQ(accepted.size(), 2u);
  EXPECT_EQ(accepted.back(), (json{{"messageId", "msg-1"}, {"isAccept", "true"}}));
  EXPECT_EQ(sent("validateSalonPassword", "inviteService").back()["inviteId"], "s-8");
  EXPECT_EQ(buttonTitles(0), std::vector<std::string>{"已接受"});
  EXPECT_EQ(centre->tableview->rows<ITMessageInfo>()->at(0).isRead, "1");
}

// A direct invitation: with its place and a time it is accepted at once; with its place and no time the meeting
// time is asked first; with times and no place the place is; the acceptance tells its outcome.
TEST_F(MessageCentre, ADirectInvitationAsksForWhatItLeavesOpen) {
  // full has times and a place, noTime has only a place, and noPlace has only times.
  json full = message(1, "Invitation", "audit", "0");
  full["startTime"] = "2030-06-03 10:00:00";
  full["endTime"] = "2030-06-03 12:00:00";
  full["sellerId"] = "m-1";
  json noTime = message(2, "Invitation", "audit", "0");
  noTime["sellerId"] = "m-1";
  json noPlace = message(3, "Invitation", "audit", "0");
  noPlace["startTime"] = "2030-06-03 10:00:00";
  noPlace["endTime"] = "2030-06-03 12:00:00";
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all = {full, noTime, noPlace};
  }
  open();
  // The full invitation is refused with STATUS_ERROR: its accept carried both times and the
  // seller, and the row still offers accept.
  testing_support::answer(h.server, "inviteService", "acceptInvitation", nullptr, "STATUS_ERROR", "邀约已处理");
  h.tap(button(0, "acceptBtn"));
  EXPECT_EQ(sent("acceptInvitation", "inviteService").back(), (json{{"messageId", "msg-1"},
                                                                    {"isAccept", "true"},
                                                                    {"startTime", "2030-06-03 10:00:00"},
                                                                    {"endTime", "2030-06-03 12:00:00"},
                                                                    {"sellerId", "m-1"}}));
  EXPECT_TRUE(shows("邀约已处理")) << h.screen();
  EXPECT_EQ(buttonTitles(0), std::vector<std::string>{"接受"});

  h.driver.advance(3s);
  acceptInvitationsAsTheServer();
  h.tap(button(1, "acceptBtn"));
  // noTime opens the meeting-time page in message mode with seller m-1.
  auto* time = dynamic_cast<ITMeetingTimeViewController*>(top());
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(time->isMessageType);
  EXPECT_EQ(time->detailModel->result.sellerId, "m-1");
  // No picker delegate is set, because the place is already known.
  EXPECT_TRUE(time->nearByshopDelegate.expired());
  // Calling the time delegate directly stands for confirming times. The accept then carries the
  // new start and the invitation's own seller.
  time->meetingTimeDelegate.lock()->sendkeepanMessageInfoWithstartTime("2030-06-04 14:00:00", "2030-06-04 16:00:00");
  nav()->popViewController(false);
  h.settle();
  EXPECT_EQ(sent("acceptInvitation", "inviteService").back()["startTime"], "2030-06-04 14:00:00");
  EXPECT_EQ(sent("acceptInvitation", "inviteService").back()["sellerId"], "m-1");
  EXPECT_TRUE(shows("已接受邀约")) << h.screen();
  EXPECT_EQ(buttonTitles(1), std::vector<std::string>{"已接受"});

  h.driver.advance(3s);
  h.tap(button(2, "acceptBtn"));
  // noPlace opens the nearby-shop picker in message mode.
  auto* picker = dynamic_cast<ITNearByShopsViewController*>(top());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isMessageType);
  int calls = 0;
  ITNearbyShops shop;
  shop.sellerId = "m-5";
  // Choosing shop m-5 through the delegate sends the accept with the invitation's times. The
  // completion runs exactly once with a success, and the row becomes accepted.
  picker->nearByshopDelegate.lock()->sendMessageInfoFromNearyByViewController(
      {shop}, "2030-06-03 10:00:00", "2030-06-03 12:00:00", [&calls](const ITBaseResponse& reply) {
        ++calls;
        EXPECT_TRUE(reply.isSuccessed());
      });
  h.settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sent("acceptInvitation", "inviteService").back()["sellerId"], "m-5");
  EXPECT_EQ(centre->tableview->rows<ITMessageInfo>()->at(2).status, "accepted");
}

// A direct invitation accepted as its invitee does it: the real meeting-time step and place picker fill what the
// invitation left open, and the acceptance carries what was chosen there.
TEST_F(MessageCentre, ADirectInvitationIsAcceptedThroughTheRealTimeAndPlaceSteps) {
  // noTime has only a seller, noPlace only times, and neither has nothing, so each takes a
  // different path through the real pages.
  json noTime = message(1, "Invitation", "audit", "0");
  noTime["sellerId"] = "m-1";
  json noPlace = message(2, "Invitation", "audit", "0");
  noPlace["startTime"] = "2030-06-03 10:00:00";
  noPlace["endTime"] = "2030-06-03 12:00:00";
  json neither = message(3, "Invitation", "audit", "0");
  {
    std::lock_guard lock(inbox->mutex);
    inbox->all = {noTime, noPlace, neither};
  }
  open();
  // Two sellers, m-5 and m-6, served as a single page of two for the picker's list.
  auto shop = [](int n) {
    return json{{"sellerId", "m-" + std::to_string(n)},
                {"sellerName", "商家" + std::to_string(n)},
                {"sellerScore", "80"},
                {"distance", "300"},
                {"latitude", "22.53"},
                {"longitude", "113.95"}};
  };
  testing_support::answer(h.server, "sellerService", "getSellerList",
                          testing_support::listPage({shop(5), shop(6)}, 1, 2));
  acceptInvitationsAsTheServer();
  // Taps the select button whose tag is kSelectTagBase + row among the visible cells, and fails
  // the test when no visible cell has it.
  auto choose = [this](ITNearByShopsViewController& picker, int row) {
    for (auto* c : picker.tableView->visibleCells()) {
      auto* shopCell = dynamic_cast<ITNearByShopsCell*>(c);
      if (!shopCell) continue;
      auto& select = shopCell->shopsInfoView->selectShopBtn;
      if (select->tag() == ITNearByShopsViewController::kSelectTagBase + row) return h.tap(select.get());
    }
    FAIL() << "row " << row << " is not on screen\n" << h.screen();
  };
  auto accepted = [this] { return sent("acceptInvitation", "inviteService"); };

  // A place and no time: the time step, whose confirmation accepts at once with the invitation's place.
  h.tap(button(0, "acceptBtn"));
  auto* time = dynamic_cast<ITMeetingTimeViewController*>(top());
  ASSERT_NE(time, nullptr) << h.screen();
  // The time view's current start and end are read before confirming, so the expected accept uses
  // whatever the page defaulted to.
  std::string start = time->timeView->getterTimeStarString(), end = time->timeView->getterTimeEndString();
  h.tap("cofiromBtn");
  EXPECT_EQ(top(), centre.get()) << h.screen();
  ASSERT_EQ(accepted().size(), 1u);
  EXPECT_EQ(
      accepted().back(),
      (json{
          {"messageId", "msg-1"}, {"isAccept", "true"}, {"startTime", start}, {"endTime", end}, {"sellerId", "m-1"}}));
  EXPECT_TRUE(shows("已接受邀约")) << h.screen();
  EXPECT_EQ(buttonTitles(0), std::vector<std::string>{"已接受"});
  h.driver.advance(3s);

  // Times and no place: the picker; the chosen merchant goes with the invitation's own times.
  h.tap(button(1, "acceptBtn"));
  auto* picker = dynamic_cast<ITNearByShopsViewController*>(top());
  ASSERT_NE(picker, nullptr) << h.screen();
  // Row 1 is m-6, which must go out together with the invitation's own times.
  choose(*picker, 1);
  h.tap("confrimBtn");
  EXPECT_EQ(top(), centre.get()) << h.screen();
  ASSERT_EQ(accepted().size(), 2u);
  EXPECT_EQ(accepted().back(), (json{{"messageId", "msg-2"},
                                     {"isAccept", "true"},
                                     {"startTime", "2030-06-03 10:00:00"},
                                     {"endTime", "2030-06-03 12:00:00"},
                                     {"sellerId", "m-6"}}));
  EXPECT_EQ(buttonTitles(1), std::vector<std::string>{"已接受"});
  h.driver.advance(3s);

  // Neither: the time step leads on to the picker, whose confirmation accepts both and returns to the root.
  h.tap(button(2, "acceptBtn"));
  time = dynamic_cast<ITMeetingTimeViewController*>(top());
  ASSERT_NE(time, nullptr) << h.screen();
  // With no place either, the time step's button reads "下一步" and leads on to the picker instead of
  // accepting.
  EXPECT_EQ(time->timeView->cofiromBtn->currentTitle(), "下一步");
  start = time->timeView->getterTimeStarString();
  end = time->timeView->getterTimeEndString();
  h.tap("cofiromBtn");
  picker = dynamic_cast<ITNearByShopsViewController*>(top());
  ASSERT_NE(picker, nullptr) << h.screen();
  choose(*picker, 0);
  h.tap("confrimBtn");
  ASSERT_EQ(accepted().size(), 3u);
  EXPECT_EQ(
      accepted().back(),
      (json{
          {"messageId", "msg-3"}, {"isAccept", "true"}, {"startTime", start}, {"endTime", end}, {"sellerId", "m-5"}}));
  EXPECT_TRUE(shows("已接受邀约")) << h.screen();
  EXPECT_EQ(centre->tableview->rows<ITMessageInfo>()->at(2).status, "accepted");
  h.driver.advance(3s);
  h.settle();
  // After the toasts go, the whole stack returns to its root, the hub, instead of stopping at the
  // centre.
  EXPECT_EQ(top(), nav()->viewControllers().front().get()) << h.screen();
}

}  // namespace
