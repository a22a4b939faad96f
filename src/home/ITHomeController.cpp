#include "home/ITHomeController.h"

#include "accounts/ITAboutViewsController.h"
#include "accounts/ITAdviceFeedbackViewController.h"
#include "accounts/ITCertificationService.h"
#include "accounts/ITCertificationViewController.h"
#include "accounts/ITPermissionSettingViewController.h"
#include "accounts/ITRealNameViewController.h"
#include "accounts/ITSetViewController.h"
#include "accounts/ITUserService.h"
#include "appointments/ITMyAppointmentViewController.h"
#include "appointments/ITUserCommentViewController.h"
#include "appointments/ITkeepanappointmentController.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITMeetingTimeViewController.h"
#include "invitations/ITMyVarudazViewController.h"
#include "invitations/ITSearchinviteController.h"
#include "invitations/ITVarudazConditionViewController.h"
#include "invitations/ITVarudazStarVIewController.h"
#include "net/ITAsynTaskExcutor.h"
#include "places/ITnearbyMapController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "profiles/ITUserInfoResp.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "wallet/ITMyWalletViewController.h"

void ITHomeController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  if (!ITCommonUtil::getLocationDefault()) setDefaultLocation();
  auto location = ITCommonUtil::getLocation();
  cityBtn_ = plat::makeView<plat::Button>("cityBtn", plat::Rect(10, 10, 100, 30));
  cityBtn_->setTitle(location ? location->cityName : std::string("深圳市"));
  cityBtn_->setTitleColor(plat::Color::black());
  cityBtn_->addTarget(self<ITHomeController>(), &ITHomeController::cityBtnClick, plat::kControlEventTouchUpInside);
  view()->addSubview(cityBtn_);
  auto page = self<ITHomeController>();
  certBtn_ = plat::makeView<plat::Button>("certBtn", plat::Rect(10, 50, 100, 30));
  certBtn_->setTitle(std::string("资质认证"));
  certBtn_->setTitleColor(plat::Color::black());
  certBtn_->addTarget(page, &ITHomeController::certBtnClick, plat::kControlEventTouchUpInside);
  view()->addSubview(certBtn_);
  permissionBtn_ = plat::makeView<plat::Button>("permissionBtn", plat::Rect(120, 50, 100, 30));
  permissionBtn_->setTitle(std::string("隐私权限"));
  permissionBtn_->setTitleColor(plat::Color::black());
  permissionBtn_->addTarget(page, &ITHomeController::permissionBtnClick, plat::kControlEventTouchUpInside);
  view()->addSubview(permissionBtn_);
  walletBtn_ = plat::makeView<plat::Button>("walletBtn", plat::Rect(120, 10, 100, 30));
  walletBtn_->setTitle(std::string("我的钱包"));
  walletBtn_->setTitleColor(plat::Color::black());
  walletBtn_->addTarget(page, &ITHomeController::walletBtnClick, plat::kControlEventTouchUpInside);
  view()->addSubview(walletBtn_);
  auto addButton = [&](const char* identifier, const char* title, double x, void (ITHomeController::*action)()) {
    auto button = plat::makeView<plat::Button>(identifier, plat::Rect(x, 90, 100, 30));
    button->setTitle(std::string(title));
    button->setTitleColor(plat::Color::black());
    button->addTarget(page, action, plat::kControlEventTouchUpInside);
    view()->addSubview(button);
    return button;
  };
  setBtn_ = addButton("setBtn", "设置", 10, &ITHomeController::setBtnClick);
  aboutBtn_ = addButton("aboutBtn", "关于我们", 120, &ITHomeController::aboutBtnClick);
  feedbackBtn_ = addButton("feedbackBtn", "意见反馈", 230, &ITHomeController::feedbackBtnClick);
  issuedBtn_ = addButton("issuedBtn", "发布邀约", 10, &ITHomeController::issuedInvitation);
  issuedBtn_->setFrame(plat::Rect(10, 130, 100, 30));
  varudazBtn_ = addButton("varudazBtn", "邀约条件", 120, &ITHomeController::varudazBtnClick);
  varudazBtn_->setFrame(plat::Rect(120, 130, 100, 30));
  nearbyBtn_ = addButton("nearbyBtn", "附近", 10, &ITHomeController::nearbyBtnClick);
  nearbyBtn_->setFrame(plat::Rect(10, 170, 100, 30));
  meetingBtn_ = addButton("meetingBtn", "约见", 120, &ITHomeController::meetingBtnClick);
  meetingBtn_->setFrame(plat::Rect(120, 170, 100, 30));
  inviteIdField_ = plat::makeView<plat::TextField>("inviteIdField", plat::Rect(10, 210, 100, 30));
  inviteIdField_->setPlaceholder("邀约编号");
  view()->addSubview(inviteIdField_);
  addButton("publisherPageBtn", "我的邀约", 120, &ITHomeController::publisherPageBtnClick)
      ->setFrame(plat::Rect(120, 210, 100, 30));
  attendBtn_ = addButton("attendBtn", "我要赴约", 10, &ITHomeController::attendBtnClick);
  attendBtn_->setFrame(plat::Rect(10, 250, 100, 30));
  keepanIdTxt_ = plat::makeView<plat::TextField>("keepanIdTxt", plat::Rect(120, 250, 100, 30));
  keepanIdTxt_->setPlaceholder("邀约编号");
  view()->addSubview(keepanIdTxt_);
  keepanDetailsBtn_ = addButton("keepanDetailsBtn", "赴约详情", 230, &ITHomeController::keepanDetailsBtnClick);
  keepanDetailsBtn_->setFrame(plat::Rect(230, 250, 100, 30));
  // The me page's own lists, until the me page comes.
  addButton("myVarudazBtn", "我发的邀约", 10, &ITHomeController::myVarudazBtnClick)
      ->setFrame(plat::Rect(10, 290, 100, 30));
  addButton("myAppointmentBtn", "我的赴约", 120, &ITHomeController::myAppointmentBtnClick)
      ->setFrame(plat::Rect(120, 290, 100, 30));
  addButton("myCommentBtn", "收到的评价", 230, &ITHomeController::myCommentBtnClick)
      ->setFrame(plat::Rect(230, 290, 100, 30));
  addButton("starBtn", "邀约明星", 10, &ITHomeController::starBtnClick)->setFrame(plat::Rect(10, 330, 100, 30));
  searchKeyTxt_ = plat::makeView<plat::TextField>("searchKeyTxt", plat::Rect(120, 330, 100, 30));
  searchKeyTxt_->setPlaceholder("搜索邀约");
  view()->addSubview(searchKeyTxt_);
  addButton("searchInviteBtn", "搜索", 230, &ITHomeController::searchInviteBtnClick)
      ->setFrame(plat::Rect(230, 330, 100, 30));
  // Once the page stands on its stack: the real-name page may be pushed over it.
  plat::dispatch::main([page] { page->nameTheAuthentication(); });
}

