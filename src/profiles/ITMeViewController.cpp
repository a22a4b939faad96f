/*
 * Builds the me page as a scroll view of tap rows and lays them out by hand. buildRows makes the
 * rows, and relayout stacks them from per-row height and gap fields. layoutViewHeightConstraint
 * holds the scroll content height as a running total that each collapse or expansion adjusts. Each
 * appearance reloads the stored user, fills the header, then asks the server in two background
 * tasks whether to show the web-office row and the invitation row; each reply expands or collapses
 * its row. The invitation row opens a share sheet over a grey cover, and a chosen target first
 * asks the server which referrer goes into the shared link.
 */
#include "profiles/ITMeViewController.h"

#include <chrono>

#include "accounts/ITAboutViewsController.h"
#include "accounts/ITAdviceFeedbackViewController.h"
#include "accounts/ITCertificationService.h"
#include "accounts/ITCertificationViewController.h"
#include "accounts/ITPermissionSettingViewController.h"
#include "accounts/ITSetViewController.h"
#include "appointments/ITMyAppointmentViewController.h"
#include "core/ITBaseImageView.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "invitations/ITMyVarudazViewController.h"
#include "invitations/ITVarudazConditionViewController.h"  // its entry here is hidden
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Image.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiApplication.h"
#include "profiles/ITInvitePowderViewController.h"  // its entry here is hidden
#include "profiles/ITMyCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITMySalonViewController.h"
#include "wallet/ITMyWalletViewController.h"

namespace {

using plat::Rect;
// Height of the header row with portrait and name; the other rows use kRowHeight.
constexpr double kHeaderHeight = 90;
// Gap above each group of rows, and also the padding added below the last row when the content
// height is first computed.
constexpr double kGroupGap = 15;
// Gap above the invitation row, set only while that row is open.
constexpr double kRegisterGap = 8;
// Used both for sliding the share sheet up and for sliding it back down.
constexpr auto kSlide = std::chrono::milliseconds(500);

// The social-sharing service's numbers of the four targets of the sheet.
constexpr int kQQFriend = 24;
// Only these four numbers get an install check in shareResult; a failure on any other target is
// only logged.
constexpr int kQQZone = 6;
constexpr int kWeChatFriend = 22;
constexpr int kWeChatMoments = 23;

// Used as both the title and the body of the shared invitation.
constexpr const char* kShareText = "要人脉、要听众、要有趣，我还要红包，参加主讲人统统都有";

}  // namespace

ITMeViewController::ITMeViewController() { setTitle("我"); }

std::string ITMeViewController::escapistOneURL(const std::string& cellphone) {
  return ITUrlManager::webHostURL() + "/loginValidate.do?username=" + plat::percentEncode(cellphone);
}

std::string ITMeViewController::registerShareURL(const std::string& referrer) {
  return ITUrlManager::hostURL() + "/registeredNavigation.do?referrer=" + plat::percentEncode(referrer);
}

void ITMeViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  buildRows();
  auto& root = *view();
  // The cover spans the root view and sits hidden; registerShareViewRecognizer raises it under the
  // sheet to dim the page, and cancelTapClick hides it again. Flexible height keeps it covering
  // the root when the root's height changes.
  cover = core::makeBox("cover", root.bounds(), &root);
  cover->setAccessibilityValue("关闭");
  cover->setBackgroundColor(plat::Color::gray());
  cover->setAlpha(0.3);
  cover->setHidden(true);
  cover->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);

  // Neither the fans row nor the standing-requirements row is offered on this page.
  layoutViewHeightConstraint -= layoutInvitePowderConstraint;
  layoutInvitePowderConstraint = 0;
  layoutinvitePowderTopConstraint = 0;
  InvitePpowderView->setHidden(true);
  layoutViewHeightConstraint -= layoutofferConditionsConstraint;
  layoutofferConditionsConstraint = 0;
  layoutcerifiTopofferConditionsConstraint = 0;
  offerConditionsView->setHidden(true);
  offerConditionsTopLineView->setHidden(true);
  // Runs after the fields change, so the hidden rows get zero-height frames and the rows below
  // move up.
  relayout();
}

