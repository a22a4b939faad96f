/*
 * Registers a phone account, then logs in with it. A tick on the agreement enables the register
 * button. registeringSender validates the fields, checks that the referrer's number exists, and
 * registers; the registration success toast then offers real-name certification now or later, and
 * either answer leads to the login. A successful login stores the user and shows home. If the
 * login or the store fails, the fields are locked and the register button becomes a login retry.
 * registered_, set after registration, limits the register button to logging in and blocks further
 * code requests. One form, taken with beginForm, covers the referrer check through the login.
 */
#include "accounts/ITRegisterViewController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITUserService.h"
#include "core/ITBaseWebViewController.h"
#include "core/ITCommonUtil.h"
#include "core/ITNavigationController.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/Shell.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {

using plat::Rect;

// The account type and the code purpose are sent to the service; kCertifyNow and kCertifyLater are
// the values stored in loginOpenControllerType.
constexpr const char* kAccountType = "CELLPHONE";
constexpr const char* kRegisterCode = "REGISTERVERICODE";
constexpr const char* kCertifyNow = "perfectInfomation";
constexpr const char* kCertifyLater = "noPperfectInfomation";

}  // namespace

void ITRegisterViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITRegisterViewController>();
  navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
      page, &ITRegisterViewController::goBackAction, "icon_goback_normal", "icon_goback_highlight"));
  const double w = view()->bounds().width();
  // form.next is the y just below the last field added, and the controls below are placed from it.
  auto form = ITAccountFormView::makeCodeForm(page, "手机号", &ITRegisterViewController::verifySender);
  passwordTxt = form.addField("passwordTxt", "密码", 20, true);
  confirmationTxt = form.addField("confirmationTxt", "邀请人手机号", 11, false);
  // The agreement starts unaccepted: registering needs the user's own tick.
  protocoalBtn = core::makeButton("protocoalBtn", "同意", Rect(15, form.next, 60, 30));
  protocoalBtn->addTarget(page, &ITRegisterViewController::protocolSender, plat::kControlEventTouchUpInside);
  protocolTextBtn = core::makeButton("protocolTextBtn", "《用户协议》", Rect(80, form.next, 150, 30));
  protocolTextBtn->addTarget(page, &ITRegisterViewController::protocolViewRecognizer, plat::kControlEventTouchUpInside);
  registerBtn = core::makeButton("registerBtn", "注册", Rect(15, form.next + 45, w - 30, 44));
  registerBtn->addTarget(page, &ITRegisterViewController::registeringSender, plat::kControlEventTouchUpInside);
  registerBtn->setEnabled(false);
  registerDoneView = core::makeLabel("registerDoneView", Rect(15, form.next + 95, w - 30, 40), nullptr, 14);
  registerDoneView->setNumberOfLines(0);
  registerDoneView->setText(findStringBy("tips_register_done_login_again"));
  // The done text stays hidden until offerLoginAgain shows it.
  registerDoneView->setHidden(true);
  form.add({passwordTxt, confirmationTxt, protocoalBtn, protocolTextBtn, registerBtn, registerDoneView});
}

void ITRegisterViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // The code button is put back whenever the page goes away.
  verifyView->showVerifyBtn();
}

// The page is presented modally, so going back dismisses it.
void ITRegisterViewController::goBackAction() { dismissViewController(true); }

void ITRegisterViewController::addToastToView(const std::string& key) {
  ITUIToastUtil::showRemindToastRes(key, view().get());
}

void ITRegisterViewController::verifySender() {
  // A registered number needs no registration code (a request begun before may still bring the button back).
  if (registered_) return;
  verifyView->requestCode(*this, userNameTxt->text(), kRegisterCode);
}

void ITRegisterViewController::protocolSender() {
  // The register button is enabled exactly when the agreement is ticked.
  protocoalBtn->setSelected(!protocoalBtn->isSelected());
  registerBtn->setEnabled(protocoalBtn->isSelected());
}

void ITRegisterViewController::protocolViewRecognizer() {
  // The agreement opens at the host's /agreement.jsp, inside its own navigation controller,
  // presented modally.
  auto web = ITBaseWebViewController::initWithUrlStr(ITUrlManager::hostURL() + "/agreement.jsp");
  presentViewController(std::make_shared<ITNavigationController>(web), true);
}

void ITRegisterViewController::registeringSender() {
  if (registered_) {
    // The number is registered already: only the login is tried again, once until its reply.
    if (!beginForm()) return;
    view()->endEditing(true);
    return logining();
  }
  const std::string phone = userNameTxt->text();
  const std::string code = verifyTxt->text();
  const std::string password = passwordTxt->text();
  const std::string referee = confirmationTxt->text();
  // The checks run in order, and the first failure shows its toast. The referrer's number is
  // required, must be a mobile number, and must differ from the account's number.
  if (ITStringUtil::stringIsEmpty(phone)) return addToastToView("tips_input_correct_account");
  if (!ITStringUtil::isMobile(phone)) return addToastToView("tips_input_correct_account_err");
  if (ITStringUtil::stringIsEmpty(code)) return addToastToView("tips_empty_verifycode");
  if (ITStringUtil::stringIsEmpty(password)) return addToastToView("tips_empty_password");
  if (!ITStringUtil::stringLength(password)) return addToastToView("tips_password_lenght");
  if (ITStringUtil::stringIsEmpty(referee)) return addToastToView("tips_input_referee_cellphone");
  if (!ITStringUtil::isMobile(referee)) return addToastToView("tips_input_correct_account_err");
  if (referee == phone) return addToastToView("tips_input_referee_account");
  // The referrer check, the registration and the login that follows are one form: it goes once.
  if (!beginForm()) return;
  view()->endEditing(true);
  showLoading();
  sendForm<ITRegisterViewController>(
      [referee] { return ITUserService::getAPIMobileIsExistsWithMobile(referee); },
      [phone, password, code, referee](const std::shared_ptr<ITRegisterViewController>& shown,
                                       const ITBaseResultResp& reply) {
        shown->dismissLoading();
        plat::log("ITRegisterViewController::checkReferrer", "code=" + reply.code);
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        // The referrer's number is unknown, so the form is released and the user can correct it.
        if (ITUserService::mobileIsUnknown(reply)) {
          shown->endForm();
          return shown->addToastToView("邀请人不存在");
        }
        // The form stays taken through registration.
        shown->getRegisterWithType(kAccountType, phone, password, code, referee);
      });
}