void ITHomeController::setDefaultLocation() {
  ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveDefaultLocation();
}

void ITHomeController::nameTheAuthentication() {
  if (!ITCommonUtil::getGotoHomeReadNameValue()) return;
  ITCommonUtil::setGotoHomeReadNameValue(false);
  if (ITCommonUtil::getLineReannameValue()) {
    ITCommonUtil::setLineReannameValue(false);
    // The real-name page needs the user's certification record, as when it is opened from the alert.
    openRealNamePage();
    return;
  }
  auto user = ITCommonUtil::getUser();
  auto unsettled = [](const std::string& state) { return ITStringUtil::stringIsEmpty(state) || state == "notPass"; };
  if (!user || user->isRealName || !unsettled(user->realNameStatus)) return;
  auto page = self<ITHomeController>();
  const std::string userId = user->userId;
  ITAsynTaskExcutor::executeAsynTask(
      [userId] { return ITCertificationService::getRealNameAuthenticationWithuserId(userId); },
      [page, unsettled](ITgetRealNameAuthenticationResp reply) {
        if (!reply.isSuccessed() || !unsettled(reply.result.isAuditing)) return;
        auto alert = std::make_shared<plat::AlertView>(
            "实名认证", ITStringUtil::findStringBy(std::string("tips_goto_realnametauthentication_warning")),
            plat::WeakRef<plat::AlertViewDelegate>(std::weak_ptr<ITHomeController>(page)), std::string("稍后再说"),
            std::vector<std::string>{"现在就去"});
        alert->show();
      });
}

void ITHomeController::didDismissWithButtonIndex(plat::AlertView&, int index) {
  if (index == 1) openRealNamePage();
}

void ITHomeController::openRealNamePage() {
  auto page = self<ITHomeController>();
  const std::string userId = ITCommonUtil::getUserId();
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [userId] { return ITCertificationService::getAuthenticationAllWithUserId(userId); },
      [page](ITCertificationResp reply) {
        page->dismissLoading();
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.code, page->view().get());
        if (auto* nav = page->navigationController()) {
          nav->pushViewController(
              ITRealNameViewController::initWithCert(std::make_shared<ITCertificationResult>(reply.result)), true);
        }
      });
}