void ITMeViewController::buildRows() {
  auto& root = *view();
  const double w = root.bounds().width();
  // The scroll view takes the root's full bounds; relayout later sets its content height from
  // layoutViewHeightConstraint, not from the frames.
  scrollView_ = plat::makeView<plat::ScrollView>("meScrollView", root.bounds());
  // The page is laid out under the navigation bar and sized to the space below it later: the rows scroll in that.
  scrollView_->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(scrollView_);
  // Shared reference to this page, kept as the target of every row's tap recognizer.
  auto page = self<ITMeViewController>();
  // Each row is a white, full-width view with a label inset 15 points and one tap recognizer
  // calling the given member. Clipping matters: a row collapsed to zero height would otherwise
  // still draw its label over its neighbours.
  auto row = [&](const char* identifier, const char* text, void (ITMeViewController::*action)()) {
    auto v = plat::makeView<UIViewLinkmanTouch>(identifier, Rect(0, 0, w, kRowHeight));
    v->setBackgroundColor(plat::Color::whiteColor());
    v->setClipsToBounds(true);
    core::makeLabel(std::string(identifier) + "Label", Rect(15, 0, w - 30, kRowHeight), v.get())->setText(text);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget(page, action);
    v->addGestureRecognizer(tap);
    scrollView_->addSubview(v);
    return v;
  };
  // The header is made like a row, with an empty label, then grown to kHeaderHeight and given the
  // portrait and the name label.
  userInfoView_ = row("userInfoView", "", &ITMeViewController::userInfoRecognizer);
  userInfoView_->setFrame(Rect(0, 0, w, kHeaderHeight));
  userImageView = plat::makeView<ITBaseImageView>("userImageView", Rect(15, 15, 60, 60));
  userInfoView_->addSubview(userImageView);
  userNameLbl = core::makeLabel("userNameLbl", Rect(90, 0, w - 105, kHeaderHeight), userInfoView_.get());
  mysalonView_ = row("mysalonView", "我的沙龙", &ITMeViewController::mysalonRecognizer);
  myWalletView_ = row("myWalletView", "我的钱包", &ITMeViewController::myWalletRecognizer);
  myCodeView_ = row("myCodeView", "我的二维码", &ITMeViewController::myCodeViewRecognizer);
  myInvitView_ = row("myInvitView", "我的邀约", &ITMeViewController::myInvitViewRecognizer);
  myGoInvitView_ = row("myGoInvitView", "我的赴约", &ITMeViewController::myGoInvitViewRecognizer);
  InvitePpowderView = row("InvitePpowderView", "邀粉", &ITMeViewController::myGoYaofenViewRecognizer);
  updateInfoView_ = row("updateInfoView", "隐私权限", &ITMeViewController::updateInfoViewRecognizer);
  // The separator is a direct child of the scroll view, not of a row; relayout puts it at the top
  // edge of the conditions row.
  offerConditionsTopLineView = core::makeBox("offerConditionsTopLineView", Rect(15, 0, w - 15, 1), scrollView_.get());
  offerConditionsView = row("offerConditionsView", "邀约条件", &ITMeViewController::invitconditionViewRecognizer);
  certificationView_ = row("certificationView", "资质认证", &ITMeViewController::certificationViewRecognizer);
  EscapistOneView = row("EscapistOneView", "商家办公", &ITMeViewController::escapistOneGestureRecognizer);
  InvitationtoregisterView =
      row("InvitationtoregisterView", "Velomi邀请注册", &ITMeViewController::registerShareViewRecognizer);
  setView_ = row("setView", "设置", &ITMeViewController::setViewRecognizer);
  aboutView_ = row("aboutView", "关于我们", &ITMeViewController::aboutViewRecognizer);
  adviceFeedbackView_ = row("adviceFeedbackView", "意见反馈", &ITMeViewController::adviceFeedbackRecognizer);
  // The two conditional rows start collapsed: they open only on the server's yes.
  EscapistOneView->setHidden(true);
  InvitationtoregisterView->setHidden(true);
  // This first relayout runs with the field defaults: fans and conditions rows 50 tall, web-office
  // and invitation rows at zero.
  relayout();
  // Worked from the defaults, the last row ends at 751 (90, then 15+150, 15+100, 50, 15+50, 50,
  // 1+50, 15+150), so the total starts at 766.
  layoutViewHeightConstraint = adviceFeedbackView_->frame().maxY() + kGroupGap;
}

