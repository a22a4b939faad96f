#include "home/ITHomeController.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "accounts/ITCertificationService.h"
#include "accounts/ITRealNameViewController.h"
#include "core/ITCommonUtil.h"
#include "core/ITGuideViewController.h"
#include "core/ITSelectCityController.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "home/ITFindViewController.h"
#include "home/ITHomeSearchController.h"
#include "home/ITHomeSearchService.h"
#include "messages/ITMessageInfoService.h"
#include "messages/ITMessageNotificationManager.h"
#include "messages/ITMessageViewController.h"
#include "messages/MessageEvents.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/standins/push/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "profiles/ITMeViewController.h"
#include "salons/ITsalonViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/ITSandboxOperation.h"
#include "store/ITSelectCityDBManager.h"

namespace {

constexpr int kFirstButtonTag = 999;
constexpr int kMessageButtonTag = 1000;
constexpr const char* kSalonLoaded = "it_salon_loaded";
constexpr const char* kDefaultCityCode = "440300";

plat::NotificationCenter& center() { return plat::Application::current().notificationCenter(); }

// A review state that still asks for a certification.
bool unsettled(const std::string& state) { return ITStringUtil::stringIsEmpty(state) || state == "notPass"; }

// The text without any of the characters `what`.
std::string without(std::string text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
  return text;
}

std::string degrees(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

}  // namespace

ITHomeController::ITHomeController() { setTitle("Velomi"); }

void ITHomeController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  setup();
}

void ITHomeController::setup() {
  setupUI();
  nameTheAuthentication();
  setupLocation();
  setAliasForPush();
  setupMessage();
}

void ITHomeController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  auto page = weakSelf<ITHomeController>();
  if (locService_) locService_->setDelegate(page);
  if (geoCodeSearch_) geoCodeSearch_->setDelegate(page);
  setupHeaderImage();
}

void ITHomeController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  if (locService_) locService_->setDelegate({});
  if (geoCodeSearch_) geoCodeSearch_->setDelegate({});
}

// The parts of the page's layout that are not the arc: the round picture left on the middle of the screen, the
// portrait inside it, the city button and the search field along the top.
void ITHomeController::setupUI() {
  const plat::Rect screen = plat::Screen::current().bounds();
  const bool smallPhone = plat::Screen::current().idiom() == plat::UserInterfaceIdiom::Phone &&
                          std::max(screen.size.width, screen.size.height) < 568;
  const double side = smallPhone ? 220 : 250;
  bgRoundImageView = plat::makeView<plat::ImageView>("bgRoundImageView",
                                                     plat::Rect(0, (screen.size.height - side) / 2 + 20, side, side));
  bgRoundImageView->setImage(plat::Image::named(smallPhone ? "home_bg_round_4s" : "home_bg_round"));
  view()->addSubview(bgRoundImageView);
  userImageView = plat::makeView<plat::ImageView>(
      "userImageView", plat::Rect(side / 2 - 50, bgRoundImageView->frame().origin.y + side / 2 - 50, 100, 100));
  userImageView->layer().setCornerRadius(50);
  view()->addSubview(userImageView);

  LeftLocation = plat::makeView<plat::Button>("LeftLocation", plat::Rect(10, 28, 90, 32));
  LeftLocation->setTitleColor(plat::Color::whiteColor());
  LeftLocation->addTarget(self<ITHomeController>(), &ITHomeController::selectCity, plat::kControlEventTouchUpInside);
  view()->addSubview(LeftLocation);

  addButtonWithTitle("主讲人沙龙", 16, "home_btn_meetoffline", "home_btn_meetoffline_hl", 0,
                     &ITHomeController::meetOfflineBtnClick);
  addButtonWithTitle("消息", 15, "home_btn_message", "home_btn_message_hl", 1, &ITHomeController::messagebtnClick);
  addButtonWithTitle("发现", 14, "home_btn_found", "home_btn_found_hl", 2, &ITHomeController::foundbtnClick);
  addButtonWithTitle("我", 13, "home_btn_me", "home_btn_me_hl", 3, &ITHomeController::meViewRecognizer);

  if (auto* messageButton = view()->viewWithTag(kMessageButtonTag)) {
    auto mark = plat::Image::named("tabbar_message_icon");
    const double h = messageButton->frame().size.height;
    const plat::Size size = mark ? mark->size() : plat::Size{10, 10};
    badgeView = plat::makeView<plat::ImageView>("badgeView", plat::Rect(h * 7 / 10, h / 9, size.width, size.height));
    badgeView->setImage(mark);
    badgeView->setHidden(true);
    messageButton->addSubview(badgeView);
  }

  if (auto* nav = navigationController()) {
    nav->setNavigationBarHidden(true, false);
    nav->setDelegate(weakSelf<ITHomeController>());
  }

  searchBar = std::make_shared<ITSearchBar>(plat::Rect(110, 28, screen.size.width - 120, 32));
  searchBar->setIdentifier("searchBar");
  searchBar->searchDelegate = weakSelf<ITHomeController>();
  searchBar->setDelegate(weakSelf<ITHomeController>());
  searchBar->setSearchBackground(plat::Image::named("home_search_bj"));
  searchBar->setSearch(plat::Image::named("home_search_icon"));
  searchBar->setPlaceholderColor(plat::Color::whiteColor());
  view()->addSubview(searchBar);
}

