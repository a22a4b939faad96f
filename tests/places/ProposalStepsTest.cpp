/*
 * Drives the appointment proposal screens through the places fixture: the message editor in its
 * three modes, the meeting-time step, and the shop picker that step may lead to. Each test pushes
 * controllers onto the fixture's navigation stack and stubs server replies with reply(). It then
 * acts through the UI driver by view names such as sendBtn and cofiromBtn. Finally it checks the
 * requests recorded by sent(), the screen text and which controller is on top. The time step,
 * picker and editor share one detailModel, so the times and seller one step writes are what the
 * next one sends or clears.
 */
#include <memory>
#include <string>
#include <vector>

#include "PlacesFixture.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITTextView.h"
#include "core/ITTimeUtil.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/ITMeetingTimeViewController.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/ui/DatePicker.h"

namespace {

using namespace places_test;

// Counts how often the editor reports a successful save, so a test can check the opener is told
// exactly once.
struct Opener : InviteleaveMessageDelete {
  int told = 0;
  void inviteleaveMessageSaveSucceed() override { ++told; }
};

// The message centre as the time step sees it.
struct ProposalCentre : ITMeetingTimeDelete, ITNearByShopsmessageinfoDelete {
  // These flags decide what the two has... queries answer, so one object can stand in as a
  // delegate of both protocols.
  bool answersTimes = false, answersPlaceWithTimes = false;
  std::vector<std::string> times;
  // Keeps the last start and stop pair; the list has two entries only once the step has delivered
  // times here.
  void sendkeepanMessageInfoWithstartTime(const std::string& start, const std::string& stop) override {
    times = {start, stop};
  }
  bool hasSendkeepanMessageInfoWithstartTime() const override { return answersTimes; }
  bool hasSendMessageInfoWithTimes() const override { return answersPlaceWithTimes; }
};

class ProposalSteps : public PlacesFixture {
 protected:
  // Pushes an editor whose record carries a start time and seller with spaces and a tab around
  // them, so tests can check trimming. Its userId differs from the logged-in user's, so tests can
  // check which one is sent. isOK starts true, so a successful application can be seen turning it
  // false.
  std::shared_ptr<ITInviteleaveMessageController> openEditor(int mode, std::shared_ptr<Opener> opener = nullptr) {
    auto editor = std::make_shared<ITInviteleaveMessageController>();
    editor->leaveWordType = mode;
    editor->inviteId = "i-7";
    editor->userId = "someone-else";
    editor->inviteleaveMessageDelete = opener;
    editor->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
    editor->detailModel->result.startTime = " 2030-06-01 10:00:00\t";
    editor->detailModel->result.endTime = "2030-06-01 12:00:00";
    editor->detailModel->result.sellerId = "m-1 ";
    editor->detailModel->result.isOK = true;
    push(editor);
    return editor;
  }
  // Types into the view named textView, then settles the UI before returning.
  void type(const std::string& text) {
    ASSERT_TRUE(h.driver.type("textView", text)) << h.driver.lastError();
    h.settle();
  }
};

TEST_F(ProposalSteps, TheEditorSendsEachModesTextTrimmedAtItsEndsForTheLoggedInUser) {
  // The server's words for a success are not what the page says.
  reply("commentService", "saveComment", nullptr, "SUCCESS", "server-ok");
  reply("inviteService", "applyForAppointment", nullptr, "SUCCESS", "server-ok");
  reply("inviteService", "applyForSalonAppointment", nullptr, "SUCCESS", "server-ok");
  struct Case {
    int mode;
    const char* service;
    const char* method;
    const char* said;
  };
  // Each mode has its own service call and success words: mode 0 saves a comment, mode 1 applies
  // for an appointment, mode 2 for a salon appointment.
  for (const Case& c : {Case{0, "commentService", "saveComment", "留言成功"},
                        Case{1, "inviteService", "applyForAppointment", "申请成功"},
                        Case{2, "inviteService", "applyForSalonAppointment", "申请成功"}}) {
    SCOPED_TRACE(c.method);
    auto opener = std::make_shared<Opener>();
    auto editor = openEditor(c.mode, opener);
    // Only the ends are trimmed: the inner space and newline stay, giving exactly the content
    // expected below.
    type("  周六 下午\n见  ");
    h.tap("sendBtn");
    auto calls = sent(c.service, c.method);
    ASSERT_EQ(calls.size(), 1u);
    // Mode 0 nests its parameters under the str key; the application modes send them at the top
    // level.
    json params = c.mode == 0 ? calls[0]["str"] : calls[0];
    EXPECT_EQ(params["content"], "周六 下午\n见");
    EXPECT_EQ(opener->told, 1);
    if (c.mode == 0) {
      EXPECT_EQ(params["fromId"], "u-1");
      EXPECT_EQ(params["type"], "INVITE");
      EXPECT_EQ(params["parentId"], "i-7");
    } else {
      EXPECT_EQ(params["userId"], "u-1") << "the logged-in user, not the one the opener passed";
    }
    // Only an appointment application sends the record's start time and seller, trimmed from the
    // padded values openEditor set, and it marks the record no longer OK.
    if (c.mode == 1) {
      EXPECT_EQ(params["startTime"], "2030-06-01 10:00:00");
      EXPECT_EQ(params["sellerId"], "m-1");
      EXPECT_FALSE(editor->detailModel->result.isOK);
    }
    // Not reached through the steps: one toast with the mode's own words, then back to the opener.
    const std::string screen = h.screen();
    EXPECT_NE(screen.find(std::string("toast: <icon_complete> \"") + c.said + "\""), std::string::npos) << screen;
    // find and rfind land on the same index only when the screen holds a single toast.
    EXPECT_EQ(screen.find("toast:"), screen.rfind("toast:")) << "one toast at a time\n" << screen;
    EXPECT_EQ(screen.find("server-ok"), std::string::npos) << screen;
    // Two three-second steps, each followed by settling, let the toast expire and the pop back to
    // the opener finish.
    h.driver.advance(3s);
    h.settle();
    h.driver.advance(3s);
    h.settle();
    EXPECT_EQ(top(), h.root.get());
  }
}

TEST_F(ProposalSteps, ABlankTextIsClearedAndNothingIsSent) {
  auto editor = openEditor(0);
  // Only spaces and newlines: trimming leaves nothing, so the editor empties the view, sends no
  // request and stays on top.
  type(" \n  \n");
  h.tap("sendBtn");
  EXPECT_TRUE(h.server.requests().empty());
  EXPECT_EQ(editor->textView->text(), "");
  EXPECT_EQ(top(), editor.get());
}

TEST_F(ProposalSteps, AFailedSendKeepsTheTextAndShowsTheServersWords) {
  // The failure reply carries its own message, which the page may show as an alert or as a toast;
  // either passes the check below.
  reply("inviteService", "applyForAppointment", nullptr, "HAS_APPLIED", "已申请过");
  auto editor = openEditor(1);
  type("你好");
  h.tap("sendBtn");
  EXPECT_TRUE(shows("已申请过") || toasted("已申请过")) << h.screen();
  EXPECT_EQ(editor->textView->text(), "你好");
  // A failed application leaves isOK as it was, unlike the successful mode 1 case.
  EXPECT_TRUE(editor->detailModel->result.isOK);
}

TEST_F(ProposalSteps, AnApplicationThroughTimeAndPlaceReturnsToTheDetailsPageInOneStep) {
  reply("sellerService", "getSellerList", page({merchant(1), merchant(2)}, 1, 2));
  reply("inviteService", "applyForAppointment", nullptr, "SUCCESS", "申请成功");
  auto details = std::make_shared<ITkeepanappointmentDetailsController>();
  details->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
  details->detailModel->result.isOK = true;
  push(details);
  auto step = std::make_shared<ITMeetingTimeViewController>();
  step->detailModel = details->detailModel;
  step->inviteId = "i-7";
  push(step);
  // While the record has no seller the button carries the next-step title, and confirming leads to
  // the shop picker rather than the editor.
  EXPECT_EQ(step->timeView->cofiromBtn->currentTitle(), "下一步") << "no place yet";
  h.tap("cofiromBtn");
  auto* picker = dynamic_cast<ITNearByShopsViewController*>(top());
  ASSERT_NE(picker, nullptr) << h.screen();
  // The picker is set up for the application path: clearShop on, message mode off.
  EXPECT_TRUE(picker->clearShop);
  EXPECT_FALSE(picker->isMessageType);
  EXPECT_FALSE(details->detailModel->result.startTime.empty()) << "the times are written into the proposal";
  EXPECT_EQ(picker->startTime, details->detailModel->result.startTime);
  h.tap("shopName[0]");  // a look at the merchant first
  h.settle();
  // Popping the merchant page leaves the picker on top again, so the selection below is made on
  // it.
  h.nav->popViewController(false);
  h.settle();
  // Chooses the first listed merchant; the application sent later carries its seller id.
  picker->setShoops(size_t{0});
  h.settle();
  h.tap("confrimBtn");
  type("想约你");
  h.tap("sendBtn");
  ASSERT_EQ(sent("inviteService", "applyForAppointment").size(), 1u);
  EXPECT_EQ(sent("inviteService", "applyForAppointment")[0]["sellerId"], "m-1");
  // After the send, both the time step and the picker are gone, leaving details as the second and
  // last controller.
  EXPECT_EQ(top(), details.get()) << h.screen();
  EXPECT_EQ(h.nav->viewControllers().size(), 2u) << "the time step and the picker are gone";
  // The shared record ends marked not OK and in edit state, as seen through the details page.
  EXPECT_FALSE(details->detailModel->result.isOK);
  EXPECT_TRUE(details->detailModel->result.isEdit);
}

TEST_F(ProposalSteps, TheTimeStepWithAPlaceOpensTheApplicationAndBackForgetsTheTimes) {
  auto step = std::make_shared<ITMeetingTimeViewController>();
  step->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
  step->detailModel->result.sellerId = "m-1";
  step->inviteId = "i-7";
  push(step);
  // With a seller already on the record, the button lacks the next-step title and confirming goes
  // straight to the editor.
  EXPECT_NE(step->timeView->cofiromBtn->currentTitle(), "下一步");
  h.tap("cofiromBtn");
  auto* editor = dynamic_cast<ITInviteleaveMessageController*>(top());
  ASSERT_NE(editor, nullptr) << h.screen();
  EXPECT_EQ(editor->title(), "赴约申请");
  EXPECT_EQ(editor->leaveWordType, 1);
  EXPECT_EQ(editor->userId, "u-1");
  h.nav->popViewController(false);
  h.settle();
  // Going back from the time step clears the start and end times it wrote on the record.
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_EQ(step->detailModel->result.startTime, "");
  EXPECT_EQ(step->detailModel->result.endTime, "");
  EXPECT_EQ(top(), h.root.get());
}

TEST_F(ProposalSteps, TheTimeStepRefusesAnEndBeforeTheStart) {
  auto step = std::make_shared<ITMeetingTimeViewController>();
  step->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
  push(step);
  h.tap("startTimeView");
  h.tap("timeDatePicker.hour+");  // the start an hour later, past the end
  h.tap("hidePickerView");
  h.tap("cofiromBtn");
  // The refusal shows as a toast of this key; the step stays on top and writes no start time.
  EXPECT_TRUE(toasted("tips_send_endTime_error"));
  EXPECT_EQ(top(), step.get());
  EXPECT_EQ(step->detailModel->result.startTime, "");
}

TEST_F(ProposalSteps, InMessageModeTheTimesGoToTheMessageCentre) {
  struct Case {
    bool placeNamed;
    bool placeDelegate;  // the opener also handed itself as the shop delegate
    const char* expect;
  };
  // The centre answers both protocols; only its hand-over as the shop delegate leads on to the picker.
  for (const Case& c : {Case{true, false, "times"}, Case{false, true, "picker"}, Case{false, false, "times"}}) {
    SCOPED_TRACE(c.expect);
    auto centre = std::make_shared<ProposalCentre>();
    centre->answersTimes = true;
    centre->answersPlaceWithTimes = true;
    auto step = std::make_shared<ITMeetingTimeViewController>();
    step->isMessageType = true;
    step->meetingTimeDelegate = centre;
    if (c.placeDelegate) step->nearByshopDelegate = centre;
    step->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
    if (c.placeNamed) step->detailModel->result.sellerId = "m-1";
    // Registered in each case so the picker, when it opens, has one merchant to list.
    reply("sellerService", "getSellerList", page({merchant(1)}, 1, 1));
    push(step);
    h.tap("cofiromBtn");
    EXPECT_EQ(step->detailModel->result.startTime, "") << "the record's times are not written";
    // In the times cases the pair reaches the centre and the step returns to the root.
    if (c.expect == std::string("times")) {
      ASSERT_EQ(centre->times.size(), 2u);
      EXPECT_EQ(centre->times[0], step->timeView->getterTimeStarString());
      EXPECT_EQ(top(), h.root.get());
    } else {
      auto* picker = dynamic_cast<ITNearByShopsViewController*>(top());
      ASSERT_NE(picker, nullptr);
      EXPECT_TRUE(picker->isMessageType);
      // The picker holds its delegate weakly, so it is locked and compared with the centre seen as
      // the shop delegate type.
      EXPECT_EQ(picker->nearByshopDelegate.lock(), std::static_pointer_cast<ITNearByShopsmessageinfoDelete>(centre));
      // Empties the stack so the next case starts from the root.
      h.nav->popToRootViewController(false);
      h.settle();
    }
  }
}

}  // namespace
