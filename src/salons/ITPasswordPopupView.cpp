/*
 * Builds the password pop-up and runs its unlock round trip. Entering with an invite id empties
 * the entry and shows the pop-up. Submit checks the digits locally, closes the pop-up and sends
 * them to the server off the main thread. The reply comes back to answered, which picks the toast.
 * The page and the pop-up are both held weakly across the request, so either may be gone when it
 * returns, and the unlock store is written before either is checked.
 */
#include "salons/ITPasswordPopupView.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITBaseViewController.h"
#include "core/ITPopupView.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/ui/Button.h"
#include "salons/ITPasswordView.h"
#include "salons/ITSelectSalonManager.h"

using plat::Rect;

// A 260 by 150 white panel: the entry across the top, with cancel and submit side by side below
// it.
ITPasswordPopupView::ITPasswordPopupView(std::weak_ptr<ITBaseViewController> page, Unlocked unlocked)
    : plat::View(Rect(0, 0, 260, 150)), page_(std::move(page)), unlocked_(std::move(unlocked)) {
  setIdentifier("passWordView");
  setBackgroundColor(plat::Color::whiteColor());
  passwordView = plat::makeView<ITPasswordView>("passwordView", Rect(20, 20, 220, 50));
  auto cancelBtn = plat::makeView<plat::Button>("passwordCancelBtn", Rect(20, 95, 100, 36));
  cancelBtn->setTitle(std::string("取消"));
  cancelBtn->setTitleColor(plat::Color::rgb(50, 50, 50));
  cancelBtn->addTarget([this](plat::Control&) { cancel(); }, plat::kControlEventTouchUpInside, this);
  auto submitBtn = plat::makeView<plat::Button>("passwordSubmitBtn", Rect(140, 95, 100, 36));
  submitBtn->setTitle(std::string("确定"));
  submitBtn->setTitleColor(plat::Color::whiteColor());
  submitBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  submitBtn->addTarget([this](plat::Control&) { submit(); }, plat::kControlEventTouchUpInside, this);
  addSubview(passwordView);
  addSubview(cancelBtn);
  addSubview(submitBtn);
}

void ITPasswordPopupView::enterThepasswordWithinviteId(const std::string& inviteId) {
  inviteId_ = inviteId;
  passwordView->reset();
  // The pop-up is shown first; then the hidden field is made first responder, which raises its
  // number pad.
  ITPopupView::popupView(shared_from_this());
  passwordView->becomeFirstResponder();
}

void ITPasswordPopupView::cancel() { ITPopupView::dismissForView(this); }

void ITPasswordPopupView::submit() {
  auto page = page_.lock();
  // When the local check fails, the pop-up stays up with the remind toast from verify. When the
  // page is gone, nothing happens at all.
  if (!page || !passwordView->verify()) return;
  ITPopupView::dismissForView(this);
  page->showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId_, password = passwordView->password()] {
        return ITkeepanappointmentDetailsService::validateSalonPasswordWithinviteId(inviteId, password);
      },
      [weak = weakSelf<ITPasswordPopupView>(), page = page_, inviteId = inviteId_](ITBaseResultResp reply) {
        // The server's yes holds whatever the screen shows now.
        if (reply.isSuccessed() && reply.result == "true") ITSelectSalonManager::addUnlockedSalon(inviteId);
        auto kept = page.lock();
        // A page that has left its window gets no toast and no callback.
        if (!kept || !kept->belongsToWindow()) return;
        if (auto me = weak.lock()) me->answered(kept, inviteId, reply);
      });
}

void ITPasswordPopupView::answered(const std::shared_ptr<ITBaseViewController>& page, const std::string& inviteId,
                                   const ITBaseResultResp& reply) {
  page->dismissLoading();
  plat::View* host = page->view().get();
  // A refusal without a message (the server's pause after wrong tries, as another server may send it) shows its
  // code's text.
  if (!reply.isSuccessed() || ITStringUtil::stringIsEmpty(reply.result)) {
    return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, host);
  }
  // Any other non-empty result, such as "false", counts as a wrong password.
  if (reply.result != "true") return ITUIToastUtil::showCloseToastRes(wrongText_, host);
  // The unlock callback is handed to the toast wrapped by whileInWindow for the page. It also
  // gives up when the pop-up itself is gone or has no callback.
  ITUIToastUtil::showCompleteToastRes(rightText_, host,
                                      plat::whileInWindow(page, [weak = weakSelf<ITPasswordPopupView>(), inviteId](
                                                                    const std::shared_ptr<ITBaseViewController>&) {
                                        auto me = weak.lock();
                                        if (me && me->unlocked_) me->unlocked_(inviteId);
                                      }));
}