void ITHomeController::addButtonWithTitle(const std::string& title, double fontSize, const std::string& normalImage,
                                          const std::string& hightlightImage, int index,
                                          void (ITHomeController::*clickSelector)()) {
  static constexpr const char* kIdentifiers[] = {"meetOfflineBtn", "messageBtn", "foundBtn", "meBtn"};
  auto button = plat::makeView<plat::Button>(kIdentifiers[index], plat::Rect());
  button->setTitle(title);
  button->setTitleColor(plat::Color::rgb(112, 210, 234), plat::kControlStateHighlighted);
  button->setFont(plat::Font::system(fontSize));
  button->setTitleEdgeInsets(plat::EdgeInsets{0, 5, 0, 0});
  button->setImage(plat::Image::named(normalImage));
  button->setImage(plat::Image::named(hightlightImage), plat::kControlStateHighlighted);
  button->sizeToFit();
  button->setTag(kFirstButtonTag + index);
  button->addTarget(self<ITHomeController>(), clickSelector, plat::kControlEventTouchUpInside);
  view()->addSubview(button);
}

// The buttons lie on a circle whose rightmost point is the right edge of the round picture at its middle height,
// the first highest; the arithmetic is single precision, as the layout was measured.
void ITHomeController::viewDidLayoutSubviews() {
  ITBaseViewController::viewDidLayoutSubviews();
  if (!bgRoundImageView) return;
  const plat::Rect bg = bgRoundImageView->frame();
  const float w = static_cast<float>(bg.size.width);
  const float r = w * 349.0f / 150.0f * 0.5f;
  const float cy = static_cast<float>(bg.origin.y + bg.size.height / 2);
  for (int i = 0; i < 4; ++i) {
    auto* button = view()->viewWithTag(kFirstButtonTag + i);
    if (!button) continue;
    const float a = (30.0f + 40.0f * static_cast<float>(i)) * static_cast<float>(M_PI) / 180.0f;
    const float x = (w - r) + r * std::sin(a);
    const float y = cy - r * std::cos(a);
    const float h = static_cast<float>(button->frame().size.height);
    plat::Rect frame = button->frame();
    frame.origin = plat::Point{x - h / 2 + h / 10, y - h / 2 - h / 10};
    button->setFrame(frame);
  }
}

