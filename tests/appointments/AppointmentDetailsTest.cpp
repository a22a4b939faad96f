// The appointment details as an attendee drives them: the button over every status, the apply flow's routing, the
// real-name alert, cancelling an accepted application, sharing, the header and a late reply.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AttendeePagesFixture.h"
#include "accounts/ITRealNameViewController.h"
#include "appointments/ITevaluateEntranceViewController.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/STDImage.h"
#include "core/STDImageBrowser.h"
#include "invitations/ITInviteMessageCell.h"
#include "invitations/ITInviteMessageDetailsController.h"
#include "invitations/ITInviteMessageListViewController.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/ITMeetingTimeViewController.h"
#include "invitations/ITMySignViewController.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/graphics/Image.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITUserInfoViewController.h"
#include "support/ItclientRun.h"

namespace attendee_test {
namespace {

class AppointmentDetails : public AttendeePages {
 protected:
  // Queues the invitation record, an empty comment page from commentService and an empty attendee
  // list before the page is built, so each of the page's load requests finds its reply. With a row
  // the page is built from that row and takes its invite id from it; without one the id "i-7" is
  // set by hand. The page is also kept in details for the test body.
  std::shared_ptr<ITkeepanappointmentDetailsController> open(const json& record, ITMyInviteInfoRef row = nullptr) {
    reply("getKeepAnAppointmentInfo", record);
    reply("getComment", page({}), "SUCCESS", "commentService");
    reply("getKeepAnAppointmentList", page({}));
    details = row ? ITkeepanappointmentDetailsController::initWithInviteInfo(row)
                  : ITkeepanappointmentDetailsController::init();
    // Only the row-less page needs its id set; a row carries inviteID itself, which the load
    // request then sends, as TheOpenersRecordTakesTheStatus checks.
    if (!row) details->setInviteId("i-7");
    h.openPage(details);
    // Lets the queued replies arrive, so the page is bound to its record before open returns.
    h.settle();
    return details;
  }
  // The page under test, set by open or by the tests that build and push the page themselves.
  std::shared_ptr<ITkeepanappointmentDetailsController> details;
};

TEST_F(AppointmentDetails, TheButtonFollowsEveryStatus) {
  struct Case {
    const char* status;
    const char* title;  // "" leaves the button as it was
    bool usable;
  };
  // "accepted" comes first and last so the run ends on a usable button again. Each "" case must
  // keep the previous title: "haveAccepted" keeps "已失效" from "invalid", and "endSign" and
  // "whatever" both keep "已取消" from "cancel".
  const Case cases[] = {
      {"released", "我已申请", false}, {"special", "我已申请", false},  {"audit", "我已申请", false},
      {"accepted", "签到", true},      {"evaluate", "评价", true},      {"achieve", "已完成", false},
      {"fails", "爽约", false},        {"youFails", "对方爽约", false}, {"failure", "邀约失败", false},
      {"overdue", "已过期", false},    {"reject", "被拒绝", false},     {"invalid", "已失效", false},
      {"haveAccepted", "", false},     {"cancel", "已取消", false},     {"endSign", "", false},
      {"whatever", "", false},         {"accepted", "签到", true},
  };
  // Opened as accepted so the cancel menu item exists at the start; the loop's first other status
  // must remove it.
  open(invitation("accepted"));
  ASSERT_TRUE(details->cancelButton);
  EXPECT_EQ(details->meKeepan->currentTitle(), "签到");
  std::string previous = "签到";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The status is written into the page's own record, with no reload, so the button method alone
    // decides the look.
    details->detailModel->result.status = c.status;
    details->meKeepanBtnshowHideWithBools(false);
    // With false passed the button stays shown for every status, known or not.
    EXPECT_FALSE(details->meKeepan->isHidden());
    // A status that leaves the title alone is checked only for the title, not for colour or
    // interaction.
    if (!*c.title) {
      EXPECT_EQ(details->meKeepan->currentTitle(), previous);
      continue;
    }
    EXPECT_EQ(details->meKeepan->currentTitle(), c.title);
    EXPECT_EQ(details->meKeepan->backgroundColor(), c.usable
                                                        ? ITkeepanappointmentDetailsController::usableBackground()
                                                        : ITkeepanappointmentDetailsController::disabledBackground());
    // The interaction flag is the inverse of usable: set exactly for the disabled looks.
    EXPECT_EQ(details->_setNOUserInteractionEnabled, !c.usable);
    previous = c.title;
  }
  // Removed at the first state other than "accepted", and for good.
  EXPECT_FALSE(details->cancelButton);
  // Besides the member being cleared, no view named cancelButton is left anywhere in the view
  // tree.
  EXPECT_EQ(h.driver.findAny("cancelButton"), nullptr);
}

TEST_F(AppointmentDetails, AUsableButtonOpensSignInOrEvaluationAndADisabledOneNothing) {
  open(invitation("accepted"));
  h.tap("meKeepan");
  // The tap on an accepted invitation pushes the sign-in page.
  auto* sign = visible<ITMySignViewController>();
  ASSERT_NE(sign, nullptr) << h.screen();
  ASSERT_TRUE(sign->inviteInfo);
  EXPECT_EQ(sign->inviteInfo->inviteID, "i-7");
  // The sign-in page shares the page's own record.
  EXPECT_EQ(sign->inviteInfo.get(), &details->detailModel->result);

  // The button method is run again after the status change, so the tap that follows goes by
  // "evaluate" and not by the earlier "accepted".
  details->detailModel->result.status = "evaluate";
  details->meKeepanBtnshowHideWithBools(false);
  // Pops the sign-in page to return to the details before tapping again.
  ASSERT_TRUE(h.driver.back());
  h.settle();
  h.tap("meKeepan");
  auto* evaluate = visible<ITevaluateEntranceViewController>();
  ASSERT_NE(evaluate, nullptr);
  // The evaluation entrance is opened with evaluateType 1.
  EXPECT_EQ(evaluate->evaluateType, 1);
  ASSERT_TRUE(h.driver.back());
  h.settle();

  details->detailModel->result.status = "achieve";
  details->meKeepanBtnshowHideWithBools(false);
  h.tap("meKeepan");
  // A disabled status ("achieve") pushes nothing: the details page stays on top.
  EXPECT_EQ(visible<ITkeepanappointmentDetailsController>(), details.get());
}

// A page opened disabled sets the interaction flag; turning the button usable must clear it, or
// the tap below would reach no sign-in page.
TEST_F(AppointmentDetails, AUsableLookAfterADisabledOneTakesTapsAgain) {
  open(invitation("released"));
  EXPECT_TRUE(details->_setNOUserInteractionEnabled);
  details->detailModel->result.status = "accepted";
  details->meKeepanBtnshowHideWithBools(false);
  EXPECT_FALSE(details->_setNOUserInteractionEnabled);
  h.tap("meKeepan");
  EXPECT_NE(visible<ITMySignViewController>(), nullptr);
}

TEST_F(AppointmentDetails, ApplyingRoutesByWhatTheInvitationLeavesOpen) {
  struct Case {
    const char* name;
    const char* start;
    const char* sellerId;
    int expected;  // 0 editor, 1 place picker, 2 time step
  };
  json record = invitation("released", true);
  // isRealName is set so the real-name alert stays out of the way;
  // AUserWithoutRealNameIsAskedToCertifyFirst opens the same record without it.
  record["isRealName"] = true;
  open(record);
  EXPECT_EQ(details->meKeepan->currentTitle(), "我要赴约");
  // Both times and a seller id go to the message editor; times without a seller go to the place
  // picker; an empty start time goes to the time step even with a seller, and a start of " "
  // counts as missing too.
  for (const Case& c :
       {Case{"times and place", "2030-06-01 15:00:00", "m-1", 0}, Case{"times, no place", "2030-06-01 15:00:00", "", 1},
        Case{"one time missing", "", "m-1", 2}, Case{"one time missing, no place", " ", "", 2}}) {
    SCOPED_TRACE(c.name);
    // Start time and seller id are set on the shared record before each tap, so each case routes
    // from the same bound page.
    details->detailModel->result.startTime = c.start;
    details->detailModel->result.sellerId = c.sellerId;
    h.tap("meKeepan");
    if (c.expected == 0) {
      auto* editor = visible<ITInviteleaveMessageController>();
      ASSERT_NE(editor, nullptr) << h.screen();
      EXPECT_EQ(editor->leaveWordType, 1);
      // The editor's title joins its two words with a backspace character.
      EXPECT_EQ(editor->title(), std::string("赴约") + '\b' + "留言");
      EXPECT_EQ(editor->inviteId, "i-7");
      EXPECT_EQ(editor->userId, kMe);
      // The editor's delegate is a weak reference back to this details page.
      EXPECT_EQ(editor->inviteleaveMessageDelete.lock().get(), details.get());
    } else if (c.expected == 1) {
      auto* picker = visible<ITNearByShopsViewController>();
      ASSERT_NE(picker, nullptr) << h.screen();
      // The picker gets the very same detailModel object as the page, not a copy.
      EXPECT_EQ(picker->detailModel, details->detailModel);
      EXPECT_EQ(picker->inviteId, "i-7");
    } else {
      auto* step = visible<ITMeetingTimeViewController>();
      ASSERT_NE(step, nullptr) << h.screen();
      EXPECT_EQ(step->detailModel, details->detailModel);
    }
    // Every case taps from the details page, so the pushed page is popped first.
    ASSERT_TRUE(h.driver.back());
    h.settle();
  }
}

TEST_F(AppointmentDetails, AnApplicantWhoDoesNotMeetTheRequirementsIsToldSo) {
  json record = invitation("released", true);
  record["isRealName"] = true;
  open(record);
  // "false", "0" and the empty string are each read as not eligible.
  for (const char* eligible : {"false", "0", ""}) {
    SCOPED_TRACE(eligible);
    details->detailModel->result.isAreEligible = eligible;
    h.tap("meKeepan");
    // A refusal shows the requirement warning toast and pushes nothing.
    EXPECT_TRUE(toasted("tips_inconformity_require_warning")) << h.screen();
    EXPECT_EQ(visible<ITkeepanappointmentDetailsController>(), details.get());
    // Moves the clock 3s past the toast before the next tap.
    h.driver.advance(3s);
  }
  // "1" reads as true, as the platform reads a flag.
  details->detailModel->result.isAreEligible = "1";
  h.tap("meKeepan");
  EXPECT_NE(visible<ITInviteleaveMessageController>(), nullptr);
}

TEST_F(AppointmentDetails, AUserWithoutRealNameIsAskedToCertifyFirst) {
  // No isRealName in the record, so applying must ask for certification first.
  open(invitation("released", true));
  h.tap("meKeepan");
  ASSERT_TRUE(shows("实名认证")) << h.screen();
  // The alert opens over the details page; nothing is pushed yet.
  EXPECT_EQ(visible<ITkeepanappointmentDetailsController>(), details.get());
  // Queued before the alert is answered, since confirming leads to a request to requirementService
  // before the real-name page is shown.
  reply("getAuthenticationAll", json::object(), "SUCCESS", "requirementService");
  ASSERT_TRUE(h.driver.answerAlert("确定"));
  h.settle();
  EXPECT_NE(visible<ITRealNameViewController>(), nullptr) << h.screen();
}

// After the withdrawal the page and the row it was opened from show the record as the server now holds it: his state
// withdrawn, no 签到, no cancel item, and his face no longer among those who come.
TEST_F(AppointmentDetails, AnAcceptedApplicationIsCancelledFromTheMenu) {
  // Stands for the list row the page was opened from; the withdrawal must rewrite its status.
  auto row = std::make_shared<ITMyInviteInfo>();
  row->inviteID = "i-7";
  row->status = "accepted";
  // The attendee list shows the user himself as an applicant. It is queued twice because open
  // consumes the first reply and setupInviteCount below asks again.
  reply("getKeepAnAppointmentList",
        page({{{"id", "a-1"}, {"applicantUser", {{"userId", kMe}, {"userName", "王嘉"}, {"portrait", "p.jpg"}}}}}));
  open(invitation("accepted"), row);
  reply("getKeepAnAppointmentList",
        page({{{"id", "a-1"}, {"applicantUser", {{"userId", kMe}, {"userName", "王嘉"}, {"portrait", "p.jpg"}}}}}));
  details->setupInviteCount();
  h.settle();
  ASSERT_FALSE(details->headView->confirmInviteView->isHidden());
  ASSERT_EQ(details->meKeepan->currentTitle(), "签到");
  // The count of record reads so far; a successful withdrawal must add exactly one.
  const size_t readsBefore = sent("getKeepAnAppointmentInfo").size();

  // The withdrawal succeeds with no body, and the reread returns the record as "cancel".
  reply("cancellationOfApplication", nullptr);
  reply("getKeepAnAppointmentInfo", invitation("cancel"));
  h.tap("menuBtn");
  EXPECT_FALSE(details->menuView->isHidden());
  // The cancel item lives in the menu opened by menuBtn.
  h.tap("cancelButton");
  ASSERT_TRUE(shows("确定取消")) << h.screen();
  ASSERT_TRUE(h.driver.answerAlert("确定取消"));
  h.settle();
  auto calls = sent("cancellationOfApplication");
  ASSERT_EQ(calls.size(), 1u);
  // The withdrawal request carries the invite id and the current user's id.
  EXPECT_EQ(calls[0]["inviteId"], "i-7");
  EXPECT_EQ(calls[0]["userId"], kMe);
  EXPECT_TRUE(toasted("tips_inviteMorethan_cancel_save_success")) << h.screen();
  EXPECT_EQ(sent("getKeepAnAppointmentInfo").size(), readsBefore + 1) << "the page reads the record again";
  EXPECT_EQ(details->meKeepan->currentTitle(), "已取消");
  EXPECT_EQ(row->status, "cancel") << "the row it was opened from";
  EXPECT_TRUE(details->headView->confirmInviteView->isHidden()) << h.screen();
  h.tap("meKeepan");
  EXPECT_EQ(visible<ITMySignViewController>(), nullptr) << "no sign-in for a withdrawn application";

  // Withdrawn once: the menu keeps its other entry, and offers no second withdrawal.
  h.letPass(3s);
  h.tap("menuBtn");
  EXPECT_FALSE(details->menuView->isHidden());
  EXPECT_EQ(details->cancelButton, nullptr);
  EXPECT_EQ(h.driver.findAny("cancelButton"), nullptr) << h.screen();
  EXPECT_EQ(sent("cancellationOfApplication").size(), 1u);
}

// The user leaves the page before the withdrawal's reply: the row he goes back to reads it all the same.
TEST_F(AppointmentDetails, AWithdrawalReachesTheRowAfterThePageWasLeft) {
  // The page is pushed over a separate root page so it can be popped while the withdrawal is still
  // in flight.
  auto row = std::make_shared<ITMyInviteInfo>();
  row->inviteID = "i-7";
  row->status = "accepted";
  // Only one record reply is queued: after the late withdrawal the page must not ask again.
  reply("getKeepAnAppointmentInfo", invitation("accepted"));
  reply("getComment", page({}), "SUCCESS", "commentService");
  reply("getKeepAnAppointmentList", page({}));
  reply("cancellationOfApplication", nullptr);
  h.openPage();
  details = ITkeepanappointmentDetailsController::initWithInviteInfo(row);
  h.nav->pushViewController(details, false);
  h.settle();
  h.tap("menuBtn");
  h.tap("cancelButton");
  // Answering the alert sends the withdrawal; the pop comes before any settle, so its reply
  // arrives after the page is gone.
  ASSERT_TRUE(h.driver.answerAlert("确定取消")) << h.driver.lastError();
  h.nav->popViewController(false);
  h.settle();
  EXPECT_EQ(sent("cancellationOfApplication").size(), 1u);
  // The row is still updated to "cancel" even though the page no longer exists.
  EXPECT_EQ(row->status, "cancel");
  EXPECT_EQ(sent("getKeepAnAppointmentInfo").size(), 1u) << "a page that is gone reads nothing";
}

TEST_F(AppointmentDetails, AFailedCancellationShowsTheServersMessage) {
  open(invitation("accepted"));
  // The withdrawal is refused with STATUS_ERROR; the server's message, "失败了", is what the page
  // must show.
  reply("cancellationOfApplication", nullptr, "STATUS_ERROR");
  h.tap("menuBtn");
  h.tap("cancelButton");
  ASSERT_TRUE(h.driver.answerAlert("确定取消"));
  h.settle();
  EXPECT_TRUE(shows("失败了")) << h.screen();

  // A refusal gives the withdrawal back.
  h.letPass(3s);
  h.tap("menuBtn");
  h.tap("cancelButton");
  ASSERT_TRUE(h.driver.answerAlert("确定取消"));
  h.settle();
  // After a refusal the cancel item is still offered, so the second confirmation sends a second
  // request.
  EXPECT_EQ(sent("cancellationOfApplication").size(), 2u);
}

// The user leaves the page right after an action; its reply, come later, opens no toast, alert or page and sends
// nothing more.
TEST_F(AppointmentDetails, AReplyAfterThePageWasLeftChangesNothingAndSendsNothing) {
  struct Case {
    const char* what;
    json record;
    // Cases without before are popped right after the push, with no settle, so even the page's
    // first read is answered late.
    std::function<void()> before;  // none: the page is left as soon as it opened
    std::function<void()> act;
    std::vector<std::string> methods;  // what the action itself asks
  };
  // First case: only the page's own record read goes out; no comment or attendee request follows a
  // record that arrives after the page is gone. Second case: withdrawal answered late. Third case:
  // the real-name alert confirmed and the authentication read answered late.
  const Case cases[] = {
      {"the page itself, left before its invitation came",
       invitation("accepted"),
       nullptr,
       nullptr,
       {"getKeepAnAppointmentInfo"}},
      {"an accepted application cancelled",
       invitation("accepted"),
       [&] {
         // Queued in the setup step so the action's request finds its reply only after the pop.
         reply("cancellationOfApplication", nullptr);
         h.tap("menuBtn");
         h.tap("cancelButton");
       },
       [&] { ASSERT_TRUE(h.driver.answerAlert("确定取消")) << h.driver.lastError(); },
       {"cancellationOfApplication"}},
      {"a real name to certify first",
       invitation("released", true),
       [&] {
         // The reply the confirmed real-name alert will request; tapping the button raises that
         // alert.
         reply("getAuthenticationAll", json::object(), "SUCCESS", "requirementService");
         h.tap("meKeepan");
       },
       [&] { ASSERT_TRUE(h.driver.answerAlert("确定")) << h.driver.lastError(); },
       {"getAuthenticationAll"}},
  };
  // Opens a root page only; every case pushes its own details page over it and must end back on
  // it.
  h.openPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replies are queued anew for each case because each case builds a fresh page.
    reply("getKeepAnAppointmentInfo", c.record);
    reply("getComment", page({}), "SUCCESS", "commentService");
    reply("getKeepAnAppointmentList", page({}));
    details = ITkeepanappointmentDetailsController::init();
    details->setInviteId("i-7");
    // Request count taken at the push; a case with a setup step takes it again after that step, so
    // only the action's requests and any later ones are counted.
    size_t before = h.server.requests().size();
    h.nav->pushViewController(details, false);
    if (c.before) {
      h.settle();
      c.before();
      before = h.server.requests().size();
      c.act();
    }
    h.nav->popViewController(false);
    // The screen is captured right after the pop; late replies must leave it exactly as it was.
    const std::string left = h.screen();
    h.settle();
    EXPECT_EQ(h.screen(), left);
    // No alert of any kind may open after the page was left.
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos);
    EXPECT_EQ(h.nav->topViewController(), h.root.get());
    std::vector<std::string> after;
    const auto calls = h.server.requests();
    for (size_t i = before; i < calls.size(); ++i) {
      if (!calls[i].method.empty()) after.push_back(calls[i].method);  // service calls, not pictures
    }
    EXPECT_EQ(after, c.methods) << "only what the action itself asked";
  }
}

