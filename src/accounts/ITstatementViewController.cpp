/*
 * Shows the statement with a confirm button. Confirming works on a copy of the shared `user`,
 * marks it logged in and, for an outside-account login, takes the outside type and nickname. If
 * that user has no mobile number, the phone-binding page is pushed and reports back through
 * bindCellPhone; otherwise the copy goes on to finish. finish completes the portrait name and
 * stores the user through ITLoginViewController::storeOrRetry, showing home when that succeeds.
 * `user` is shared with the binding page, so what it edits lands in the very object bindCellPhone
 * reads.
 */
#include "accounts/ITstatementViewController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUpdateTelephoneViewController.h"
#include "core/ITStringUtil.h"
#include "core/ITViewKit.h"
#include "core/Shell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "store/ITUserDBManager.h"

namespace {

constexpr const char* kStatement =
    "欢迎使用本服务。使用第三方账号登录即表示您同意我们读取该账号的公开资料（昵称、头像、性别），"
    "并遵守本服务的用户协议。请勿发布违法或侵害他人权益的内容。";

// rfind starting at position 0 can only match at index 0, so this is a prefix test; an empty head
// always matches.
bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
// The size check comes first so the subtraction below cannot wrap for a tail longer than the text.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

ITstatementViewController::ITstatementViewController(ITUser replyUser, ITUser outsideUser)
    : user(std::make_shared<ITUser>(std::move(replyUser))), partyUsers(std::move(outsideUser)) {
  setTitle("声明");
}

void ITstatementViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // Reset on every load and passed unchanged to storeOrRetry.
  isDropTable = false;
  const double w = view()->bounds().width();
  content = plat::makeView<plat::Label>("content", plat::Rect(15, 15, w - 30, 200));
  content->setNumberOfLines(0);
  content->setText(kStatement);
  view()->addSubview(content);
  confirmBtn = core::makeButton("confirmBtn", "同意并继续", plat::Rect(15, 230, w - 30, 44));
  confirmBtn->addTarget(self<ITstatementViewController>(), &ITstatementViewController::ClickBtn,
                        plat::kControlEventTouchUpInside);
  view()->addSubview(confirmBtn);
}

// insertDB gets a copy, so its edits reach the shared user only where it assigns them back before
// binding.
void ITstatementViewController::ClickBtn() { insertDB(*user); }

void ITstatementViewController::insertDB(ITUser given) {
  given.currentLogged = std::string(kCurrentLoggedMark);
  const std::string type = partyUsers.thirdPartyType;
  // Only an outside login, one with a non-empty type, replaces userName with the outside nickname
  // and may need a phone binding.
  if (!ITStringUtil::stringIsEmpty(type)) {
    given.thirdPartyType = type;
    given.userName = partyUsers.nickName;
    // A user without a number is not stored here; storing waits until bindCellPhone is called.
    if (ITStringUtil::stringIsEmpty(given.cellphone)) {
      // The binding page edits this very user and reports back through bindCellPhone.
      *user = given;
      auto bind = ITUpdateTelephoneViewController::initWithUser(user);
      bind->setTitle("绑定手机号码");
      bind->delegate = self<ITstatementViewController>();
      if (auto* nav = navigationController()) nav->pushViewController(bind, true);
      return;
    }
  }
  finish(std::move(given));
}

void ITstatementViewController::finish(ITUser given) {
  if (!ITStringUtil::stringIsEmpty(given.portrait) && !startsWith(given.portrait, "http://") &&
      !endsWith(given.portrait, ".jpg")) {
    given.portrait += ".jpg";
  }
  insertUserToDBAndLogin(given, partyUsers.thirdPartyType);
}

void ITstatementViewController::insertUserToDBAndLogin(const ITUser& given, const std::string& thirdPartyType) {
  // Home is shown only when storeOrRetry returns true; otherwise this page stays on screen.
  if (ITLoginViewController::storeOrRetry(given, thirdPartyType, isDropTable, view().get())) {
    core::Shell::current()->showHome(true);
  }
}

// `user` already carries the mark, type and name that insertDB assigned before pushing the binding
// page, so only the number is added before storing.
void ITstatementViewController::bindCellPhone(const std::string& cellphone) {
  user->cellphone = cellphone;
  finish(*user);
}