void ITHomeController::didReceiveMemoryWarning() {
  if (auto* nav = navigationController()) {
    auto onStack = [nav](const plat::ViewController* page) {
      for (const auto& child : nav->viewControllers()) {
        if (child.get() == page) return true;
      }
      return false;
    };
    if (meViewCtrl && !onStack(meViewCtrl.get())) meViewCtrl.reset();
    if (foundViewCtrl && !onStack(foundViewCtrl.get())) foundViewCtrl.reset();
    if (messageViewCtrl && !onStack(messageViewCtrl.get())) messageViewCtrl.reset();
  }
  ITBaseViewController::didReceiveMemoryWarning();
}

const ITUser* ITHomeController::heldUser() {
  if (!userInfo) userInfo = ITCommonUtil::getUser();
  return userInfo ? &*userInfo : nullptr;
}

void ITHomeController::push(std::shared_ptr<plat::ViewController> page) {
  if (auto* nav = navigationController()) nav->pushViewController(std::move(page), true);
}

void ITHomeController::setupHeaderImage() {
  userInfo = ITCommonUtil::getUser();
  const std::string portrait = userInfo ? userInfo->portrait : std::string();
  const std::string url = portrait.empty() ? std::string() : ITHttpImage::getImageUrlByFileName(portrait, 1);
  ITHttpImage::downloadImageUrl(url, plat::Image::named("icon_user_man"), userImageView);
}

void ITHomeController::setAliasForPush() {
  auto page = self<ITHomeController>();
  plat::PushClient::shared().setAlias(
      ITCommonUtil::getAliasUserId(),
      [page](int resultCode, const std::set<std::string>& tags, const std::string& alias) {
        page->aliasCallback(resultCode, tags, alias);
      });
}

void ITHomeController::aliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias) {
  std::string joined;
  for (const auto& tag : tags) joined += (joined.empty() ? "" : ", ") + tag;
  IT_LOG("alias result " + std::to_string(resultCode) + ", tags {" + joined + "}, alias " + alias);
}

void ITHomeController::didBeginEditing(plat::TextField& field) {
  field.resignFirstResponder();
  presenViewHomeSearch();
}

bool ITHomeController::shouldReturn(plat::TextField&) {
  presenViewHomeSearch();
  return true;
}

void ITHomeController::searchButtonClicked(ITSearchBar&) { presenViewHomeSearch(); }

void ITHomeController::presenViewHomeSearch() { push(std::make_shared<ITHomeSearchController>()); }

void ITHomeController::selectCity() {
  auto picker = std::make_shared<ITSelectCityController>();
  picker->cityName = LeftLocation->currentTitle();
  picker->selectCityTapDelegate = weakSelf<ITHomeController>();
  picker->selectMapType = true;
  push(picker);
}

// The guide comes over the hub the first time; the salon list is pushed underneath it, where the user lands once
// the guide is dismissed.
void ITHomeController::meetOfflineBtnClick() {
  auto& defaults = plat::Application::current().userDefaults();
  auto salons = std::make_shared<ITsalonViewController>();
  if (defaults.stringForKey(kSalonLoaded) != "YES") {
    presentViewController(std::make_shared<ITGuideViewController>(), true);
    defaults.setString(kSalonLoaded, "YES");
    defaults.synchronize();
  }
  push(salons);
}

void ITHomeController::messagebtnClick() {
  if (messageViewCtrl) {
    messageViewCtrl->refreshFlag = true;
  } else {
    messageViewCtrl = std::make_shared<ITMessageViewController>();
  }
  push(messageViewCtrl);
}

void ITHomeController::foundbtnClick() {
  if (!foundViewCtrl) foundViewCtrl = std::make_shared<ITFindViewController>();
  push(foundViewCtrl);
}

void ITHomeController::meViewRecognizer() {
  if (!meViewCtrl) meViewCtrl = std::make_shared<ITMeViewController>();
  push(meViewCtrl);
}