TEST_F(AppointmentDetails, TheOpenersRecordTakesTheStatus) {
  // The opener's row starts as "released" so the update from the loaded record can be seen.
  auto row = std::make_shared<ITMyInviteInfo>();
  row->inviteID = "i-7";
  row->status = "released";
  json record = invitation("evaluate");
  record["isEvaluate"] = true;
  open(record, row);
  EXPECT_EQ(row->status, "evaluate");
  EXPECT_TRUE(row->isEvaluate);
  // The load request takes its invite id from the row's inviteID.
  EXPECT_EQ(sent("getKeepAnAppointmentInfo")[0]["inviteId"], "i-7");
}

TEST_F(AppointmentDetails, ADirectInvitationShowsNoButtonMessagesOrAttendees) {
  json record = invitation("special");
  // inviteType "special" marks a direct invitation.
  record["inviteType"] = "special";
  open(record);
  EXPECT_TRUE(details->meKeepan->isHidden());
  // A direct invitation never requests its messages.
  EXPECT_TRUE(sent("getComment").empty());
  EXPECT_TRUE(details->headView->requireView->isHidden());
  EXPECT_TRUE(details->headView->messageView->isHidden());
  EXPECT_TRUE(details->headView->peopleView->isHidden());
  EXPECT_TRUE(details->headView->confirmInviteView->isHidden());
}

