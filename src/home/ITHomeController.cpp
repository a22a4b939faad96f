#include "home/ITHomeController.h"

#include "core/ITCommonUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

void ITHomeController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto location = ITCommonUtil::getLocation();
  cityBtn_ = plat::makeView<plat::Button>("cityBtn", plat::Rect(10, 10, 100, 30));
  cityBtn_->setTitle(location ? location->cityName : std::string("深圳市"));
  cityBtn_->setTitleColor(plat::Color::black());
  cityBtn_->addTarget(std::static_pointer_cast<ITHomeController>(shared_from_this()), &ITHomeController::cityBtnClick,
                      plat::kControlEventTouchUpInside);
  view()->addSubview(cityBtn_);
}

void ITHomeController::cityBtnClick() {
  auto picker = std::make_shared<ITSelectCityController>();
  picker->cityName = cityBtn_->currentTitle();
  picker->selectCityTapDelegate = std::static_pointer_cast<ITHomeController>(shared_from_this());
  picker->selectMapType = true;
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITHomeController::selectCityTapClick(const ITCity& city) { cityBtn_->setTitle(city.cityName); }
