#include "home/ITHomeController.h"

#include "accounts/ITCertificationViewController.h"
#include "accounts/ITPermissionSettingViewController.h"
#include "core/ITCommonUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "wallet/ITMyWalletViewController.h"

void ITHomeController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto location = ITCommonUtil::getLocation();
  cityBtn_ = plat::makeView<plat::Button>("cityBtn", plat::Rect(10, 10, 100, 30));
  cityBtn_->setTitle(location ? location->cityName : std::string("深圳市"));
  cityBtn_->setTitleColor(plat::Color::black());
  cityBtn_->addTarget(std::static_pointer_cast<ITHomeController>(shared_from_this()), &ITHomeController::cityBtnClick,
                      plat::kControlEventTouchUpInside);
  view()->addSubview(cityBtn_);
  auto page = std::static_pointer_cast<ITHomeController>(shared_from_this());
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

void ITHomeController::cityBtnClick() {
  auto picker = std::make_shared<ITSelectCityController>();
  picker->cityName = cityBtn_->currentTitle();
  picker->selectCityTapDelegate = std::static_pointer_cast<ITHomeController>(shared_from_this());
  picker->selectMapType = true;
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITHomeController::selectCityTapClick(const ITCity& city) { cityBtn_->setTitle(city.cityName); }