TEST_F(AppointmentDetails, TheHeaderShowsTheInvitation) {
  json record = invitation("accepted");
  // An invite count of "-1" is shown as "200+人"; the empty start time shows the date prompt
  // instead of the date.
  record["inviteCount"] = "-1";
  record["startTime"] = "";
  // A seller with an empty name still fills address and phone, and shows the seller prompt.
  record["seller"] = json{{"sellerName", ""}, {"sellerAddress", "朝阳区"}, {"landlineNumber", "010-1"}};
  reply("getKeepAnAppointmentList",
        page({{{"id", "a-1"}, {"applicantUser", {{"userName", "周毅"}, {"portrait", "p.jpg"}}}}}));
  open(record);
  // A second attendee reply, for the setupInviteCount call below; open consumed the first.
  reply("getKeepAnAppointmentList",
        page({{{"id", "a-1"}, {"applicantUser", {{"userName", "周毅"}, {"portrait", "p.jpg"}}}}}));
  details->setupInviteCount();
  h.settle();
  auto& head = *details->headView;
  EXPECT_EQ(head.inviteCountLbl->text(), "200+人");
  EXPECT_FALSE(head.datePromptView->isHidden());
  EXPECT_TRUE(head.dateInfoView->isHidden());
  // With the prompt in place of the date the date block's height constraint is 75.
  EXPECT_EQ(head.dateLayoutConstraintHeight, 75);
  EXPECT_FALSE(head.sellerPromptView->isHidden());
  EXPECT_EQ(head.sellerAddress->text(), "朝阳区");
  EXPECT_EQ(head.sellerphone->text(), "010-1");
  EXPECT_EQ(head.consumptionType->text(), "AA");
  EXPECT_FALSE(head.confirmInviteView->isHidden());
  // The attendee request asks for three statuses joined with ';'.
  EXPECT_EQ(sent("getKeepAnAppointmentList").back()["status"], "accepted;evaluate;achieve");
  // The header's frame height follows its layout height constraint.
  EXPECT_DOUBLE_EQ(head.frame().height(), head.layoutViewHeightConstaraint);
}