// Places the rows top to bottom from their heights and gaps; the content height is kept apart, as the rows collapse.
void ITMeViewController::relayout() {
  // The width is taken from the root view on each call, so rows follow its current width.
  const double w = view()->bounds().width();
  double y = 0;
  // Adds the gap, then gives the view a frame of the given height at the new y, then moves y past
  // it. A zero gap and zero height leave y unchanged, so a collapsed row takes no space.
  auto place = [&](plat::View& v, double gap, double height) {
    y += gap;
    v.setFrame(Rect(0, y, w, height));
    y += height;
  };
  place(*userInfoView_, 0, kHeaderHeight);
  place(*mysalonView_, kGroupGap, kRowHeight);
  place(*myWalletView_, 0, kRowHeight);
  place(*myCodeView_, 0, kRowHeight);
  place(*myInvitView_, kGroupGap, kRowHeight);
  place(*myGoInvitView_, 0, kRowHeight);
  // The fans row is placed from its fields rather than constants, so zeroing them in viewDidLoad
  // removes it from the stack.
  place(*InvitePpowderView, layoutinvitePowderTopConstraint, layoutInvitePowderConstraint);
  place(*updateInfoView_, kGroupGap, kRowHeight);
  // The one-point line is framed at the current y without moving y, so it lies over the top edge
  // of the conditions row.
  offerConditionsTopLineView->setFrame(Rect(15, y, w - 15, 1));
  place(*offerConditionsView, 0, layoutofferConditionsConstraint);
  place(*certificationView_, layoutcerifiTopofferConditionsConstraint, kRowHeight);
  // The web-office and invitation rows also take their height and gap from fields, which
  // showEscapistOne and showInvitationToRegister switch between zero and open values.
  place(*EscapistOneView, 0, layoutEscapistOneConstraint);
  place(*InvitationtoregisterView, layoutInvitationtoregisterTopConstraint, layoutInvitationtoregisterHeightConstraint);
  place(*setView_, kGroupGap, kRowHeight);
  place(*aboutView_, 0, kRowHeight);
  place(*adviceFeedbackView_, 0, kRowHeight);
  // The content size uses the tracked total, not y. Every change to a row's height must therefore
  // also adjust layoutViewHeightConstraint.
  scrollView_->setContentSize(plat::Size{w, layoutViewHeightConstraint});
}

void ITMeViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Reloaded on every appearance, so a change of user or of name shows the next time the page
  // comes up.
  userInfo = ITCommonUtil::getUser();
  // With no stored user an empty one is used, which gives an empty name and the default portrait.
  const ITUser user = userInfo.value_or(ITUser{});
  userNameLbl->setText(user.userName);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);

  // Nobody to ask for once the user has left (the page shown again under a logout's toast).
  if (ITStringUtil::stringIsEmpty(user.userId)) return;
  // Both background replies call dismissLoading, whichever finishes first.
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [cellphone = user.cellphone] { return ITCertificationService::validateNetSellerWithcellphone(cellphone); },
      whileShown<ITMeViewController>(
          [](const std::shared_ptr<ITMeViewController>& page, const ITBaseResultResp& reply) {
            page->dismissLoading();
            // A failed reply is treated like a no, so the row collapses.
            page->showEscapistOne(reply.isSuccessed() && plat::textBoolValue(reply.result));
          }));
  ITAsynTaskExcutor::executeAsynTask(
      [userId = user.userId] { return ITCertificationService::validateInvitedToRegisterWithUserId(userId); },
      whileShown<ITMeViewController>(
          [](const std::shared_ptr<ITMeViewController>& page, const ITBaseResultResp& reply) {
            page->dismissLoading();
            // The two replies can arrive in either order; each show method checks the other row's
            // state before it clears the shared top gap.
            page->showInvitationToRegister(reply.isSuccessed() && plat::textBoolValue(reply.result));
          }));
}

void ITMeViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // A sheet left open would otherwise still be up, with its cover, when the page is shown again.
  if (shareView && !shareView->isHidden()) cancelTapClick();
}

void ITMeViewController::showEscapistOne(bool show) {
  // Called on every visit, so opening is guarded. The total grows by 50 only when the row was
  // collapsed, and a second yes changes nothing.
  if (show) {
    EscapistOneView->setHidden(false);
    if (layoutEscapistOneConstraint <= 0) {
      layoutEscapistOneConstraint = kRowHeight;
      layoutViewHeightConstraint += kRowHeight;
    }
  } else {
    EscapistOneView->setHidden(true);
    // Subtracting the current height makes a repeated no harmless: the second time the height is
    // already zero and nothing is taken off.
    layoutViewHeightConstraint -= layoutEscapistOneConstraint;
    layoutEscapistOneConstraint = 0;
    // The top gap belongs to the invitation row's field but separates it from the web-office row,
    // so it is cleared only when neither row is showing.
    if (InvitationtoregisterView->isHidden()) layoutInvitationtoregisterTopConstraint = 0;
  }
  relayout();
}

