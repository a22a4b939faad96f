/*
 * Shows the user's QR card and a small menu for sharing, saving or scanning. initWithUser must
 * fill userInfo and codeString before the view loads, because viewDidLoad reads both to draw the
 * name, portrait and code. The right bar item toggles the menu through more; shouldReceiveTouch
 * closes it on a touch outside it, and each entry closes it as it acts. Sharing sends the drawn
 * code image, and saving renders the whole card.
 */
#include "profiles/ITMyCodeViewController.h"

#include <cmath>

#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITHttpImage.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/PhotoAlbum.h"
#include "platform/standins/qr/QRCode.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewImage.h"
#include "profiles/ITScanCodeViewController.h"

using plat::Rect;

namespace {

constexpr const char* kBrand = "Velomi";

// A one-button alert with no delegate, used for every message on this page.
void tell(const std::string& text) { std::make_shared<plat::AlertView>("提示", text, nullptr, "OK")->show(); }

}  // namespace

// The code encodes the user id alone; the rest of the user is kept for the card's name and
// portrait.
std::shared_ptr<ITMyCodeViewController> ITMyCodeViewController::initWithUser(const ITUser& user) {
  auto page = std::make_shared<ITMyCodeViewController>();
  page->setTitle("我的二维码");
  page->userInfo = user;
  page->codeString = user.userId;
  return page;
}

void ITMyCodeViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(244, 241, 238));
  const double W = root.bounds().width();
  auto me = self<ITMyCodeViewController>();
  // Both button states use the same icon, and a tap calls more.
  auto menuItem = UIBarButtonItemExtension::itemWithTarget(me, &ITMyCodeViewController::more, "icon_nav_right_normal",
                                                           "icon_nav_right_normal");
  menuItem->customView()->setIdentifier("menuBtn");
  navigationItem().setRightBarButtonItem(menuItem);

  // The card is inset 20 points on each side and 30 from the top, 380 points tall.
  baseView = plat::makeView<plat::View>("baseView", Rect(20, 30, W - 40, 380));
  baseView->setBackgroundColor(plat::Color::whiteColor());
  root.addSubview(baseView);
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(20, 20, 60, 60));
  baseView->addSubview(userImageView);
  userNameLbl = plat::makeView<plat::Label>("userNameLbl", Rect(95, 20, W - 155, 60));
  userNameLbl->setText(userInfo.userName);
  baseView->addSubview(userNameLbl);
  const double side = 250;
  // Centred in the card. For example, a root 375 wide gives a card 335 wide and x = (335 - 250) /
  // 2 = 42.5.
  codeImageView =
      plat::makeView<plat::ImageView>("codeImageView", Rect((baseView->frame().width() - side) / 2, 105, side, side));
  baseView->addSubview(codeImageView);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(userInfo.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);

  // One pixel per point, the view's size cut to whole points.
  const int pixels =
      static_cast<int>(std::floor(std::min(codeImageView->frame().width(), codeImageView->frame().height())));
  // When no code is produced the image view stays empty; shareCodeTouchUpInside checks for that
  // and asks for a code instead of sharing.
  if (auto code = plat::writeQRCode(codeString, pixels)) {
    codeImageView->setImage(code);
  } else {
    IT_LOG("codeError: the code cannot hold the text at " + std::to_string(pixels) + " pixels");
  }

  // A 140 by 135 panel at the top right holding three 45-point entries; it starts hidden.
  menuView = plat::makeView<plat::View>("menuView", Rect(W - 150, 0, 140, 135));
  menuView->setBackgroundColor(plat::Color::white(0.2));
  menuView->setHidden(true);
  root.addSubview(menuView);
  auto entry = [&](const char* id, const char* text, double y, void (ITMyCodeViewController::*action)()) {
    auto button = plat::makeView<plat::Button>(id, Rect(0, y, 140, 45));
    button->setTitle(text);
    button->setTitleColor(plat::Color::whiteColor());
    button->addTarget(me, action, plat::kControlEventTouchUpInside);
    menuView->addSubview(button);
    return button;
  };
  shareBtn = entry("shareBtn", "分享", 0, &ITMyCodeViewController::shareCodeTouchUpInside);
  saveBtn = entry("saveBtn", "保存到相册", 45, &ITMyCodeViewController::saveCodeTouchUpInside);
  scanBtn = entry("scanBtn", "扫一扫", 90, &ITMyCodeViewController::scanCodeTouchUpInside);
}