TEST_F(AppointmentDetails, TheSexIconShowsOnlyForTheTwoSexes) {
  struct Case {
    const char* sex;
    const char* icon;
  };
  // Only "MALE" and "FEMALE" give an icon; the female icon name is spelled "famale" as the header
  // uses it. Any other value, empty included, leaves no image.
  for (const Case& c : {Case{"MALE", "icon_sex_male"}, Case{"FEMALE", "icon_sex_famale"}, Case{"SECRET", ""},
                        Case{"", ""}, Case{"other", ""}}) {
    SCOPED_TRACE(c.sex);
    // The header is built and bound on its own, with no page or server involved.
    auto head = ITKeepanappointTableViewHead::headView();
    auto reply = std::make_shared<ITkeepanappointmentDetailsResp>();
    reply->result.user.sex = c.sex;
    head->setDetailModel(reply);
    auto image = head->genderView->image();
    // A missing image compares as the empty string, matching the "" cases.
    EXPECT_EQ(image ? image->name() : std::string(), c.icon);
  }
}

TEST_F(AppointmentDetails, AnEmptyThemeTakesNoHeightAndNoAttendeesHideTheRow) {
  auto head = ITKeepanappointTableViewHead::headView();
  auto reply = std::make_shared<ITkeepanappointmentDetailsResp>();
  // An empty theme gives its label a height of 0.
  reply->result.inviteTitie = "";
  head->setDetailModel(reply);
  EXPECT_EQ(head->themeLabel->frame().height(), 0);
  // An empty attendee list hides the attendee row.
  head->setConfirmInvite({});
  EXPECT_TRUE(head->confirmInviteView->isHidden());
  EXPECT_DOUBLE_EQ(head->frame().height(), head->layoutViewHeightConstaraint);
}