void ITHomeController::issuedInvitationBtnClick() {
  ITUIToastUtil::showRemindToastRes("tips_home_coming_soon", view().get());
}

void ITHomeController::keepanappointmentBtnClick() {
  ITUIToastUtil::showRemindToastRes("tips_home_coming_soon", view().get());
}

// --- the unread badge

void ITHomeController::setupMessage() {
  setupNotifications();
  tabBarItemBadgeValue();
  messageInfoIsnotRead();
}

// Delivered on the posting thread, which is the main one. The hub is held weakly: once it is gone its observers
// do nothing.
void ITHomeController::setupNotifications() {
  auto weak = weakSelf<ITHomeController>();
  center().addObserver(this, messages::kAddBadgeEvent, [weak](const plat::Notification& n) {
    if (auto hub = weak.lock()) hub->updateTabBarItembadgeValue(n);
  });
  center().addObserver(this, messages::kDeleteBadgeEvent, [weak](const plat::Notification& n) {
    if (auto hub = weak.lock()) hub->deleteTabBarItembadgeValue(n);
  });
  center().addObserver(this, messages::kResetBadgeEvent, [weak](const plat::Notification& n) {
    if (auto hub = weak.lock()) hub->resetTabBarItembadgeValue(n);
  });
}

void ITHomeController::messageInfoIsnotRead() {
  const ITUser* user = heldUser();
  if (!user) return;
  ITAsynTaskExcutor::executeAsynTask(
      [userId = user->userId] { return ITMessageInfoService::getMessageInfoNotReadCountWithUser(userId); },
      whileShown<ITHomeController>([](const auto& page, ITNearbyInviteCountResponse reply) {
        if (!reply.isSuccessed()) return ITUIToastUtil::showRemindToastForCode(reply.code, page->view().get());
        page->readserviceMessageCountWith(reply.result);
      }));
}

void ITHomeController::readserviceMessageCountWith(const std::string& count) {
  if (ITStringUtil::stringIsEmpty(count)) return;
  ITMessageNotificationManager::shareInstance()->postMessageNotification(
      messages::badgeEvent(messages::kAddStatus, count));
}

void ITHomeController::updateTabBarItembadgeValue(const plat::Notification& notification) {
  IT_LOG(notification.name + " " + notification.info().dump());
  ITMessageNotificationManager::shareInstance()->messageNumberAddWithNumber(messages::badgeOf(notification.info()));
  tabBarItemBadgeValue();
}

void ITHomeController::deleteTabBarItembadgeValue(const plat::Notification& notification) {
  IT_LOG(notification.name);
  ITMessageNotificationManager::shareInstance()->messageNumberDeleteWithNumber(1);
  tabBarItemBadgeValue();
}

void ITHomeController::resetTabBarItembadgeValue(const plat::Notification& notification) {
  IT_LOG(notification.name);
  ITMessageNotificationManager::shareInstance()->messageNumberReset();
  tabBarItemBadgeValue();
}

void ITHomeController::tabBarItemBadgeValue() {
  const int64_t n = ITMessageNotificationManager::shareInstance()->getMessageNumber();
  if (badgeView) {
    badgeView->setHidden(n < 1);
    // The mark is a dot; what it stands for is read out (and printed on the simulator's screen) as the count.
    badgeView->setAccessibilityValue(n < 1 ? std::string() : std::to_string(n));
  }
  plat::UiApplication::shared().setApplicationIconBadgeNumber(static_cast<int>(n));
}

// --- the navigation bar and the swipe back

void ITHomeController::willShowViewController(plat::NavigationController& nav, plat::ViewController& vc,
                                              bool animated) {
  const bool hide = &vc == this;
  if (nav.isNavigationBarHidden() != hide) nav.setNavigationBarHidden(hide, animated);
}

void ITHomeController::didShowViewController(plat::NavigationController& nav, plat::ViewController& vc, bool) {
  nav.interactivePopGestureRecognizer().setEnabled(&vc != this);
}

