/*
 * Builds the login page in a scroll view: header picture, phone and password fields, login,
 * register and forgot buttons, and QQ, WeChat and Weibo buttons. A phone login runs on the
 * executor, stores the user marked as current and, after the success toast, shows home. An outside
 * login fetches the profile from SocialLogin, sends it to the server and, after the toast, makes a
 * statement page the root, without storing the user here. Register and forgot open modally in a
 * navigation controller. A failed store drops and rebuilds the user table at most once per page,
 * tracked in isDropTable.
 */
#include "accounts/ITLoginViewController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITForgotPasswordController.h"
#include "accounts/ITRegisterViewController.h"
#include "accounts/ITUserService.h"
#include "accounts/ITstatementViewController.h"
#include "core/ITNavigationController.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/Shell.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/standins/share/SocialLogin.h"
#include "platform/standins/share/SocialShare.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {

using plat::Rect;

// Limit of the phone field, an 11-digit mobile number.
constexpr int kNumberLimit = 11;
constexpr int kLoginPasswordLimit = 20;

}  // namespace

// Maps the party type to the platform whose authorization is cancelled: "QQ" to QZone, "WEIXIN" to
// a WeChat session, any other non-empty type such as "WEIBO" to Sina Weibo. An empty type does
// nothing.
void ITLoginViewController::authSwitchCancel(const std::string& partyType) {
  if (ITStringUtil::stringIsEmpty(partyType)) return;
  int platform = plat::kSharePlatformSinaWeibo;
  if (partyType == "QQ") {
    platform = plat::kSharePlatformQZone;
  } else if (partyType == "WEIXIN") {
    platform = plat::kSharePlatformWeChatSession;
  }
  plat::SocialShare::shared().cancelAuthWithType(platform);
}

// The copy is marked as the current login before it is added; the result is adduser's.
bool ITLoginViewController::storeLoggedInUser(ITUser user) {
  user.currentLogged = std::string(kCurrentLoggedMark);
  return ITBaseDBManager::shareInstance()->getUserDBManager()->adduser(user);
}

// Home shows only when the store succeeded.
bool ITLoginViewController::logInWithUser(ITUser user, bool animated) {
  if (!storeLoggedInUser(std::move(user))) return false;
  core::Shell::current()->showHome(animated);
  return true;
}

// Tries adduser. On failure, if dropped is still false, it sets it, rebuilds the table and tries
// once more. dropped belongs to the caller, so a later failure on the same page skips the rebuild.
// A final failure toasts, cancels any outside authorization and removes rows of that user id.
// First failure then success: true, with dropped left true.
bool ITLoginViewController::storeOrRetry(const ITUser& user, const std::string& partyType, bool& dropped,
                                         plat::View* view) {
  auto users = ITBaseDBManager::shareInstance()->getUserDBManager();
  if (users->adduser(user)) return true;
  if (!dropped) {
    dropped = true;
    users->dropTable();
    users->createTable();
    if (users->adduser(user)) return true;
  }
  ITUIToastUtil::showCloseToastRes("tips_login_failure", view);
  if (!ITStringUtil::stringIsEmpty(partyType)) authSwitchCancel(partyType);
  users->removeUserById(user.userId);
  return false;
}

void ITLoginViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITLoginViewController>();
  const double w = view()->bounds().width();
  scrollView = plat::makeView<plat::ScrollView>("scrollView", view()->bounds());
  view()->addSubview(scrollView);

  // Zero height until the picture's size is known.
  heardImageView = plat::makeView<plat::ImageView>("heardImageView", Rect(0, 0, w, 0));
  heardImageView->setImage(plat::Image::named("icon_login_head"));
  // The header fills the width at its picture's own proportions.
  if (auto image = heardImageView->image(); image && image->size().width > 0) {
    // A 375 by 200 picture on a 320 width gives a height of 200 / 375 * 320, about 170.7.
    heardImageView->setFrame(Rect(0, 0, w, image->size().height / image->size().width * w));
  }
  scrollView->addSubview(heardImageView);
  // Everything below is placed relative to the header's bottom plus 20.
  const double top = heardImageView->frame().maxY() + 20;

  auto delegate = plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITLoginViewController>(page));
  userNameTxt =
      ITAccountFormView::makeField("userNameTxt", "手机号", Rect(15, top, w - 30, 40), kNumberLimit, false, delegate);
  passwordTxt = ITAccountFormView::makeField("passwordTxt", "密码", Rect(15, top + 50, w - 30, 40), kLoginPasswordLimit,
                                             true, delegate);
  loginBtn = core::makeButton("loginBtn", "登录", Rect(15, top + 105, w - 30, 44));
  registerBtn = core::makeButton("registerBtn", "注册", Rect(15, top + 160, 100, 30));
  forgotBtn = core::makeButton("forgotBtn", "忘记密码", Rect(w - 115, top + 160, 100, 30));
  // Three buttons share the width minus a 15 margin each side and two 15 gaps: w=320 gives 86.67
  // each, at x 15, 116.67 and 218.33.
  const double third = (w - 60) / 3;
  thirdQQ = core::makeButton("thirdQQ", "QQ", Rect(15, top + 210, third, 40));
  thirdWeiXin = core::makeButton("thirdWeiXin", "微信", Rect(30 + third, top + 210, third, 40));
  thirdWeiBo = core::makeButton("thirdWeiBo", "微博", Rect(45 + 2 * third, top + 210, third, 40));
  loginBtn->addTarget(page, &ITLoginViewController::logining, plat::kControlEventTouchUpInside);
  registerBtn->addTarget(page, &ITLoginViewController::registering, plat::kControlEventTouchUpInside);
  forgotBtn->addTarget(page, &ITLoginViewController::forgotPassword, plat::kControlEventTouchUpInside);
  thirdQQ->addTarget(page, &ITLoginViewController::loginingByQQ, plat::kControlEventTouchUpInside);
  thirdWeiXin->addTarget(page, &ITLoginViewController::loginingByWeiXin, plat::kControlEventTouchUpInside);
  thirdWeiBo->addTarget(page, &ITLoginViewController::longiningByWeiBo, plat::kControlEventTouchUpInside);
  for (const std::shared_ptr<plat::View>& v : std::initializer_list<std::shared_ptr<plat::View>>{
           userNameTxt, passwordTxt, loginBtn, registerBtn, forgotBtn, thirdQQ, thirdWeiXin, thirdWeiBo}) {
    scrollView->addSubview(v);
  }
  // Scrolls to the outside-login row's bottom (top+250) plus 10.
  scrollView->setContentSize(plat::Size{w, top + 260});
  setExclusiveTouchForButtons(*view());
}

void ITLoginViewController::addToastToView(const std::string& key) {
  ITUIToastUtil::showCloseToastRes(key, view().get());
}

// Editing ends before the checks. Checks in order: number empty, password empty, number not a
// mobile number.
void ITLoginViewController::logining() {
  const std::string number = userNameTxt->text();
  const std::string password = passwordTxt->text();
  view()->endEditing(true);
  if (ITStringUtil::stringIsEmpty(number)) return addToastToView("tips_input_correct_account");
  if (ITStringUtil::stringIsEmpty(password)) return addToastToView("tips_empty_password");
  if (!ITStringUtil::isMobile(number)) return addToastToView("tips_input_correct_account_err");
  showLoading();
  ITAsynTaskExcutor::executeAsynTask([number, password] { return ITUserService::loginWithAccoutNo(number, password); },
                                     whileShown<ITLoginViewController>([](const auto& shown, ITLoginResp reply) {
                                       shown->dismissLoading();
                                       plat::log("ITLoginViewController::logining", "code=" + reply.code);
                                       if (!reply.isSuccessed()) return shown->addToastToView(reply.msg);
                                       // A phone login carries no outside account, whatever was tried before.
                                       shown->insertUserToDBAndLogin(reply.result, "");
                                     }));
}

// The user is marked, then stored with the page's isDropTable flag; a failed store has already
// toasted in storeOrRetry.
void ITLoginViewController::insertUserToDBAndLogin(const ITUser& user, const std::string& thirdPartyType) {
  ITUser marked = user;
  marked.currentLogged = std::string(kCurrentLoggedMark);
  // Stored first, so that the success toast shows once, and only for a login that holds.
  if (!storeOrRetry(marked, thirdPartyType, isDropTable, view().get())) return;
  ITUIToastUtil::showCompleteToastRes("tips_login_ok", view().get(), [] { core::Shell::current()->showHome(true); });
}

void ITLoginViewController::registering() {
  presentForm(std::make_shared<ITRegisterViewController>(), "view_btn_register");
}

void ITLoginViewController::forgotPassword() {
  presentForm(std::make_shared<ITForgotPasswordController>(), "view_nav_title_forget_password");
}