TEST_F(AppointmentDetails, TappingTheThirdPictureOpensTheBrowserThereFromThatCell) {
  json record = invitation("released");
  // Four pictures, so the browser must open on the third of four.
  record["inviteImages"] = json::array(
      {{{"imageName", "a.jpg"}}, {{"imageName", "b.jpg"}}, {{"imageName", "c.jpg"}}, {{"imageName", "d.jpg"}}});
  open(record);
  // The picture strip is the first subview of imagesView; each picture is one of its subviews.
  auto& strip = *details->headView->imagesView->subviews().front();
  ASSERT_EQ(strip.subviews().size(), 4u);
  auto third = strip.subviews()[2];
  // Each picture's tag is its index, which the browser uses as the start page.
  EXPECT_EQ(third->tag(), 2);
  h.tap(third.get());
  STDImageBrowser* browser = nullptr;
  // The browser is found among the windows' subviews, not on the navigation stack.
  for (const auto& window : plat::UiApplication::shared().windows()) {
    for (const auto& view : window->subviews()) {
      if (auto* b = dynamic_cast<STDImageBrowser*>(view.get())) browser = b;
    }
  }
  ASSERT_NE(browser, nullptr) << h.screen();
  EXPECT_EQ(browser->currentPage(), 2);
  ASSERT_EQ(browser->totalPages(), 4);
  // The browser's third entry keeps a weak reference to the tapped picture view and loads its URL
  // from "c.jpg".
  EXPECT_EQ(browser->imageArray()[2]->imageView.lock().get(), third.get());
  EXPECT_NE(browser->imageArray()[2]->imageUrl.find("c.jpg"), std::string::npos);
}