// --- the location flow

void ITHomeController::setupLocation() {
  if (!ITCommonUtil::getLocationDefault()) setDefaultLocation();
  auto location = ITCommonUtil::getLocation();
  LeftLocation->setTitle(location ? location->cityName : std::string());
  auto page = weakSelf<ITHomeController>();
  locService_ = std::make_unique<plat::LocationService>();
  locService_->setDelegate(page);
  locService_->startUserLocationService();
  geoCodeSearch_ = std::make_unique<plat::GeoCodeSearch>();
}

void ITHomeController::setDefaultLocation() {
  ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveDefaultLocation();
  IT_LOG("设置默认lbs数据");
}

void ITHomeController::willStartLocatingUser() { IT_LOG("启动定位"); }

void ITHomeController::didStopLocatingUser() { IT_LOG("停止定位"); }

void ITHomeController::didUpdateUserLocation(const plat::UserLocation& location) {
  // Only the first fix counts: the service is stopped below and never started again by this hub.
  if (!locService_ || !locService_->isRunning()) return;
  const float lat = static_cast<float>(location.location.latitude);
  const float lon = static_cast<float>(location.location.longitude);
  const bool sent = geoCodeSearch_ && geoCodeSearch_->reverseGeoCode(plat::Coordinate{lat, lon});
  IT_LOG(std::string(sent ? "反编码发送成功   " : "反编码发送失败   ") + (sent ? "1" : "0"));
  if (lat != 0 && lon != 0) {
    latitude = degrees(lat);
    longitude = degrees(lon);
  }
  locService_->stopUserLocationService();
}

void ITHomeController::didFailToLocateUserWithError(const plat::LocationError&) {
  IT_LOG("location error");
  // A failure ends the locating as a fix does: the hub locates the phone once, and a later fix is not handled.
  if (locService_) locService_->stopUserLocationService();
  if (!ITStringUtil::stringIsEmpty(LeftLocation->currentTitle())) return;
  LeftLocation->setTitle(std::string("深圳市"));
  saveUserCityCode(code());
}

void ITHomeController::onGetReverseGeoCodeResult(plat::GeoCodeSearch*, const plat::ReverseGeoCodeResult& result,
                                                 int errorCode) {
  IT_LOG("reverse geocode " + std::to_string(errorCode));
  if (errorCode != 0) return;
  const auto& a = result.addressDetail;
  IT_LOG("街道号码:" + a.streetNumber + " -- 街道名称:" + a.streetName + " -- 区县名称:" + a.district +
         " -- 城市名称:" + a.city + " -- 省份名称:" + a.province + " -- ");
  std::string name = without(without(a.city, "辖"), "区");
  // A name the city table does not know stores and reports nothing; the title may still follow it.
  auto cities = ITSelectCityDBManager::singleCityWithCityName(name);
  if (!cities.empty()) {
    const ITCity& city = cities.front();
    const std::string cityCode = std::to_string(city.code);
    ITLocation located(2, cityCode, city.cityName, longitude.value_or(""), latitude.value_or(""), city.cityName,
                       city.cityName);
    ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(located);
    saveUserCityCode(located.code);
    changeUserPlaceWithlatitude(latitude, longitude);
    ITSandboxOperation::locationCityOperationWithDictionary({{"label", city.cityName}, {"value", cityCode}},
                                                            "locationCity.plist", 1);
  }
  if (!name.empty() && !ITCommonUtil::getLocationSelect()) LeftLocation->setTitle(name);
}

void ITHomeController::selectCityTapClick(const ITCity& city) {
  LeftLocation->setTitle(city.cityName);
  saveUserCityCode(code());
}

std::string ITHomeController::code() const {
  auto location = ITCommonUtil::getLocation();
  return location && !location->code.empty() ? location->code : std::string(kDefaultCityCode);
}

