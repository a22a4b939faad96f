#include "accounts/ITTelephoneViewController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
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
  const double w = view()->bounds().width();
  scrollView = plat::makeView<plat::ScrollView>("scrollView", view()->bounds());
  view()->addSubview(scrollView);
  auto delegate = plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITTelephoneViewController>(page));
  const double y = formTop;
  userNameTxt =
      ITAccountFormView::makeField("userNameTxt", "新手机号", plat::Rect(15, y, w - 30, 40), 11, false, delegate);
  verifyTxt =
      ITAccountFormView::makeField("verifyTxt", "验证码", plat::Rect(15, y + 50, w - 145, 40), 6, true, delegate);
  verifyView = std::make_shared<ITVerifyCodeView>(plat::Rect(w - 120, y + 50, 105, 40));
  std::weak_ptr<ITTelephoneViewController> weak = page;
  verifyView->onTap = [weak] {
    if (auto p = weak.lock()) p->verifyBtnTouchUpInside();
  };
  confirmBtn = plat::makeView<plat::Button>("confirmBtn", plat::Rect(15, y + 110, w - 30, 44));
  confirmBtn->setTitle(std::string("确定"));
  confirmBtn->setTitleColor(plat::Color::black());
  confirmBtn->addTarget(page, &ITTelephoneViewController::confirmBtnTouchUpInside, plat::kControlEventTouchUpInside);
  for (const std::shared_ptr<plat::View>& v :
       std::initializer_list<std::shared_ptr<plat::View>>{userNameTxt, verifyTxt, verifyView, confirmBtn}) {
    scrollView->addSubview(v);
  }
}

void ITTelephoneViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  verifyView->showVerifyBtn();
}

void ITTelephoneViewController::addToastToView(const std::string& key) {
  ITUIToastUtil::showRemindToastRes(key, view().get());
}

void ITTelephoneViewController::verifyBtnTouchUpInside() {
  verifyView->requestCode(*this, userNameTxt->text(), kBindCode);
}

void ITTelephoneViewController::confirmBtnTouchUpInside() {
  const std::string number = userNameTxt->text();
  const std::string code = verifyTxt->text();
  if (ITStringUtil::stringIsEmpty(number)) return addToastToView("tips_input_correct_account");
  if (!ITStringUtil::isMobile(number)) return addToastToView("tips_input_correct_account_err");
  if (ITStringUtil::stringIsEmpty(code)) return addToastToView("tips_empty_verifycode");
  if (refusesNumber(number)) return addToastToView("tips_input_correct_account_same");
  view()->endEditing(true);
  showLoading();
  auto page = self<ITTelephoneViewController>();
  const std::string userId = userInfo->userId;
  ITAsynTaskExcutor::executeAsynTask(
      [number, userId, code] { return ITUserService::bundlingCellphoneWithAccoutNo(number, userId, code); },
      [page, number](ITBaseResponse reply) {
        page->dismissLoading();
        plat::log("ITTelephoneViewController::bind", "code=" + reply.code);
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.code, page->view().get());
        ITUIToastUtil::showCompleteToastRes("tips_ok_bulid_telephone", page->view().get(), [page, number] {
          page->verifyView->showVerifyBtn();
          page->userInfo->cellphone = number;
          ITBaseDBManager::shareInstance()->getUserDBManager()->updateUser(*page->userInfo);
          page->didBind(number);
          page->back();
        });
      });
}

void ITTelephoneViewController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

bool ITTelephoneViewController::shouldBeginEditing(plat::TextField& field) {
  ITAccountFormView::moveScrollView(*scrollView, field, 10);
  return true;
}

void ITTelephoneViewController::didEndEditing(plat::TextField& field) {
  if (&field == verifyTxt.get()) ITAccountFormView::scrollBack(*scrollView);
}

bool ITTelephoneViewController::shouldReturn(plat::TextField& field) {
  if (&field != verifyTxt.get()) return true;
  field.resignFirstResponder();
  confirmBtnTouchUpInside();
  return false;
}