TEST_F(AppointmentDetails, SharingReportsByStateAndPlatform) {
  struct Case {
    plat::ShareState state;
    const char* button;
    bool weChatInstalled;
    bool qqInstalled;
    const char* alert;  // "" for none
  };
  // Success always alerts. A failure alerts only when the chosen platform's app is not installed:
  // WeChat for the moments button, QQ for the QQ zone button. A cancel alerts nothing.
  const Case cases[] = {
      {plat::ShareState::Success, "微信朋友圈", true, true, "分享成功"},
      {plat::ShareState::Fail, "微信朋友圈", false, true, "没有安装微信"},
      {plat::ShareState::Fail, "微信朋友圈", true, true, ""},
      {plat::ShareState::Fail, "QQ空间", true, false, "没有安装QQ"},
      {plat::ShareState::Fail, "QQ空间", true, true, ""},
      {plat::ShareState::Cancel, "QQ空间", false, false, ""},
  };
  open(invitation("released"));
  h.tap("menuBtn");
  h.tap("shareItem");
  // Choosing share closes the menu and shows the cover behind the share view.
  EXPECT_TRUE(details->menuView->isHidden());
  EXPECT_GT(details->cover->alpha(), 0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.alert);
    // The share service's state and the two install flags are set before each tap, so each case
    // reports under its own conditions.
    plat::ShareService::shared().setState(c.state);
    plat::ShareService::shared().setQQInstalled(c.qqInstalled);
    plat::WeChatApi::shared().setInstalled(c.weChatInstalled);
    h.tap(c.button);
    if (*c.alert) {
      EXPECT_TRUE(shows(c.alert)) << h.screen();
      // The alert is dismissed before the next case taps again in the same share view.
      ASSERT_TRUE(h.driver.answerAlert("OK"));
      h.settle();
    } else {
      EXPECT_EQ(h.screen().find("alert:"), std::string::npos) << h.screen();
    }
  }
  // The last shared content holds the invitation's theme, a title naming the publisher, and a URL
  // carrying the invite id.
  const auto& shared = plat::ShareService::shared().sharedContents().back();
  EXPECT_EQ(shared.content, "周末咖啡聊产品");
  EXPECT_EQ(shared.title, "林晓分享了一条赴约");
  EXPECT_NE(shared.url.find("invite_detail.do?inviteId=i-7"), std::string::npos);
  // The share view and the cover stay until the share view's cancel.
  EXPECT_GT(details->cover->alpha(), 0.5);
  h.tap("取消");
  // Cancelling the share view clears the cover.
  EXPECT_EQ(details->cover->alpha(), 0);
}