void ITMeViewController::showInvitationToRegister(bool show) {
  if (show) {
    InvitationtoregisterView->setHidden(false);
    // When the row opens it gets 50 points of height and the 8-point gap above it, and the content
    // total grows by 50.
    if (layoutInvitationtoregisterHeightConstraint <= 0) {
      layoutInvitationtoregisterHeightConstraint = kRowHeight;
      layoutInvitationtoregisterTopConstraint = kRegisterGap;
      layoutViewHeightConstraint += kRowHeight;
    }
  } else {
    InvitationtoregisterView->setHidden(true);
    layoutViewHeightConstraint -= layoutInvitationtoregisterHeightConstraint;
    layoutInvitationtoregisterHeightConstraint = 0;
    // Mirrors the web-office case: the gap stays while the web-office row is still shown.
    if (EscapistOneView->isHidden()) layoutInvitationtoregisterTopConstraint = 0;
  }
  relayout();
}

namespace {

void push(plat::NavigationController* nav, std::shared_ptr<plat::ViewController> page) {
  // Does nothing when the page has no navigation controller or the target page was not made.
  if (nav && page) nav->pushViewController(std::move(page), true);
}

}  // namespace

void ITMeViewController::userInfoRecognizer() {
  // With no stored user this row does nothing; the code, privacy and certification rows follow the
  // same rule.
  if (userInfo) push(navigationController(), ITUserInfoViewController::initWithUserId(userInfo->userId));
}
void ITMeViewController::mysalonRecognizer() {
  push(navigationController(), std::make_shared<ITMySalonViewController>());
}
void ITMeViewController::myWalletRecognizer() {
  push(navigationController(), std::make_shared<ITMyWalletViewController>());
}
void ITMeViewController::myCodeViewRecognizer() {
  if (userInfo) push(navigationController(), ITMyCodeViewController::initWithUser(*userInfo));
}
void ITMeViewController::myInvitViewRecognizer() {
  push(navigationController(), std::make_shared<ITMyVarudazViewController>());
}
void ITMeViewController::myGoInvitViewRecognizer() {
  push(navigationController(), std::make_shared<ITMyAppointmentViewController>());
}
void ITMeViewController::myGoYaofenViewRecognizer() {
  push(navigationController(), std::make_shared<ITInvitePowderViewController>());
}
void ITMeViewController::updateInfoViewRecognizer() {
  if (userInfo) push(navigationController(), ITPermissionSettingViewController::initWithUserId(userInfo->userId));
}
void ITMeViewController::invitconditionViewRecognizer() {
  // Unlike its neighbours, this one pushes even without a user, passing the optional through as it
  // is.
  push(navigationController(), ITVarudazConditionViewController::initWithUser(userInfo));
}
void ITMeViewController::certificationViewRecognizer() {
  if (userInfo) push(navigationController(), ITCertificationViewController::initWithUser(*userInfo));
}
void ITMeViewController::setViewRecognizer() { push(navigationController(), std::make_shared<ITSetViewController>()); }
void ITMeViewController::aboutViewRecognizer() {
  push(navigationController(), std::make_shared<ITAboutViewsController>());
}
void ITMeViewController::adviceFeedbackRecognizer() {
  push(navigationController(), std::make_shared<ITAdviceFeedbackViewController>());
}

// The web office signs the merchant in by the user name alone: no password is stored here, and none may travel in an
// address that the browser keeps in its history and the log keeps in its lines.
void ITMeViewController::escapistOneGestureRecognizer() {
  // With no stored user the cellphone is empty, and the address carries an empty user name.
  const std::string url = escapistOneURL(userInfo.value_or(ITUser{}).cellphone);
  plat::log("ITMeViewController::escapistOneGestureRecognizer", url);
  plat::UiApplication::shared().openURL(url);
}

void ITMeViewController::registerShareViewRecognizer() {
  auto& root = *view();
  const auto bounds = root.bounds();
  // The sheet is made once and kept; it is first placed at screen width just below the root's
  // bottom edge, with this page as its weak delegate.
  if (!shareView) {
    shareView = ITRegisterShareView::init();
    const double height = shareView->frame().height();
    shareView->setFrame(Rect(0, bounds.height(), plat::Screen::current().size().width, height));
    shareView->setRegistershareViewDelegate(plat::WeakRef<ITRegisterShareViewDelegate>(self<ITMeViewController>()));
    root.addSubview(shareView);
  }
  // The cover is raised first and the sheet after it, so the sheet ends up above the cover.
  root.bringSubviewToFront(cover.get());
  root.bringSubviewToFront(shareView.get());
  shareView->setHidden(false);
  cover->setHidden(false);
  // Slides the sheet until its bottom meets the root's bottom. For example, with a root 600 tall
  // and a sheet 200 tall, y goes from 600 to 400.
  plat::View::animate(kSlide, [sheet = shareView, bottom = bounds.height()] {
    auto frame = sheet->frame();
    sheet->setFrame(Rect(frame.x(), bottom - frame.height(), frame.width(), frame.height()));
  });
}

