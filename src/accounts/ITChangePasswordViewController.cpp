/*
 * Builds the change-password form in a scroll view: the user's phone number, three secure fields
 * of at most 20 characters and a confirm button, with the page as the fields' delegate through a
 * weak reference. Confirming checks the fields in a fixed order and shows the close toast for the
 * first failure. It then sends the account, old and new password through sendForm on the executor.
 * A successful change shows a toast whose end runs the logout, which ends on the login page.
 * Return walks the fields, and the last one confirms.
 */
#include "accounts/ITChangePasswordViewController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITUserService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/Shell.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/standins/push/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {
using plat::Rect;
// Passed as the length limit of all three password fields.
constexpr int kPasswordLimit = 20;
}  // namespace

// A null user becomes an empty ITUser, so userInfo is never null; the phone label and the account
// sent are then empty.
ITChangePasswordViewController::ITChangePasswordViewController(std::shared_ptr<ITUser> user)
    : userInfo(user ? std::move(user) : std::make_shared<ITUser>()) {
  setTitle("修改密码");
}

std::shared_ptr<ITChangePasswordViewController> ITChangePasswordViewController::initWithUser(
    std::shared_ptr<ITUser> user) {
  return std::shared_ptr<ITChangePasswordViewController>(new ITChangePasswordViewController(std::move(user)));
}

void ITChangePasswordViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITChangePasswordViewController>();
  const double w = view()->bounds().width();
  // Every control goes into this scroll view so that moveScrollView can lift the focused field.
  scrollView = plat::makeView<plat::ScrollView>("scrollView", view()->bounds());
  view()->addSubview(scrollView);
  celePhoneLbl = plat::makeView<plat::Label>("celePhoneLbl", Rect(15, 15, w - 30, 30));
  celePhoneLbl->setText(userInfo->cellphone);
  auto delegate = plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITChangePasswordViewController>(page));
  oldPasswordTxt = ITAccountFormView::makeField("oldPasswordTxt", "原密码", Rect(15, 55, w - 30, 40), kPasswordLimit,
                                                true, delegate);
  newsPasswordTxt = ITAccountFormView::makeField("newsPasswordTxt", "新密码", Rect(15, 105, w - 30, 40), kPasswordLimit,
                                                 true, delegate);
  confirmPasswordTxt = ITAccountFormView::makeField("confirmPasswordTxt", "确认新密码", Rect(15, 155, w - 30, 40),
                                                    kPasswordLimit, true, delegate);
  // Fields sit at y 55, 105 and 155, 40 high, and the button at 210.
  confirmBtn = core::makeButton("confirmBtn", "确定", Rect(15, 210, w - 30, 44));
  confirmBtn->addTarget(page, &ITChangePasswordViewController::confirmBtnTouchUpInside,
                        plat::kControlEventTouchUpInside);
  for (const std::shared_ptr<plat::View>& v : std::initializer_list<std::shared_ptr<plat::View>>{
           celePhoneLbl, oldPasswordTxt, newsPasswordTxt, confirmPasswordTxt, confirmBtn}) {
    scrollView->addSubview(v);
  }
}

void ITChangePasswordViewController::addToastToView(const std::string& key) {
  ITUIToastUtil::showCloseToastRes(key, view().get());
}

// Checks in order: old password empty, new empty, new failing ITStringUtil::stringLength, new
// equal to old, confirmation empty, confirmation differing. Only the first failure toasts: old and
// new both "abc123" gives only tips_password_old_new_equally. When beginForm refuses, nothing is
// sent and no toast shows.
void ITChangePasswordViewController::confirmBtnTouchUpInside() {
  const std::string oldPassword = oldPasswordTxt->text();
  const std::string newPassword = newsPasswordTxt->text();
  const std::string repeat = confirmPasswordTxt->text();
  if (ITStringUtil::stringIsEmpty(oldPassword)) return addToastToView("tips_empty_oldpassword");
  if (ITStringUtil::stringIsEmpty(newPassword)) return addToastToView("tips_empty_password");
  if (!ITStringUtil::stringLength(newPassword)) return addToastToView("tips_password_lenght");
  if (newPassword == oldPassword) return addToastToView("tips_password_old_new_equally");
  if (ITStringUtil::stringIsEmpty(repeat)) return addToastToView("tips_empty_password_cofirm");
  if (repeat != newPassword) return addToastToView("tips_empty_password_cofirm_noequally");
  if (!beginForm()) return;
  view()->endEditing(true);
  showLoading();
  // The account is the cellphone at the time of the tap, copied into the task with both passwords.
  const std::string account = userInfo->cellphone;
  sendForm<ITChangePasswordViewController>(
      [account, oldPassword, newPassword] {
        return ITUserService::changePwdWithAccoutNo(account, oldPassword, newPassword);
      },
      [](const std::shared_ptr<ITChangePasswordViewController>& shown, const ITBaseResponse& reply) {
        shown->dismissLoading();
        plat::log("ITChangePasswordViewController::change", "code=" + reply.code);
        if (!reply.isSuccessed())
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        // The password has changed on the server: the logout that follows sticks whatever the screen shows when
        // the toast ends, even if the user went back meanwhile.
        ITUIToastUtil::showCompleteToastRes("tips_ok_change_pwd", shown->view().get(),
                                            [shown] { shown->loginOutViewRecognizer(); });
      });
}

// Clears the push alias, cancels the stored login, removes the saved defaults for the user's
// third-party type and shows the login page. The type is read before cancellationLogged; with no
// user, value_or gives an empty ITUser and so an empty type.
void ITChangePasswordViewController::loginOutViewRecognizer() {
  plat::log("ITChangePasswordViewController::loginOutViewRecognizer", "退出登录");
  plat::PushClient::shared().setAlias("", &ITChangePasswordViewController::tagsAliasCallback);
  const std::string partyType = ITCommonUtil::getUser().value_or(ITUser{}).thirdPartyType;
  ITBaseDBManager::shareInstance()->getUserDBManager()->cancellationLogged();
  ITCommonUtil::removeNSUserDefaultsWithPartyType(partyType);
  core::Shell::current()->showLogin(true);
}

// Only logs: tags {"a","b"} are written as "a, b".
void ITChangePasswordViewController::tagsAliasCallback(int resultCode, const std::set<std::string>& tags,
                                                       const std::string& alias) {
  std::string text;
  for (const auto& tag : tags) text += (text.empty() ? "" : ", ") + tag;
  plat::log("ITChangePasswordViewController::tagsAliasCallback",
            "rescode: " + std::to_string(resultCode) + ", tags: {" + text + "}, alias: " + alias);
}

// Lifts the focused field with an offset of 10.
bool ITChangePasswordViewController::shouldBeginEditing(plat::TextField& field) {
  ITAccountFormView::moveScrollView(*scrollView, field, 10);
  return true;
}

// Return moves along the three fields in this order and from the last one confirms.
bool ITChangePasswordViewController::shouldReturn(plat::TextField& field) {
  ITAccountFormView::returnAlong(
      *scrollView, field, {oldPasswordTxt.get(), newsPasswordTxt.get(), confirmPasswordTxt.get()},
      [this] { confirmBtnTouchUpInside(); }, 10);
  return true;
}

// Only the confirmation field scrolls back when its editing ends; the other two keep the offset
// moveScrollView gave them.
void ITChangePasswordViewController::didEndEditing(plat::TextField& field) {
  if (&field == confirmPasswordTxt.get()) ITAccountFormView::scrollBack(*scrollView);
}