TEST_F(AppointmentDetails, AFailedLoadShowsTheErrorAndARetryBindsThePage) {
  // CUSTOM_SERVER_ERROR counts as a network failure: the error view and the network toast both
  // show.
  reply("getKeepAnAppointmentInfo", nullptr, "CUSTOM_SERVER_ERROR");
  reply("getComment", page({}), "SUCCESS", "commentService");
  details = ITkeepanappointmentDetailsController::init();
  details->setInviteId("i-7");
  h.openPage(details);
  h.settle();
  EXPECT_FALSE(details->_emptyView->errorView->isHidden());
  EXPECT_TRUE(shows("toast: <icon_close> \"网络不给力，请稍后重试\"")) << h.screen();
  // A good record is queued for the retry, and the clock is moved past the toast before the retry
  // is tapped.
  reply("getKeepAnAppointmentInfo", invitation("released", true));
  h.driver.advance(3s);
  h.tap(details->_emptyView->retryBtn.get());
  EXPECT_TRUE(details->_emptyView->isHidden());
  // After the retry the page is bound: the empty view is hidden and the apply title is set.
  EXPECT_EQ(details->meKeepan->currentTitle(), "我要赴约");
}

TEST_F(AppointmentDetails, AnInvitationTheServerDoesNotKnowIsGoneNotANetworkFailure) {
  // INVITE_NOT_EXIST shows the not-found text instead of the network message, and the error view
  // with its retry stays hidden.
  reply("getKeepAnAppointmentInfo", nullptr, "INVITE_NOT_EXIST");
  reply("getComment", page({}), "SUCCESS", "commentService");
  details = ITkeepanappointmentDetailsController::init();
  details->setInviteId("i-404");
  h.openPage(details);
  h.settle();
  EXPECT_TRUE(shows("没有找到相关的内容")) << h.screen();
  EXPECT_FALSE(shows("网络不给力")) << h.screen();
  EXPECT_TRUE(details->_emptyView->errorView->isHidden());
}

TEST_F(AppointmentDetails, TheNewestMessagesShowBelowTheHeader) {
  reply("getKeepAnAppointmentInfo", invitation("released"));
  // One newest message, so the preview holds it and the loading view is gone.
  reply("getComment", page({{{"id", "c-1"}, {"content", "几点方便？"}, {"fromUser", {{"userName", "周毅"}}}}}),
        "SUCCESS", "commentService");
  details = ITkeepanappointmentDetailsController::init();
  details->setInviteId("i-7");
  h.openPage(details);
  h.settle();
  auto calls = sent("getComment", "commentService");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["parentId"], "i-7");
  // The preview asks for the 5 newest messages under the invitation, sorted descending.
  EXPECT_EQ(calls[0]["pageSize"], "5");
  EXPECT_EQ(calls[0]["sort"], "desc");
  EXPECT_EQ(details->messageInfo.size(), 1u);
  EXPECT_TRUE(details->toloadView->isHidden());
}