void ITMeViewController::cancelTapClick() {
  // Before the first open there is no sheet to close.
  if (!shareView) return;
  const double bottom = view()->bounds().height();
  // Both views are hidden at once; the slide back below the bottom edge puts the sheet where the
  // next open expects to start.
  shareView->setHidden(true);
  cover->setHidden(true);
  plat::View::animate(kSlide, [sheet = shareView, bottom] {
    auto frame = sheet->frame();
    sheet->setFrame(Rect(frame.x(), bottom, frame.width(), frame.height()));
  });
}

void ITMeViewController::ShareViewTapClick(int platform) {
  // Closes the sheet before the server round trip, so a second target cannot be picked while the
  // referrer is being asked for.
  cancelTapClick();
  // A user is loaded if none was stored yet; failing that an empty one is used, with empty phone
  // number and referrer.
  if (!userInfo) userInfo = ITCommonUtil::getUser();
  const ITUser user = userInfo.value_or(ITUser{});
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [cellphone = user.cellphone] { return ITCertificationService::checkReferrerUserWithMobile(cellphone); },
      whileShown<ITMeViewController>(
          [platform, user](const std::shared_ptr<ITMeViewController>& page, const ITBaseResultResp& reply) {
            page->dismissLoading();
            const bool ownNumber = reply.isSuccessed() && plat::textBoolValue(reply.result);
            // A successful yes puts the user's own phone number in the link; a no or a failed
            // reply puts the stored referrer there.
            page->shareWithReferrer(platform, ownNumber ? user.cellphone : user.referrer);
          }));
}

void ITMeViewController::shareWithReferrer(int platform, const std::string& referrer) {
  plat::ShareContent content;
  // Title and body are the same text; the link carries the referrer chosen in ShareViewTapClick.
  content.content = content.title = kShareText;
  content.defaultContent = "Velomi";
  content.imageUrl = ITUrlManager::hostURL() + "/files/120.png";
  content.url = registerShareURL(referrer);
  content.description = "Velomi邀请注册";
  content.mediaType = plat::kShareMediaTypeNews;
  plat::ShareOptions options;
  options.statusBarTips = true;
  options.autoAuth = true;
  options.authCallbacks = true;
  plat::ShareService::shared().shareContent(
      content, platform, options,
      whileShown<ITMeViewController>(
          [](const std::shared_ptr<ITMeViewController>& page, int target, plat::ShareState state, int errorCode) {
            // The state is passed on as an int, and shareResult compares it against the casts of
            // the same enum values.
            page->shareResult(target, static_cast<int>(state), errorCode);
          }));
}

void ITMeViewController::shareResult(int platform, int state, int errorCode) {
  // Success ends in a toast on this page's view.
  if (state == static_cast<int>(plat::ShareState::Success)) {
    return ITUIToastUtil::showCompleteToastRes("tips_me_share_ok", view().get());
  }
  // Any state other than Success and Fail is ignored without a message.
  if (state != static_cast<int>(plat::ShareState::Fail)) return;
  plat::log("ITMeViewController::shareResult", "share failed, code " + std::to_string(errorCode));
  // A QQ target that fails while QQ is missing gets an alert; the WeChat case below is handled the
  // same way. A failure with the app installed is only logged.
  if ((platform == kQQFriend || platform == kQQZone) && !plat::ShareService::shared().isQQInstalled()) {
    return alert("没有安装QQ");
  }
  if ((platform == kWeChatFriend || platform == kWeChatMoments) && !plat::WeChatApi::shared().isWXAppInstalled()) {
    alert("没有安装微信");
  }
}

void ITMeViewController::alert(const std::string& message) {
  // The alert's delegate is this page, held weakly, with a single OK button.
  auto box = std::make_shared<plat::AlertView>(
      "提示", message, plat::WeakRef<plat::AlertViewDelegate>(self<ITMeViewController>()), "OK");
  box->show();
}