void ITRegisterViewController::getRegisterWithType(const std::string& type, const std::string& accoutNo,
                                                   const std::string& password, const std::string& veriCode,
                                                   const std::string& referee) {
  showLoading();
  // Registered, the user stays so until the page goes: the form is not given back.
  sendForm<ITRegisterViewController>(
      [type, accoutNo, password, veriCode, referee] {
        return ITUserService::registerWithAccountType(type, accoutNo, password, "", veriCode, referee);
      },
      [](const std::shared_ptr<ITRegisterViewController>& shown, const ITBaseResponse& reply) {
        shown->dismissLoading();
        plat::log("ITRegisterViewController::register", "code=" + reply.code);
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        // registered_ is set before the toast, so any later tap on the register button only logs
        // in.
        shown->registered_ = true;
        ITUIToastUtil::showCompleteToastRes(
            "tips_ok_register", shown->view().get(), plat::whileInWindow(shown, [](const auto& again) {
              again->verifyView->showVerifyBtn();
              auto alert = std::make_shared<plat::AlertView>(
                  "实名认证", ITStringUtil::findStringBy(std::string("tips_goto_realnametauthentication_warning")),
                  plat::WeakRef<plat::AlertViewDelegate>(std::weak_ptr<ITRegisterViewController>(again)),
                  std::string("稍后再说"), std::vector<std::string>{"现在就去"});
              alert->show();
            }));
      });
}

void ITRegisterViewController::didDismissWithButtonIndex(plat::AlertView&, int index) {
  // Index 0 is "稍后再说" and 1 is "现在就去"; both one-shot flags take whether "now" was chosen. Any
  // other index leaves the flags as they were, and the login follows in every case.
  if (index == 0 || index == 1) {
    const bool now = index == 1;
    loginOpenControllerType = now ? kCertifyNow : kCertifyLater;
    ITCommonUtil::setGotoHomeReadNameValue(now);
    ITCommonUtil::setLineReannameValue(now);
  }
  logining();
}

void ITRegisterViewController::logining() {
  const std::string phone = userNameTxt->text();
  const std::string password = passwordTxt->text();
  showLoading();
  // The login runs through executeAsynTask. On failure, the form switches to the login retry and
  // the server's message is shown.
  ITAsynTaskExcutor::executeAsynTask([phone, password] { return ITUserService::loginWithAccoutNo(phone, password); },
                                     whileShown<ITRegisterViewController>([](const auto& shown, ITLoginResp reply) {
                                       shown->dismissLoading();
                                       plat::log("ITRegisterViewController::login", "code=" + reply.code);
                                       if (!reply.isSuccessed()) {
                                         shown->offerLoginAgain();
                                         return shown->addToastToView(reply.msg);
                                       }
                                       shown->insertDB(reply.result);
                                     }));
}

void ITRegisterViewController::insertDB(const ITUser& reply) {
  ITUser user = reply;
  user.currentLogged = std::string(kCurrentLoggedMark);
  if (!ITStringUtil::stringIsEmpty(user.portrait) && user.portrait.rfind("http://", 0) != 0) user.portrait += ".jpg";
  // Failing to store the user is treated like a failed login.
  if (!ITBaseDBManager::shareInstance()->getUserDBManager()->adduser(user)) {
    offerLoginAgain();
    return addToastToView("tips_login_failure");
  }
  // The real-name page, when chosen, is opened by the home page through the one-shot flags.
  core::Shell::current()->showHome(true);
}

// The form is turned into a login retry: the fields and the code button are locked, the register
// button is enabled under the login title, the done text is shown, and the form is released.
void ITRegisterViewController::offerLoginAgain() {
  // The fields stay as registered, so that the login tried again is the registered account's.
  for (const auto& field : {userNameTxt, verifyTxt, passwordTxt, confirmationTxt}) field->setEnabled(false);
  verifyView->verifyBtn->setEnabled(false);
  protocoalBtn->setEnabled(false);
  registerBtn->setEnabled(true);
  registerBtn->setTitle(findStringBy("view_btn_register_login"), plat::kControlStateNormal);
  registerDoneView->setHidden(false);
  endForm();
}

bool ITRegisterViewController::shouldBeginEditing(plat::TextField& field) {
  // Every field scrolls into view as its editing begins.
  ITAccountFormView::moveScrollView(*scrollView, field);
  return true;
}

bool ITRegisterViewController::shouldReturn(plat::TextField& field) {
  // returnAlong is given the password and referrer fields in order, with registeringSender as the
  // step after the last one.
  ITAccountFormView::returnAlong(*scrollView, field, {passwordTxt.get(), confirmationTxt.get()},
                                 [this] { registeringSender(); });
  return true;
}

void ITRegisterViewController::didEndEditing(plat::TextField& field) {
  // Only the two lower fields scroll the form back when their editing ends.
  if (&field == passwordTxt.get() || &field == confirmationTxt.get()) ITAccountFormView::scrollBack(*scrollView);
}