// A row opens the message (whose saved reply reloads the preview), its portrait the author, the footer the list.
TEST_F(AppointmentDetails, TheMessagePreviewOpensTheMessageItsAuthorAndTheWholeList) {
  reply("getKeepAnAppointmentInfo", invitation("released"));
  reply("getComment",
        page({{{"id", "c-1"}, {"fromId", "u-5"}, {"content", "几点方便？"}, {"fromUser", {{"userName", "周毅"}}}},
              {{"id", "c-2"}, {"fromId", "u-6"}, {"content", "我也想去"}, {"fromUser", {{"userName", "李娜"}}}}}),
        "SUCCESS", "commentService");
  reply("getKeepAnAppointmentList", page({}));
  details = ITkeepanappointmentDetailsController::init();
  details->setInviteId("i-7");
  h.openPage(details);
  h.settle();
  // Both messages of the reply are listed as rows.
  ASSERT_EQ(details->messageTableView->numberOfRowsInSection(0), 2);

  // The second row opens the message c-2 with the page's invite id.
  ASSERT_TRUE(h.driver.selectRow("messageTableView", 1)) << h.driver.lastError();
  h.settle();
  auto* message = visible<ITInviteMessageDetailsController>();
  ASSERT_NE(message, nullptr) << h.screen();
  EXPECT_EQ(message->model.commentId, "c-2");
  EXPECT_EQ(message->inviteId, "i-7");
  ASSERT_NE(message->commentMessageDelete.lock(), nullptr);
  const size_t loads = sent("getComment", "commentService").size();
  // Calls the delegate the message page holds, as a saved reply would; the page must then ask for
  // the preview again.
  message->commentMessageDelete.lock()->commentMessageSaveSucceed();
  h.settle();
  EXPECT_EQ(sent("getComment", "commentService").size(), loads + 1) << "a saved reply reloads the preview";
  ASSERT_TRUE(h.driver.back());
  h.settle();

  // The first row's portrait opens the profile of that message's author, u-5.
  auto* cell = dynamic_cast<ITInviteMessageCell*>(details->messageTableView->cellForRow(plat::IndexPath{0, 0}));
  ASSERT_NE(cell, nullptr);
  h.tap(cell->userImage.get());
  auto* profile = visible<ITUserInfoViewController>();
  ASSERT_NE(profile, nullptr) << h.screen();
  EXPECT_EQ(profile->userId, "u-5");
  ASSERT_TRUE(h.driver.back());
  h.settle();

  // Scrolls far enough to bring the footer below the rows on screen.
  ASSERT_TRUE(h.driver.scroll("messageTableView", 0, 2000)) << h.driver.lastError();
  h.settle();
  ASSERT_TRUE(h.driver.tap(h.driver.findText("更多留言"))) << h.driver.lastError() << h.screen();
  h.settle();
  auto* list = visible<ITInviteMessageListViewController>();
  ASSERT_NE(list, nullptr) << h.screen();
  EXPECT_EQ(list->inviteId, "i-7");
  // The full list opens with the invite id and the current user's id.
  EXPECT_EQ(list->userId, kMe);
}

// Below the messages a footer named for what it is: the more-messages one opens the list by its reference, the
// no-messages one only says so and takes no taps.
TEST_F(AppointmentDetails, TheMessageFootersAreNamedAndOnlyTheMoreOneTakesTaps) {
  struct FooterCase {
    std::vector<json> messages;
    const char* footer;
    const char* text;
    bool takesTaps;
  };
  const FooterCase cases[] = {
      {{{{"id", "c-1"}, {"fromId", "u-5"}, {"content", "几点方便？"}, {"fromUser", {{"userName", "周毅"}}}}},
       "messageMoreView",
       "更多留言",
       true},
      {{}, "messageEmptyView", "尚未有人发言哦~", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.footer);
    // Each case opens a fresh page, then queues its messages and calls callback to reload the
    // preview, so the footer follows c.messages.
    open(invitation("released"));
    reply("getComment", page(c.messages), "SUCCESS", "commentService");
    details->callback();
    h.settle();
    ASSERT_TRUE(h.driver.scroll("messageTableView", 0, 2000)) << h.driver.lastError();
    h.settle();
    auto* footer = h.driver.find(c.footer);
    ASSERT_NE(footer, nullptr) << h.screen();
    EXPECT_TRUE(seen(c.text)) << h.screen();
    EXPECT_EQ(footer->takesTaps(), c.takesTaps);
    // The screen may list no control that unreachableControls reports.
    EXPECT_EQ(testing_support::unreachableControls(h.screen()), std::vector<std::string>{});
    // Only the more-messages footer is tapped, and it must open the full message list.
    if (!c.takesTaps) continue;
    h.tap(c.footer);
    EXPECT_NE(visible<ITInviteMessageListViewController>(), nullptr) << h.screen();
  }
}

}  // namespace
}  // namespace attendee_test
