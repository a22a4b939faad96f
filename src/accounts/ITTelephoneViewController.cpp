/*
 * Runs the bind-number form: a number and code field with a code button, laid out by
 * ITAccountFormView::makeCodeForm, then a confirm button below. Confirm checks the inputs in
 * order, goes on only if beginForm agrees, and binds through a background task. The user and its
 * stored row change only on a successful reply. refusesNumber and didBind are hooks a subclass
 * fills; here they refuse nothing and report nothing. The code button is reset whenever the page
 * leaves the screen.
 */
#include "accounts/ITTelephoneViewController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {
constexpr const char* kBindCode = "BINDCELLPHONE";
}

ITTelephoneViewController::ITTelephoneViewController(std::shared_ptr<ITUser> user)
    : userInfo(user ? std::move(user) : std::make_shared<ITUser>()) {}

std::shared_ptr<ITTelephoneViewController> ITTelephoneViewController::initWithUser(std::shared_ptr<ITUser> user) {
  return std::shared_ptr<ITTelephoneViewController>(new ITTelephoneViewController(std::move(user)));
}

void ITTelephoneViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITTelephoneViewController>();
  auto form =
      ITAccountFormView::makeCodeForm(page, "新手机号", &ITTelephoneViewController::verifyBtnTouchUpInside, formTop);
  confirmBtn =
      core::makeButton("confirmBtn", "确定", plat::Rect(15, form.next + 10, view()->bounds().width() - 30, 44));
  confirmBtn->addTarget(page, &ITTelephoneViewController::confirmBtnTouchUpInside, plat::kControlEventTouchUpInside);
  form.add({confirmBtn});
}

void ITTelephoneViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // Puts the code button back in its ready state whenever the page leaves the screen.
  verifyView->showVerifyBtn();
}

void ITTelephoneViewController::addToastToView(const std::string& key) {
  ITUIToastUtil::showRemindToastRes(key, view().get());
}

void ITTelephoneViewController::verifyBtnTouchUpInside() {
  const std::string number = userNameTxt->text();
  // The server would refuse a code for the number already bound as a number registered by someone.
  if (!number.empty() && refusesNumber(number)) return addToastToView("tips_input_correct_account_same");
  // The code is requested with type "BINDCELLPHONE" for the typed number.
  verifyView->requestCode(*this, number, kBindCode);
}

void ITTelephoneViewController::confirmBtnTouchUpInside() {
  const std::string number = userNameTxt->text();
  const std::string code = verifyTxt->text();
  // The checks stop at the first failure, each with its own toast: empty number, a number that is
  // not mobile, empty code, then the subclass's refusal.
  if (ITStringUtil::stringIsEmpty(number)) return addToastToView("tips_input_correct_account");
  if (!ITStringUtil::isMobile(number)) return addToastToView("tips_input_correct_account_err");
  if (ITStringUtil::stringIsEmpty(code)) return addToastToView("tips_empty_verifycode");
  if (refusesNumber(number)) return addToastToView("tips_input_correct_account_same");
  // beginForm can end the tap here with no toast. After a failed reply, endForm is called below.
  if (!beginForm()) return;
  view()->endEditing(true);
  showLoading();
  // The number, user id and code are copied by value into the background task, which reads nothing
  // from the page.
  const std::string userId = userInfo->userId;
  ITAsynTaskExcutor::executeAsynTask(
      [number, userId, code] { return ITUserService::bundlingCellphoneWithAccoutNo(number, userId, code); },
      [weak = weakSelf<ITTelephoneViewController>(), user = userInfo, number](ITBaseResponse reply) {
        // The server bound the number: the user's row follows it once the toast has said so, or at once when the
        // page is gone, whatever the screen shows by then.
        auto keep = [user, number] {
          user->cellphone = number;
          ITBaseDBManager::shareInstance()->getUserDBManager()->updateUser(*user);
        };
        // When the page is gone or off its window, nothing is shown. A success still updates the
        // user and its row at once, and a failure is dropped.
        auto shown = weak.lock();
        if (!shown || !shown->belongsToWindow()) {
          if (reply.isSuccessed()) keep();
          return;
        }
        shown->dismissLoading();
        plat::log("ITTelephoneViewController::bind", "code=" + reply.code);
        if (!reply.isSuccessed()) {
          shown->endForm();
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        // On success the toast's completion runs keep first, then done. The code-button reset, the
        // subclass report and the pop are wrapped by whileInWindow with the page, so they come
        // after the user is saved.
        ITUIToastUtil::showCompleteToastRes("tips_ok_bulid_telephone", shown->view().get(),
                                            [keep, done = plat::whileInWindow(shown, [number](const auto& again) {
                                                     again->verifyView->showVerifyBtn();
                                                     again->didBind(number);
                                                     again->back();
                                                   })]() mutable {
                                              keep();
                                              done();
                                            });
      });
}

void ITTelephoneViewController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

bool ITTelephoneViewController::shouldBeginEditing(plat::TextField& field) {
  // Moves the scroll view for the field about to be edited, with an offset of 10.
  ITAccountFormView::moveScrollView(*scrollView, field, 10);
  return true;
}

void ITTelephoneViewController::didEndEditing(plat::TextField& field) {
  // Only leaving the code field, the form's last, scrolls the view back.
  if (&field == verifyTxt.get()) ITAccountFormView::scrollBack(*scrollView);
}

bool ITTelephoneViewController::shouldReturn(plat::TextField& field) {
  // returnAlong is given the code field as the one that submits through confirmBtnTouchUpInside.
  // The method answers false only for that field.
  ITAccountFormView::returnAlong(*scrollView, field, {verifyTxt.get()}, [this] { confirmBtnTouchUpInside(); });
  return &field != verifyTxt.get();
}