void ITHomeController::setBtnClick() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ITSetViewController>(), true);
}

void ITHomeController::aboutBtnClick() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ITAboutViewsController>(), true);
}

void ITHomeController::feedbackBtnClick() {
  if (auto* nav = navigationController()) {
    nav->pushViewController(std::make_shared<ITAdviceFeedbackViewController>(), true);
  }
}

void ITHomeController::certBtnClick() {
  auto user = ITCommonUtil::getUser();
  if (!user) return;
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITCertificationViewController::initWithUser(*user), true);
  }
}

void ITHomeController::permissionBtnClick() {
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITPermissionSettingViewController::initWithUserId(ITCommonUtil::getUserId()), true);
  }
}

void ITHomeController::walletBtnClick() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ITMyWalletViewController>(), true);
}

void ITHomeController::issuedInvitation() {
  if (auto* nav = navigationController()) nav->pushViewController(ITIInvitationViewController::init(), true);
}

void ITHomeController::myVarudazBtnClick() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ITMyVarudazViewController>(), true);
}

void ITHomeController::myAppointmentBtnClick() {
  if (auto* nav = navigationController()) {
    nav->pushViewController(std::make_shared<ITMyAppointmentViewController>(), true);
  }
}

// The stored user holds no meeting counts: the page's header reads them from the user's home-page record, as the
// profile page hands it over.
void ITHomeController::myCommentBtnClick() {
  const std::string userId = ITCommonUtil::getUserId();
  if (userId.empty()) return;
  auto page = std::static_pointer_cast<ITHomeController>(shared_from_this());
  showLoading();
  ITAsynTaskExcutor::executeAsynTask([userId] { return ITUserService::getUserHomepageWithUserId(userId, ""); },
                                     [page](ITUserInfoResp reply) {
                                       page->dismissLoading();
                                       if (!reply.isSuccessed())
                                         return ITUIToastUtil::showCloseToastRes(reply.code, page->view().get());
                                       if (auto* nav = page->navigationController())
                                         nav->pushViewController(
                                             ITUserCommentViewController::initWithUser(reply.result.user), true);
                                     });
}

void ITHomeController::starBtnClick() {
  if (auto* nav = navigationController())
    nav->pushViewController(std::make_shared<ITVarudazStarVIewController>(), true);
}

void ITHomeController::searchInviteBtnClick() {
  auto page = std::make_shared<ITSearchinviteController>();
  page->setSearchstr(searchKeyTxt_->text());
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeController::varudazBtnClick() {
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITVarudazConditionViewController::initWithUser(ITCommonUtil::getUser()), true);
  }
}

void ITHomeController::publisherPageBtnClick() {
  const std::string inviteId = ITStringUtil::stringCleanBlank(inviteIdField_->text());
  if (inviteId.empty()) return;
  auto page = std::make_shared<ITInviteDetailsController>();
  page->inviteId = inviteId;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeController::cityBtnClick() {
  auto picker = std::make_shared<ITSelectCityController>();
  picker->cityName = cityBtn_->currentTitle();
  picker->selectCityTapDelegate = self<ITHomeController>();
  picker->selectMapType = true;
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITHomeController::selectCityTapClick(const ITCity& city) { cityBtn_->setTitle(city.cityName); }

void ITHomeController::nearbyBtnClick() {
  auto page = std::make_shared<ITnearbyMapController>();
  if (auto location = ITCommonUtil::getLocationSDK()) {
    page->latitude = location->latitude;
    page->longitude = location->longitude;
  }
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeController::meetingBtnClick() {
  // An application's steps on a proposal that leaves time and place open, until the appointment pages lead there.
  auto page = std::make_shared<ITMeetingTimeViewController>();
  page->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeController::attendBtnClick() {
  auto page = std::make_shared<ITkeepanappointmentController>();
  if (auto here = ITCommonUtil::getLocationSDK()) {
    page->latitude = here->latitude;
    page->longitude = here->longitude;
  }
  page->code = ITCommonUtil::getLocationCode();
  page->userId = ITCommonUtil::getUserId();
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeController::keepanDetailsBtnClick() {
  const std::string inviteId = keepanIdTxt_->text();
  if (ITStringUtil::stringIsEmpty(inviteId)) return;
  auto page = ITkeepanappointmentDetailsController::init();
  page->setInviteId(inviteId);
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