bool ITMyCodeViewController::shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) {
  // A touch beside the open menu closes it; the menu's own entries close it after their work.
  if (menuView && !menuView->isHidden() && !(touch.view && touch.view->isDescendantOf(menuView.get()))) more();
  // Closing the menu does not consume the touch; the base class still decides.
  return ITBaseViewController::shouldReceiveTouch(recognizer, touch);
}

// Shows the menu when it is hidden and hides it when it is shown.
void ITMyCodeViewController::more() { hiddenMenuView(!menuView->isHidden()); }

void ITMyCodeViewController::hiddenMenuView(bool hidden) {
  // The state is the menu's at once, so a second toggle during the fade reverses it.
  menuView->setHidden(hidden);
  // Showing starts at alpha 0 and fades in to 1.
  menuView->setAlpha(hidden ? 1 : 0);
  plat::View::animate(kMenuDuration, [menu = menuView, hidden] { menu->setAlpha(hidden ? 0 : 1); });
}

void ITMyCodeViewController::shareCodeTouchUpInside() {
  auto code = codeImageView->image();
  // With no code image the menu closes and the user is told to generate a code.
  if (!code) {
    hiddenMenuView(true);
    return tell("请生成二维码！");
  }
  plat::ShareContent content;
  content.content = std::string(kBrand) + " " + plat::localized(ITUrlManager::shareHostURL());
  content.imageData = code->pngData();
  content.imageName = "二维码";
  content.imageMimeType = "image/png";
  content.title = kBrand;
  content.url = ITUrlManager::shareHostURL();
  content.mediaType = plat::kShareMediaTypeText;
  plat::ShareOptions options;
  options.statusBarTips = true;
  options.autoAuth = true;
  options.authCallbacks = true;
  options.editorTitle = "内容分享";
  // The action sheet is anchored to the share button, named by its identifier.
  options.anchor = shareBtn->identifier();
  plat::ShareService::shared().showShareActionSheet(
      {plat::kShareTargetWeChatTimeline, plat::kShareTargetQZone, plat::kShareTargetSinaWeibo}, content, options,
      whileShown<ITMyCodeViewController>(
          [](const std::shared_ptr<ITMyCodeViewController>& self, int platform, plat::ShareState state, int errorCode) {
            // The menu is closed when the share result arrives, not when the sheet opens.
            self->hiddenMenuView(true);
            if (state == plat::ShareState::Success) {
              IT_LOG(plat::localized("TEXT_SHARE_SUC"));
              return tell("分享成功");
            }
            if (state != plat::ShareState::Fail) return;
            IT_LOG(plat::localized("TEXT_SHARE_FAI") + " " + std::to_string(errorCode));
            // A Weibo failure always gets the generic failure alert. The QQ Zone and WeChat
            // failures get an alert only when the app is missing; otherwise they are just logged.
            if (platform == plat::kShareTargetSinaWeibo) return tell("分享失败");
            if (platform == plat::kShareTargetQZone && !plat::ShareService::shared().isQQInstalled()) {
              return tell("没有安装QQ");
            }
            if (platform == plat::kShareTargetWeChatTimeline && !plat::WeChatApi::shared().isWXAppInstalled()) {
              tell("没有安装微信");
            }
          }));
}

void ITMyCodeViewController::saveCodeTouchUpInside() {
  hiddenMenuView(true);
  // Renders the whole card, portrait and name included, at scale 1.
  auto picture = plat::renderViewImage(*baseView, 1.0);
  plat::PhotoAlbum::shared().save(
      picture, whileShown<ITMyCodeViewController>([](const std::shared_ptr<ITMyCodeViewController>& self,
                                                     const std::optional<std::string>& error) {
        // Any save error is reported as a photo-permission message, whatever its text.
        if (error) {
          std::make_shared<plat::AlertView>("提示", plat::localized("tips_authorization_photo"), nullptr, "确定")
              ->show();
          return;
        }
        ITUIToastUtil::showRemindToastRes("tips_save_photo_success", self->view().get());
      }));
}

void ITMyCodeViewController::scanCodeTouchUpInside() {
  hiddenMenuView(true);
  // Without a navigation controller nothing happens, and the menu is already closed.
  if (auto* nav = navigationController()) nav->pushViewController(ITScanCodeViewController::init(), true);
}