void ITHomeController::saveUserCityCode(const std::optional<std::string>& cityCode) {
  const ITUser* user = heldUser();
  if (!cityCode || !user) return;
  ITAsynTaskExcutor::executeAsynTask(
      [userId = user->userId, cityCode] { return ITHomeSearchService::saveUserCityCodeWithuserId(userId, cityCode); },
      [](ITBaseResponse) {});
}

void ITHomeController::changeUserPlaceWithlatitude(const std::optional<std::string>& lat,
                                                   const std::optional<std::string>& lon) {
  const ITUser* user = heldUser();
  if (!lat || !lon || !user) return;
  ITAsynTaskExcutor::executeAsynTask(
      [userId = user->userId, lat, lon] { return ITHomeSearchService::changeUserPlaceWithuserId(userId, lat, lon); },
      [](ITBaseResponse) {});
}

// --- the real-name prompt

void ITHomeController::nameTheAuthentication() {
  const bool gotoHome = ITCommonUtil::getGotoHomeReadNameValue();
  const bool lineRealName = ITCommonUtil::getLineReannameValue();
  IT_LOG("setGotoHomeReadName " + std::to_string(gotoHome) + ", setLineReanname " + std::to_string(lineRealName));
  if (!gotoHome) return;
  ITCommonUtil::setGotoHomeReadNameValue(false);
  if (lineRealName) {
    ITCommonUtil::setLineReannameValue(false);
    // The real-name page is opened with the user's certification record, as from the prompt.
    reanName();
    return;
  }
  const ITUser* user = heldUser();
  if (!user || user->isRealName || !unsettled(user->realNameStatus)) return;
  showLoading();
  getRealNameAuthenticationdBlock([page = self<ITHomeController>()](const std::string& isAuditing) {
    if (!unsettled(isAuditing)) return;
    if (!page->tips_goto_RealNameAlertView) {
      page->tips_goto_RealNameAlertView = std::make_shared<plat::AlertView>(
          "实名认证", ITStringUtil::findStringBy(std::string("tips_goto_realnametauthentication_warning")),
          plat::WeakRef<plat::AlertViewDelegate>(page->weakSelf<ITHomeController>()), std::string("稍后再说"),
          std::vector<std::string>{"现在就去"});
    }
    page->tips_goto_RealNameAlertView->show();
  });
}

void ITHomeController::getRealNameAuthenticationdBlock(std::function<void(const std::string&)> block) {
  const ITUser* user = heldUser();
  if (!user) return dismissLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [userId = user->userId] { return ITCertificationService::getRealNameAuthenticationWithuserId(userId); },
      whileShown<ITHomeController>([block](const auto& page, ITgetRealNameAuthenticationResp reply) {
        page->dismissLoading();
        if (!reply.isSuccessed()) return ITUIToastUtil::showRemindToastForCode(reply.code, page->view().get());
        block(reply.result.isAuditing);
      }));
}

void ITHomeController::clickedButtonAtIndex(plat::AlertView&, int index) {
  IT_LOG("real-name prompt button " + std::to_string(index));
  if (index == 1) reanName();
}

void ITHomeController::reanName() {
  auto page = self<ITHomeController>();
  getRealNameAuthenticationByServiceBlock([page](const ITCertificationResult& cert) {
    page->push(ITRealNameViewController::initWithCert(std::make_shared<ITCertificationResult>(cert)));
  });
}

void ITHomeController::getRealNameAuthenticationByServiceBlock(
    std::function<void(const ITCertificationResult&)> block) {
  const ITUser* user = heldUser();
  if (!user) return;
  ITAsynTaskExcutor::executeAsynTask(
      [userId = user->userId] { return ITCertificationService::getAuthenticationAllWithUserId(userId); },
      whileShown<ITHomeController>([block](const auto& page, ITCertificationResp reply) {
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, page->view().get());
        block(reply.result);
      }));
}
