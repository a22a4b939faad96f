#include "accounts/ITForgotPasswordController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace {
using plat::Rect;
constexpr const char* kResetCode = "RESETVERICODE";
}  // namespace

void ITForgotPasswordController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITForgotPasswordController>();
  navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
      page, &ITForgotPasswordController::goBackAction, "icon_goback_normal", "icon_goback_highlight"));
  const double w = view()->bounds().width();
  scrollView = plat::makeView<plat::ScrollView>("scrollView", view()->bounds());
  view()->addSubview(scrollView);
  auto delegate = plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITForgotPasswordController>(page));
  userNameTxt = ITAccountFormView::makeField("userNameTxt", "手机号", Rect(15, 15, w - 30, 40), 11, false, delegate);
  verifyTxt = ITAccountFormView::makeField("verifyTxt", "验证码", Rect(15, 65, w - 145, 40), 6, true, delegate);
  passwordTxt = ITAccountFormView::makeField("passwordTxt", "新密码", Rect(15, 115, w - 30, 40), 20, true, delegate);
  confirmationTxt =
      ITAccountFormView::makeField("confirmationTxt", "确认新密码", Rect(15, 165, w - 30, 40), 20, true, delegate);
  verifyView = std::make_shared<ITVerifyCodeView>(Rect(w - 120, 65, 105, 40));
  std::weak_ptr<ITForgotPasswordController> weak = page;
  verifyView->onTap = [weak] {
    if (auto p = weak.lock()) p->verifySender();
  };
  registerBtn = plat::makeView<plat::Button>("registerBtn", Rect(15, 220, w - 30, 44));
  registerBtn->setTitle(std::string("重置密码"));
  registerBtn->setTitleColor(plat::Color::black());
  registerBtn->addTarget(page, &ITForgotPasswordController::registeringSender, plat::kControlEventTouchUpInside);
  for (const std::shared_ptr<plat::View>& v : std::initializer_list<std::shared_ptr<plat::View>>{
           userNameTxt, verifyTxt, verifyView, passwordTxt, confirmationTxt, registerBtn}) {
    scrollView->addSubview(v);
  }
}

void ITForgotPasswordController::viewWillDisappear(bool animated) {
  verifyView->showVerifyBtn();
  ITBaseViewController::viewWillDisappear(animated);
}

void ITForgotPasswordController::goBackAction() { dismissViewController(true); }

void ITForgotPasswordController::addToastToView(const std::string& key) {
  ITUIToastUtil::showRemindToastRes(key, view().get());
}

void ITForgotPasswordController::verifySender() { verifyView->requestCode(*this, userNameTxt->text(), kResetCode); }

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
  view()->endEditing(true);
  showLoading();
  auto page = self<ITForgotPasswordController>();
  ITAsynTaskExcutor::executeAsynTask(
      [phone, password, code] { return ITUserService::resetPwdWithAccoutNo(phone, password, code); },
      [page](ITBaseResponse reply) {
        page->dismissLoading();
        plat::log("ITForgotPasswordController::reset", "code=" + reply.code);
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.code, page->view().get());
        ITUIToastUtil::showCompleteToastRes("tips_password_reset_ok", page->view().get(), [page] {
          page->verifyView->showVerifyBtn();
          page->goBackAction();
        });
      });
}

bool ITForgotPasswordController::shouldBeginEditing(plat::TextField& field) {
  ITAccountFormView::moveScrollView(*scrollView, field);
  return true;
}

bool ITForgotPasswordController::shouldReturn(plat::TextField& field) {
  if (&field == passwordTxt.get()) {
    confirmationTxt->becomeFirstResponder();
    ITAccountFormView::moveScrollView(*scrollView, *confirmationTxt);
  } else if (&field == confirmationTxt.get()) {
    field.resignFirstResponder();
    registeringSender();
  }
  return false;
}

void ITForgotPasswordController::didEndEditing(plat::TextField& field) {
  if (&field == confirmationTxt.get()) ITAccountFormView::scrollBack(*scrollView);
}
