/*
 * Runs the application's launch and answers the platform's callbacks. didFinishLaunching installs
 * this object as the shell, then sets the logout hooks. After that it starts the sharing and
 * WeChat registration, the map, the app-type and name defaults, push, the version mark, the first
 * screen and the message router, in that order. Callback URLs go to the payment facade alone when
 * their host is safepay, and otherwise to both the sharing library and the payment facade. Remote
 * notifications reach the push client first and then the push route. openRoute resolves every
 * other route through pageOfRoute and pushes the page on the visible navigation stack.
 */
#include "core/AppDelegate.h"

#include <nlohmann/json.hpp>

#include "accounts/ITLoginViewController.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITWindowUtil.h"
#include "invitations/ITInviteDetailsController.h"
#include "messages/ITMessageNotificationManager.h"
#include "messages/MessageEvents.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/standins/map/MapManager.h"
#include "platform/standins/push/PushClient.h"
#include "platform/standins/share/SocialShare.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/ITUserDBManager.h"
#include "wallet/ITMyWalletViewController.h"
#include "wallet/ITPayUtil.h"

namespace {

constexpr const char* kBundleVersion = "CFBundleVersion";

// Vendor keys and secrets come from the application settings, not from this source.
std::string setting(const std::string& key) { return plat::Application::current().settings().string(key); }

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching(plat::UiApplication&, const nlohmann::json& launchOptions) {
  // shared_from_this needs this delegate to be owned by a std::shared_ptr. The shell is installed
  // before any other step, so the routes and the expiry reaction find it from the start.
  core::Shell::install(shared_from_this());
  // The logout clean-up's steps that belong to the application and the outside-account login.
  ITLogoutHooks& hooks = ITCommonUtil::logoutHooks();
  hooks.resetIconBadge = [] { plat::UiApplication::shared().setApplicationIconBadgeNumber(0); };
  hooks.authSwitchCancel = [](const std::string& partyType) { ITLoginViewController::authSwitchCancel(partyType); };

  initializePlat();
  MapLoad();
  ITSelectAppTypeUtils::selectDefaultAppModel();
  ITCommonUtil::setGotoHomeReadNameValue(true);
  ITCommonUtil::setLineReannameValue(false);
  PushLaunchingWithOptions(launchOptions);
  clickSoftwareVersion();
  loginToCheck();
  ITMessageNotificationManager::shareInstance()->handlerMessageNofification();
  return true;
}

void AppDelegate::initializePlat() {
  auto& share = plat::SocialShare::shared();
  share.registerApp(setting("vendor.share.appKey"));
  share.connectSinaWeibo(setting("vendor.weibo.appKey"), setting("vendor.weibo.appSecret"),
                         setting("vendor.weibo.redirectUri"));
  share.connectQZone(setting("vendor.qq.appId"), setting("vendor.qq.qzoneAppSecret"));
  share.connectWeChat(setting("vendor.wechat.appId"), setting("vendor.wechat.appSecret"));
  share.connectQQ(setting("vendor.qq.appId"), true);
  // Both calls are made, once with true and once with false, with the same app id.
  share.connectQQ(setting("vendor.qq.appId"), false);
  share.allowWebAuthorization(plat::kSharePlatformQZone, true);
  plat::WeChatApi::shared().registerApp(setting("vendor.wechat.appId"));
  // The pay util is kept here as the receiver of WeChat replies. This delegate is also a
  // WeChatApiDelegate.
  weChatReceiver = ITPayUtil::shareInstance();
}

void AppDelegate::MapLoad() {
  mapManager = std::make_shared<plat::MapManager>();
  // A failed map start is only logged, and the launch goes on without the map.
  if (!mapManager->start(setting("vendor.map.accessKey"))) IT_LOG("manager start failed!");
}

void AppDelegate::PushLaunchingWithOptions(const nlohmann::json& launchOptions) {
  auto& push = plat::PushClient::shared();
  push.registerForRemoteNotificationTypes(plat::kPushNotificationTypeBadge | plat::kPushNotificationTypeSound |
                                          plat::kPushNotificationTypeAlert);
  push.setupWithOption(launchOptions);
}

void AppDelegate::clickSoftwareVersion() {
  auto& app = plat::Application::current();
  std::string bundleVersion = app.bundle().infoString(kBundleVersion);
  auto& defaults = app.userDefaults();
  // The badge is cleared and the mark stored only when the stored version differs from the
  // bundle's. Later launches of the same version change nothing.
  if (defaults.stringForKey(kBundleVersion) != bundleVersion) {
    IT_LOG("第一次使用这个版本");
    plat::UiApplication::shared().setApplicationIconBadgeNumber(0);
    defaults.setString(kBundleVersion, bundleVersion);
    defaults.synchronize();
  }
}

void AppDelegate::loginToCheck() {
  auto database = ITBaseDBManager::shareInstance();
  // The database is opened before the current user is read from it.
  database->open();
  auto user = database->getUserDBManager()->getCurrentLogged();
  // A missing user and a user with an empty id both lead to the login page.
  if (ITStringUtil::stringIsEmpty(user ? user->userId : std::string())) {
    showLogin(false);
  } else {
    showHome(false);
  }
}

void AppDelegate::showLogin(bool animated) { ITWindowUtil::windowToLoginWithAnimate(animated); }

void AppDelegate::showHome(bool animated) { ITWindowUtil::windowToHomeWithAnimate(animated); }

void AppDelegate::showRoot(std::shared_ptr<plat::ViewController> root, bool animated) {
  ITWindowUtil::windowToRoot(std::move(root), animated);
}

bool AppDelegate::isLoginShowing() const {
  plat::Window* key = plat::UiApplication::shared().keyWindow();
  return key && dynamic_cast<ITLoginViewController*>(key->rootViewController().get());
}

void AppDelegate::tokenInvalid() {
  // Every page on screen passes the expiry on: only the first reaction leaves for the login page.
  if (isLoginShowing()) return;
  ITBaseDBManager::shareInstance()->getUserDBManager()->cancellationLogged();
  showLogin(false);
}

bool AppDelegate::openRoute(std::string_view route, const nlohmann::json& params) {
  if (route == core::kPushRoute) {
    // An empty or non-object payload is ignored, but the push route still counts as handled.
    if (params.is_object() && !params.empty()) pushMessageInfoNotification(params);
    return true;
  }
  // Non-object parameters are replaced by an empty object, because nlohmann's value() throws on
  // anything that is not an object. This way every lookup falls back to its default.
  auto page = pageOfRoute(route, params.is_object() ? params : nlohmann::json::object());
  if (!page) {
    IT_LOG("no route " + std::string(route));
    return false;
  }
  plat::Window* key = plat::UiApplication::shared().keyWindow();
  plat::ViewController* top = key ? key->visibleViewController() : nullptr;
  plat::NavigationController* nav = top ? top->navigationController() : nullptr;
  // A route whose visible page has no navigation stack is dropped and reported as not opened.
  if (!nav) {
    IT_LOG("no stack for route " + std::string(route));
    return false;
  }
  nav->pushViewController(page, true);
  return true;
}

std::shared_ptr<plat::ViewController> AppDelegate::pageOfRoute(std::string_view route, const nlohmann::json& params) {
  // A missing inviteId becomes "", and the detail pages receive that.
  const std::string inviteId = params.value("inviteId", "");
  if (route == core::kUserInfoRoute) {
    auto page = ITUserInfoViewController::initWithUserId(params.value("userId", ""));
    // The permission is set only when the parameters carry one, so an absent key keeps the page's
    // own default.
    if (params.contains("permission")) page->setPermission(params.value("permission", ""));
    return page;
  }
  if (route == core::kInviteDetailsRoute) {
    auto page = std::make_shared<ITInviteDetailsController>();
    page->inviteId = inviteId;
    return page;
  }
  if (route == core::kAppointmentDetailsRoute) {
    auto page = ITkeepanappointmentDetailsController::init();  // titled as from every other opener
    page->setInviteId(inviteId);
    return page;
  }
  if (route == core::kSalonDetailsRoute) {
    auto page = std::make_shared<ITsalonDetailsViewController>();
    page->inviteId = inviteId;
    return page;
  }
  if (route == core::kNospeakerSalonDetailsRoute) {
    auto page = std::make_shared<ITsalonNospeakerDetailsViewController>();
    page->inviteId = inviteId;
    return page;
  }
  if (route == core::kWalletRoute) return std::make_shared<ITMyWalletViewController>();
  return nullptr;
}

bool AppDelegate::openURL(plat::UiApplication&, const std::string& url, const std::string& sourceApplication,
                          const nlohmann::json& annotation) {
  IT_LOG("url" + url + ":");
  // The payment facade judges a payment app's answer by the application that sent it.
  auto parts = plat::parseUrl(url);
  // A safepay URL goes to the payment facade alone and never to the sharing library.
  if (parts && parts->host == "safepay") return ITPayUtil::shareInstance()->handleOpenURL(url, sourceApplication);
  bool shared = plat::SocialShare::shared().handleOpenURL(url, sourceApplication, annotation, this);
  // Each handler is called into its own variable, so both run even when the first one takes the
  // URL. A combined || would skip the second.
  bool weChat = ITPayUtil::shareInstance()->handleOpenURL(url, sourceApplication);
  return shared || weChat;
}

bool AppDelegate::handleOpenURL(plat::UiApplication&, const std::string& url) {
  IT_LOG("handleOpenURL:" + url);
  // A payment result reaches the payment library whichever way the Alipay app returns.
  auto parts = plat::parseUrl(url);
  // No source application is known on this path, so "" is passed.
  if (parts && parts->host == "safepay") return ITPayUtil::shareInstance()->handleOpenURL(url, std::string());
  bool shared = plat::SocialShare::shared().handleOpenURL(url, this);
  bool weChat = ITPayUtil::shareInstance()->handleOpenURL(url, std::string());
  return shared || weChat;
}

void AppDelegate::didRegisterUserNotificationSettings(plat::UiApplication& app, int) {
  app.registerForRemoteNotifications();
}

void AppDelegate::didRegisterForRemoteNotifications(plat::UiApplication&, const std::string& deviceToken) {
  plat::PushClient::shared().registerDeviceToken(deviceToken);
  // The token addresses this device: the log says that it came, not what it is.
  IT_LOG("Device Token: ***");
}

void AppDelegate::didFailToRegisterForRemoteNotifications(plat::UiApplication&, const std::string& error) {
  IT_LOG("DeviceToken 获取失败，原因：" + error);
}

void AppDelegate::didReceiveRemoteNotification(plat::UiApplication&, const nlohmann::json& payload) {
  plat::PushClient::shared().handleRemoteNotification(payload);
  openRoute(core::kPushRoute, payload);
}

void AppDelegate::didReceiveRemoteNotification(plat::UiApplication&, const nlohmann::json& payload,
                                               std::function<void(plat::BackgroundFetchResult)> completion) {
  plat::PushClient::shared().handleRemoteNotification(payload);
  // The completion is called before the route runs, and it always reports new data.
  if (completion) completion(plat::BackgroundFetchResult::NewData);
  openRoute(core::kPushRoute, payload);
}

void AppDelegate::pushMessageInfoNotification(const nlohmann::json& payload) {
  nlohmann::json copy = payload;
  // An "aps" that is missing or not an object becomes an empty object, so the status can always be
  // set. For example, {"aps":{"alert":"x"}} goes on with aps {"alert":"x","status":kPushStatus}.
  nlohmann::json aps =
      payload.contains("aps") && payload["aps"].is_object() ? payload["aps"] : nlohmann::json::object();
  aps["status"] = messages::kPushStatus;
  copy["aps"] = aps;
  ITMessageNotificationManager::shareInstance()->postMessageNotification(copy);
}

void AppDelegate::setDefaultLocation() {
  ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveDefaultLocation();
}

void AppDelegate::applicationPushNumberWithOptions(const nlohmann::json& launchOptions) {
  auto& app = plat::UiApplication::shared();
  bool carriesNotification = launchOptions.is_object() && launchOptions.contains("remoteNotification");
  // The badge is lowered by one only for a launch that carries a remote notification, and never
  // below zero.
  if (carriesNotification && app.applicationIconBadgeNumber() > 0) {
    app.setApplicationIconBadgeNumber(app.applicationIconBadgeNumber() - 1);
  }
}
