#include "invitations/ITMeetingTimeViewController.h"

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using plat::Rect;

namespace {

constexpr double kEarliestSeconds = 1800;
constexpr double kLatestSeconds = 90 * 86400.0;

// The rows of the time page: whole seconds, within the bounds the wheel offers.
void bound(plat::DatePicker& picker) {
  const double now =
      static_cast<double>(static_cast<int64_t>(plat::secondsSince1970(ITTimeUtil::getCurrentTimeDate())));
  picker.setMinimumDate(plat::dateFromSeconds(now + kEarliestSeconds));
  picker.setMaximumDate(plat::dateFromSeconds(now + kLatestSeconds));
  picker.setDate(plat::dateFromSeconds(now + kEarliestSeconds));
}

}  // namespace

ITMeetingTimeViewController::ITMeetingTimeViewController() { setTitle("见面时间"); }

void ITMeetingTimeViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  auto me = self<ITMeetingTimeViewController>();
  navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
      me, &ITMeetingTimeViewController::back, "icon_goback_normal", "icon_goback_highlight"));
  showTimeView = plat::makeView<plat::View>("showTimeView", Rect(0, 0, W, 420));
  auto caption = [&](const char* identifier, const char* text, double y) {
    auto label = plat::makeView<plat::Label>(identifier, Rect(10, y, W - 20, 20));
    label->setText(text);
    showTimeView->addSubview(label);
  };
  caption("startTitle", "开始时间", 10);
  startPicker = plat::makeView<plat::DatePicker>("startPicker", Rect(0, 32, W, 150));
  caption("endTitle", "结束时间", 190);
  endPicker = plat::makeView<plat::DatePicker>("endPicker", Rect(0, 212, W, 150));
  bound(*startPicker);
  bound(*endPicker);
  confirmBtn = plat::makeView<plat::Button>("confirmBtn", Rect(10, 370, W - 20, 40));
  confirmBtn->setTitle(std::string("确定"));
  confirmBtn->setTitleColor(plat::Color::black());
  confirmBtn->addTarget(
      [weak = std::weak_ptr(me)](plat::Control& sender) {
        auto page = weak.lock();
        if (auto* button = dynamic_cast<plat::Button*>(&sender); page && button) {
          page->itITimeViewDelegateConfirmBtn(*button);
        }
      },
      plat::kControlEventTouchUpInside, this);
  showTimeView->addSubview(startPicker);
  showTimeView->addSubview(endPicker);
  showTimeView->addSubview(confirmBtn);
  root.addSubview(showTimeView);
  if (!detailModel || ITStringUtil::stringIsEmpty(detailModel->result.sellerId)) {
    confirmBtn->setTitle(std::string(kNextTitle));
    confirmBtn->setTitle(std::string(kNextTitle), plat::kControlStateHighlighted);
  }
}

std::string ITMeetingTimeViewController::getterTimeStarString() const {
  return ITTimeUtil::strToDate_v9(startPicker->date());
}

std::string ITMeetingTimeViewController::getterTimeEndString() const {
  return ITTimeUtil::strToDate_v9(endPicker->date());
}

bool ITMeetingTimeViewController::examineStartimeAndEndTime() {
  const std::string start = getterTimeStarString(), end = getterTimeEndString();
  const char* refusal = nullptr;
  if (start.empty() || !ITTimeUtil::strToDate_v6(start, "")) {
    refusal = "tips_send_startTime_error";
  } else if (end.empty()) {
    refusal = "tips_send_endTime_empty";
  } else if (!ITTimeUtil::strToDate_v6(end, start)) {
    refusal = "tips_send_endTime_error";
  }
  if (!refusal) return true;
  ITUIToastUtil::showRemindToastRes(refusal, view().get());
  return false;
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
  if (!examineStartimeAndEndTime()) return;
  if (!detailModel) detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
  auto& record = detailModel->result;
  const std::string start = getterTimeStarString(), end = getterTimeEndString();
  auto delegate = meetingTimeDelegate.lock();
  auto placeDelegate = std::dynamic_pointer_cast<ITNearByShopsmessageinfoDelete>(delegate);
  if (ITStringUtil::stringIsEmpty(record.sellerId) && placeDelegate && placeDelegate->hasSendMessageInfoWithTimes()) {
    return openPicker(start, end);
  }
  if (delegate && delegate->hasSendkeepanMessageInfoWithstartTime() && isMessageType) {
    delegate->sendkeepanMessageInfoWithstartTime(start, end);
    if (auto* nav = navigationController()) nav->popViewController(true);
    return;
  }
  record.startTime = start;
  record.endTime = end;
  if (button.currentTitle() == kNextTitle) return openPicker(start, end);
  auto* nav = navigationController();
  if (isMessageType) {
    if (nav) nav->popViewController(true);
    return;
  }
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
  if (detailModel) {
    detailModel->result.startTime = "";
    detailModel->result.endTime = "";
  }
  if (auto* nav = navigationController()) nav->popViewController(true);
}
