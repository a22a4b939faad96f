/*
 * Lets the user pick a meeting time and routes the confirm tap. With no place yet and a shop
 * delegate that takes times, it opens the place picker. In message mode with a message-centre
 * delegate, it hands the times back and pops. Otherwise it writes the times into the shared detail
 * record and then does one of three things: it opens the picker when the confirm button reads
 * kNextTitle, pops in message mode, or pushes the application editor. Back clears the record's
 * times.
 */
#include "invitations/ITMeetingTimeViewController.h"

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "places/ITNearByShopsViewController.h"
#include "places/ITNearByShopsmessageinfoDelete.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

ITMeetingTimeViewController::ITMeetingTimeViewController() { setTitle("见面时间"); }

void ITMeetingTimeViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  auto me = self<ITMeetingTimeViewController>();
  navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
      me, &ITMeetingTimeViewController::back, "icon_goback_normal", "icon_goback_highlight"));
  showTimeView = plat::makeView<plat::View>("showTimeView", root.bounds());
  timeView = ITITimeView::initCustomView();
  timeView->setFrame(plat::Rect(0, 0, W, showTimeView->bounds().height()));
  timeView->initCalenderView();
  timeView->delegate = std::static_pointer_cast<ITITimeViewDelegate>(me);
  plat::Button* confirm = timeView->hideBtnView();
  showTimeView->addSubview(timeView);
  root.addSubview(showTimeView);
  // With no record or no place, the confirm button is titled kNextTitle; the confirm handler reads
  // that title back to choose the picker over the editor.
  if (!detailModel || ITStringUtil::stringIsEmpty(detailModel->result.sellerId)) {
    confirm->setTitle(std::string(kNextTitle));
    confirm->setTitle(std::string(kNextTitle), plat::kControlStateHighlighted);
  }
}

void ITMeetingTimeViewController::openPicker(const std::string& start, const std::string& end) {
  auto picker = std::make_shared<ITNearByShopsViewController>();
  picker->detailModel = detailModel;
  picker->inviteId = inviteId;
  picker->startTime = start;
  picker->stopTime = end;
  picker->nearByshopDelegate = nearByshopDelegate;
  picker->clearShop = true;
  picker->isMessageType = isMessageType;
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITMeetingTimeViewController::itITimeViewDelegateConfirmBtn(plat::Button& button) {
  if (!timeView->examineStartimeAndEndTime()) return;
  // A fresh record is made when none was handed in, so the picker and the editor get one to share.
  if (!detailModel) detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
  auto& record = detailModel->result;
  const std::string start = timeView->getterTimeStarString(), end = timeView->getterTimeEndString();
  auto delegate = meetingTimeDelegate.lock();
  // The place step follows only when an opener asked for it as the shop delegate.
  auto placeDelegate = nearByshopDelegate.lock();
  if (ITStringUtil::stringIsEmpty(record.sellerId) && placeDelegate && placeDelegate->hasSendMessageInfoWithTimes()) {
    return openPicker(start, end);
  }
  if (delegate && delegate->hasSendkeepanMessageInfoWithstartTime() && isMessageType) {
    delegate->sendkeepanMessageInfoWithstartTime(start, end);
    if (auto* nav = navigationController()) nav->popViewController(true);
    return;
  }
  // The times go into the shared record so the editor, which copies its proposal when its view
  // loads, sends them.
  record.startTime = start;
  record.endTime = end;
  if (button.currentTitle() == kNextTitle) return openPicker(start, end);
  auto* nav = navigationController();
  if (isMessageType) {
    if (nav) nav->popViewController(true);
    return;
  }
  // Type 1 makes the editor send an application with the record's time and place;
  // selectTimeOrAddress makes it return to the appointment details after a successful send.
  auto editor = std::make_shared<ITInviteleaveMessageController>();
  editor->detailModel = detailModel;
  editor->inviteId = inviteId;
  editor->userId = ITCommonUtil::getUserId();
  editor->selectTimeOrAddress = true;
  editor->leaveWordType = 1;
  editor->setTitle("赴约申请");
  if (nav) nav->pushViewController(editor, true);
}

void ITMeetingTimeViewController::back() {
  // Leaving the step wipes the times from the shared record, so an abandoned pick is not proposed
  // later.
  if (detailModel) {
    detailModel->result.startTime = "";
    detailModel->result.endTime = "";
  }
  if (auto* nav = navigationController()) nav->popViewController(true);
}
