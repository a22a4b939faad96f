/*
 * Builds the reset form from ITAccountFormView's code form, given the phone placeholder and
 * verifySender, then adds two new-password fields and the reset button below form.next. The code
 * button asks verifyView for a code of type kResetCode for the typed phone. Reset checks the
 * inputs in order and sends phone, password and code through sendForm on the executor. After the
 * success toast, a page still in the window shows its code button again and closes the modal.
 */
#include "accounts/ITForgotPasswordController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace {
// The code type sent with each code request, so the server sends a reset code.
constexpr const char* kResetCode = "RESETVERICODE";
}  // namespace

void ITForgotPasswordController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITForgotPasswordController>();
  navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
      page, &ITForgotPasswordController::goBackAction, "icon_goback_normal", "icon_goback_highlight"));
  auto form = ITAccountFormView::makeCodeForm(page, "手机号", &ITForgotPasswordController::verifySender);
  // Both password fields allow at most 20 characters and hide their text.
  passwordTxt = form.addField("passwordTxt", "新密码", 20, true);
  confirmationTxt = form.addField("confirmationTxt", "确认新密码", 20, true);
  registerBtn =
      core::makeButton("registerBtn", "重置密码", plat::Rect(15, form.next + 5, view()->bounds().width() - 30, 44));
  registerBtn->addTarget(page, &ITForgotPasswordController::registeringSender, plat::kControlEventTouchUpInside);
  form.add({passwordTxt, confirmationTxt, registerBtn});
}

// The code button is shown again on every way the page leaves, before the base class runs.
void ITForgotPasswordController::viewWillDisappear(bool animated) {
  verifyView->showVerifyBtn();
  ITBaseViewController::viewWillDisappear(animated);
}

void ITForgotPasswordController::goBackAction() { dismissViewController(true); }

void ITForgotPasswordController::addToastToView(const std::string& key) {
  ITUIToastUtil::showRemindToastRes(key, view().get());
}

// Sends whatever the phone field holds; it is not checked here.
void ITForgotPasswordController::verifySender() { verifyView->requestCode(*this, userNameTxt->text(), kResetCode); }

// Checks in order: phone empty, not a mobile number, code empty, password empty, password failing
// stringLength, confirmation empty, confirmation differing. Only the first failure gives its
// reminder: phone "123" gives tips_input_correct_account_err. When beginForm refuses, nothing is
// sent.
void ITForgotPasswordController::registeringSender() {
  const std::string phone = userNameTxt->text();
  const std::string code = verifyTxt->text();
  const std::string password = passwordTxt->text();
  const std::string repeat = confirmationTxt->text();
  if (ITStringUtil::stringIsEmpty(phone)) return addToastToView("tips_input_correct_account");
  if (!ITStringUtil::isMobile(phone)) return addToastToView("tips_input_correct_account_err");
  if (ITStringUtil::stringIsEmpty(code)) return addToastToView("tips_empty_verifycode");
  if (ITStringUtil::stringIsEmpty(password)) return addToastToView("tips_empty_password");
  if (!ITStringUtil::stringLength(password)) return addToastToView("tips_password_lenght");
  if (ITStringUtil::stringIsEmpty(repeat)) return addToastToView("tips_empty_password_cofirm");
  if (repeat != password) return addToastToView("tips_empty_password_cofirm_noequally");
  if (!beginForm()) return;
  view()->endEditing(true);
  showLoading();
  sendForm<ITForgotPasswordController>(
      [phone, password, code] { return ITUserService::resetPwdWithAccoutNo(phone, password, code); },
      [](const std::shared_ptr<ITForgotPasswordController>& shown, const ITBaseResponse& reply) {
        shown->dismissLoading();
        plat::log("ITForgotPasswordController::reset", "code=" + reply.code);
        if (!reply.isSuccessed())
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        // The completion runs with the page only while it is in the window, restoring the code
        // button before dismissing.
        ITUIToastUtil::showCompleteToastRes("tips_password_reset_ok", shown->view().get(),
                                            plat::whileInWindow(shown, [](const auto& again) {
                                              again->verifyView->showVerifyBtn();
                                              again->goBackAction();
                                            }));
      });
}

bool ITForgotPasswordController::shouldBeginEditing(plat::TextField& field) {
  ITAccountFormView::moveScrollView(*scrollView, field);
  return true;
}

// Return moves from the password to the confirmation, and from there starts the reset.
bool ITForgotPasswordController::shouldReturn(plat::TextField& field) {
  ITAccountFormView::returnAlong(*scrollView, field, {passwordTxt.get(), confirmationTxt.get()},
                                 [this] { registeringSender(); });
  return false;
}

// Only the confirmation field scrolls the form back.
void ITForgotPasswordController::didEndEditing(plat::TextField& field) {
  if (&field == confirmationTxt.get()) ITAccountFormView::scrollBack(*scrollView);
}