// The title comes from the key's string; the page is wrapped in a navigation controller and
// presented modally.
void ITLoginViewController::presentForm(std::shared_ptr<plat::ViewController> page, const std::string& titleKey) {
  page->setTitle(ITStringUtil::findStringBy(titleKey));
  presentViewController(std::make_shared<ITNavigationController>(std::move(page)), true);
}

void ITLoginViewController::loginingByQQ() { loginWithPlatform(plat::kSharePlatformQZone, "QQ"); }

void ITLoginViewController::longiningByWeiBo() { loginWithPlatform(plat::kSharePlatformSinaWeibo, "WEIBO"); }

void ITLoginViewController::loginingByWeiXin() {
  if (!plat::UiApplication::shared().canOpenURL("weixin://")) {
    auto alert =
        std::make_shared<plat::AlertView>("提示", "您未安装微信客户端，是否下载安装？",
                                          plat::WeakRef<plat::AlertViewDelegate>(weakSelf<ITLoginViewController>()),
                                          std::string("取消"), std::vector<std::string>{"确定"});
    alert->show();
    return;
  }
  loginWithPlatform(plat::kSharePlatformWeChatSession, "WEIXIN");
}

// Index 0 is "取消" and 1 the only other button, "确定", which opens the store link.
void ITLoginViewController::didDismissWithButtonIndex(plat::AlertView&, int index) {
  if (index == 1) plat::UiApplication::shared().openURL(kWeChatStoreUrl);
}

// partyUsers is cleared at each try, so a failed profile fetch leaves none. Gender 0 maps to
// "MALE", 1 to "FEMALE", anything else to "SECRET". The nickname fills both userName and nickName.
void ITLoginViewController::loginWithPlatform(int platform, const std::string& type) {
  showLoading();
  partyUsers.reset();
  plat::SocialLogin::shared().getUserInfo(
      platform,
      whileShown<ITLoginViewController>([type](const auto& shown, bool success, const plat::SocialProfile& profile,
                                               int errorCode, const std::string& description) {
        if (!success) {
          shown->dismissLoading();
          plat::log("ITLoginViewController::loginWithPlatform", std::to_string(errorCode) + " " + description);
          return shown->addToastToView("tips_login_outoff_data_err");
        }
        ITUser party;
        party.userId = profile.uid;
        party.portrait = profile.icon;
        party.userName = profile.nickname;
        party.nickName = profile.nickname;
        party.sex = profile.gender == 0 ? "MALE" : profile.gender == 1 ? "FEMALE" : "SECRET";
        party.thirdPartyType = type;
        shown->partyUsers = party;
        // An outside id that is an e-mail address is not taken: the shown is left usable and the next try asks again.
        if (ITStringUtil::isEmail(party.userId)) {
          shown->dismissLoading();
          shown->addToastToView("tips_login_outoff_data_err");
          authSwitchCancel(type);
          return;
        }
        // A failed server login cancels the outside authorization, so the next try asks for it
        // again.
        ITAsynTaskExcutor::executeAsynTask(
            [party] { return ITUserService::thirdPartyLoginWithUser(party); },
            plat::whileInWindow(shown, [party](const auto& again, ITLoginResp reply) {
              again->dismissLoading();
              plat::log("ITLoginViewController::thirdPartyLogin", "code=" + reply.code);
              if (!reply.isSuccessed()) {
                again->addToastToView("tips_login_outoff_data_err");
                authSwitchCancel(party.thirdPartyType);
                return;
              }
              // The statement page gets the server's user and the outside profile; nothing is
              // stored in the user table on this path.
              ITUIToastUtil::showCompleteToastRes("tips_login_ok", again->view().get(), [user = reply.result, party] {
                auto statement = std::make_shared<ITstatementViewController>(user, party);
                core::Shell::current()->showRoot(std::make_shared<ITNavigationController>(statement), true);
              });
            }));
      }));
}

bool ITLoginViewController::shouldBeginEditing(plat::TextField& field) {
  ITAccountFormView::moveScrollView(*scrollView, field);
  return true;
}

// Any field's end of editing scrolls the form back.
void ITLoginViewController::didEndEditing(plat::TextField&) { ITAccountFormView::scrollBack(*scrollView); }

// Return on either field starts a phone login with what is typed.
bool ITLoginViewController::shouldReturn(plat::TextField&) {
  logining();
  return true;
}
