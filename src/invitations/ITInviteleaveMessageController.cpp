#include "invitations/ITInviteleaveMessageController.h"

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITServiceCall.h"
#include "core/ITStringUtil.h"
#include "core/ITTextView.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteMessageService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITSalonPasswordTools.h"

using plat::Rect;

namespace {

// Spaces and tabs off both ends, as the proposal's texts are kept.
std::string trimEnds(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

ITInviteleaveMessageController::ITInviteleaveMessageController() { setTitle("留言"); }

void ITInviteleaveMessageController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  auto me = self<ITInviteleaveMessageController>();
  navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
      me, &ITInviteleaveMessageController::back, "icon_goback_normal", "icon_goback_highlight"));
  titleLabel = plat::makeView<plat::Label>("titleLabel", Rect(10, 10, W - 20, 20));
  titleLabel->setNumberOfLines(0);
  titleLabel->setText("说点什么吧");
  textView = plat::makeView<ITTextView>("textView", Rect(10, 40, W - 20, 120));
  textView->setPlaceholder("输入内容...");
  textView->setAlwaysBounceVertical(true);
  textView->setDelegate(plat::WeakRef<plat::TextViewDelegate>(std::weak_ptr<ITInviteleaveMessageController>(me)));
  sendBtn = plat::makeView<plat::Button>("sendBtn", Rect(10, 175, W - 20, 40));
  sendBtn->setTitle(std::string("发送"));
  sendBtn->setTitleColor(plat::Color::black());
  sendBtn->addTarget(me, &ITInviteleaveMessageController::senBtn, plat::kControlEventTouchUpInside);
  passwordTools_ = std::make_shared<ITSalonPasswordTools>(weakSelf<ITBaseViewController>(),
                                                          [weak = weakSelf<ITInviteleaveMessageController>()] {
                                                            if (auto page = weak.lock()) page->senBtn();
                                                          });
  root.addSubview(titleLabel);
  root.addSubview(textView);
  root.addSubview(sendBtn);
  if (detailModel) {
    startTime_ = trimEnds(detailModel->result.startTime);
    endTime_ = trimEnds(detailModel->result.endTime);
    sellerId_ = trimEnds(detailModel->result.sellerId);
  }
}

void ITInviteleaveMessageController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  textView->becomeFirstResponder();
}

void ITInviteleaveMessageController::scrollViewWillBeginDragging(plat::ScrollView&) { view()->endEditing(true); }

void ITInviteleaveMessageController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void ITInviteleaveMessageController::senBtn() {
  if (textView->text().empty()) return;
  // Sent trimmed at its ends, its inner spaces and line breaks kept; a blank text is refused here, before any call.
  const Text text = ITServiceCall::userText(textView->text());
  if (!text) {
    textView->setText("");
    return;
  }
  // An application the server would refuse for the salon's password waits, its text kept, until the password was
  // heard right.
  if (leaveWordType == 2 && passwordTools_->asksFirst(inviteId)) return;
  // One message or application per text: a second tap, during the call or after its success, sends nothing.
  if (!beginForm()) return;
  showLoading();
  const int mode = leaveWordType;
  sendForm<ITInviteleaveMessageController>(
      [mode, text, inviteId = inviteId, start = startTime_, end = endTime_, seller = sellerId_] {
        if (mode == 1) return ITInviteMessageService::saveMessageWithinviteId(inviteId, text, start, end, seller);
        if (mode == 2) return ITkeepanappointmentDetailsService::applyForSalonAppointmentWithinviteId(inviteId, text);
        return ITInviteMessageService::saveCommentWithinviteId(inviteId, "0", text, "INVITE", inviteId);
      },
      // A sent application is one whatever the screen: the record no longer offers to apply.
      [record = mode == 1 ? detailModel : nullptr](const ITBaseResponse& reply) {
        if (reply.isSuccessed() && record) record->result.isOK = false;
      },
      [](const std::shared_ptr<ITInviteleaveMessageController>& me, const ITBaseResponse& reply) {
        me->dismissLoading();
        me->sent(reply);
      });
}

void ITInviteleaveMessageController::sent(const ITBaseResponse& reply) {
  auto* nav = navigationController();
  // A salon reached without its list's cover is unlocked here, where its application is refused for the password.
  if (leaveWordType == 2 && passwordTools_->refused(reply.code, inviteId)) return;
  if (!reply.isSuccessed()) {
    return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, view().get());
  }
  // One toast: an application says it was sent, a message that it was left; the page closes when it ends.
  const char* done = leaveWordType == 0 ? "tips_leave_message_success" : "tips_attenda_meeting_success";
  if (auto opener = inviteleaveMessageDelete.lock()) opener->inviteleaveMessageSaveSucceed();
  const bool application = leaveWordType == 1 && detailModel;
  if (application) detailModel->result.isOK = false;
  if (selectTimeOrAddress) {
    if (!nav) return;
    for (const auto& page : nav->viewControllers()) {
      if (!dynamic_cast<ITkeepanappointmentDetailsController*>(page.get())) continue;
      if (application) {
        detailModel->result.isOK = false;
        detailModel->result.isEdit = true;
      }
      auto details = page;
      nav->popToViewController(details.get(), true);
      ITUIToastUtil::showCompleteToastRes(done, details->view().get());
      return;
    }
    return ITUIToastUtil::showCompleteToastRes(done, view().get());
  }
  ITUIToastUtil::showCompleteToastRes(done, view().get(),
                                      whileShown<ITInviteleaveMessageController>([](const auto& page) {
                                        if (auto* stack = page->navigationController()) stack->popViewController(true);
                                      }));
}
