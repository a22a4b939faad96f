/*
 * Edits the user's self-introduction in a text view capped at kMaxLength and filled from the user
 * record. Save strips blanks, checks the length and sends the text through sendForm. On success
 * the shared user record takes the new text, and endSave decides whether the page pops.
 */
#include "profiles/ITEdItintrodViewController.h"

#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITProfileSaveUtil.h"

using plat::Rect;

std::shared_ptr<ITEdItintrodViewController> ITEdItintrodViewController::initWithUser(std::shared_ptr<ITUser> user) {
  auto page = std::make_shared<ITEdItintrodViewController>();
  page->setTitle("自我介绍");
  page->userInfo = std::move(user);
  return page;
}

void ITEdItintrodViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // Without a given user an empty record is used, so the text view and the save still have fields
  // to read.
  if (!userInfo) userInfo = std::make_shared<ITUser>();
  auto me = self<ITEdItintrodViewController>();
  auto backItem = UIBarButtonItemExtension::itemWithTarget(me, &ITEdItintrodViewController::back, "icon_goback_normal",
                                                           "icon_goback_highlight");
  backItem->customView()->setIdentifier("backBtn");
  navigationItem().setLeftBarButtonItem(backItem);
  navigationItem().setRightBarButtonItem(
      UIBarButtonItemExtension::itemRightWithTarget(me, "保存", &ITEdItintrodViewController::confirmationBtnSender));
  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(241, 241, 241));
  const double W = root.bounds().width();
  introdTxtView = plat::makeView<ITTextView>("introdTxtView", Rect(10, 10, W - 20, 180));
  introdTxtView->maxLength(kMaxLength);
  introdTxtView->setText(userInfo->introduce);
  root.addSubview(introdTxtView);
}

void ITEdItintrodViewController::confirmationBtnSender() {
  // Stays false unless the server confirms the new text; only the success path sets it back to
  // true.
  userInfo->editIntroduce = false;
  // Blanks at the ends and every space or line break inside do not count and are not sent.
  const std::string text = ITStringUtil::stringToIsEmpty(ITStringUtil::stringToIsEmpty3(introdTxtView->text()));
  // Counted in UTF-16 units: "你好" counts 2, and one emoji outside the basic plane also counts 2.
  const size_t length = plat::utf16Length(text);
  if (length < kMinLength || length > kMaxLength) {
    ITUIToastUtil::showRemindToastRes("tips_base_introd_wrong", view().get());
    return;
  }
  // When beginForm refuses, nothing is sent and no loading is shown.
  if (!beginForm()) return;
  hiddenKeyboard();
  showLoading();
  sendForm<ITEdItintrodViewController>(
      [userId = userInfo->userId, text] { return ITUserService::updateUserIntroduceWithUserId(userId, text); },
      // The server holds the new text whatever the screen shows now: so does the shared record.
      [user = userInfo, text](const ITBaseResponse& reply) {
        if (!reply.isSuccessed()) return;
        user->introduce = text;
        user->editIntroduce = true;
      },
      [](const std::shared_ptr<ITEdItintrodViewController>& page, const ITBaseResponse& reply) {
        // The pop runs on the page endSave hands back, and only when endSave calls it.
        profiles::endSave(page, reply, [](const std::shared_ptr<ITEdItintrodViewController>& shown) {
          if (auto* nav = shown->navigationController()) nav->popViewController(true);
        });
      });
}

void ITEdItintrodViewController::back() {
  // Without a navigation controller the back button does nothing.
  if (auto* nav = navigationController()) nav->popViewController(true);
}
