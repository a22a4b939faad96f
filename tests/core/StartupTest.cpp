#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "accounts/ITLoginViewController.h"
#include "core/AppDelegate.h"
#include "core/ITCommonUtil.h"
#include "core/ITNavigationController.h"
#include "home/ITHomeController.h"
#include "messages/ITMessageNotificationManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/standins/alipay/AlipayService.h"
#include "platform/standins/map/MapVendor.h"
#include "platform/standins/push/PushClient.h"
#include "platform/standins/share/SocialShare.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"
#include "support/AppHarness.h"

using testing_support::AppHarness;

using testing_support::rootPage;
using testing_support::ui;

namespace {

// The running application's user defaults, which the launch reads and writes.
plat::UserDefaults& defaults() { return plat::Application::current().userDefaults(); }
}  // namespace

// No version is stored before this launch, so it counts as the first use of this version.
TEST(Startup, FirstLaunchShowsLoginClearsTheBadgeAndStoresTheVersion) {
  AppHarness app;
  ui().setApplicationIconBadgeNumber(5);
  EXPECT_TRUE(app.launch());

  ASSERT_NE(ui().keyWindow(), nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<ITLoginViewController>(rootPage()));
  // The screen description starts with the root page's name; rfind from position 0 is a prefix
  // test.
  EXPECT_EQ(app.screen().rfind("screen: ITLoginViewController", 0), 0u) << app.screen();
  EXPECT_EQ(ui().applicationIconBadgeNumber(), 0);
  std::string version = plat::Application::current().bundle().infoString("CFBundleVersion");
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(defaults().stringForKey("CFBundleVersion"), version);
  EXPECT_NE(app.test.logText().find("第一次使用这个版本"), std::string::npos);
  // The start shows the root at once, without a transition.
  EXPECT_TRUE(ui().keyWindow()->layer().runningAnimations().empty());
}

TEST(Startup, ALaunchOfTheSameVersionLeavesTheBadge) {
  AppHarness app;
  // Storing the bundle's own version makes this launch not the first of its version, so the badge
  // of 3 survives.
  defaults().setString("CFBundleVersion", plat::Application::current().bundle().infoString("CFBundleVersion"));
  ui().setApplicationIconBadgeNumber(3);
  app.launch();
  EXPECT_EQ(ui().applicationIconBadgeNumber(), 3);
  EXPECT_EQ(app.test.logText().find("第一次使用这个版本"), std::string::npos);
}

TEST(Startup, StoredLoggedInUserStartsAtHome) {
  AppHarness app;
  app.logIn("u-1001", "tok-1");
  app.launch();
  auto nav = std::dynamic_pointer_cast<ITNavigationController>(rootPage());
  ASSERT_TRUE(nav);
  ASSERT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<ITHomeController>(nav->viewControllers().front()));
  EXPECT_EQ(app.screen().rfind("screen: ITHomeController", 0), 0u) << app.screen();
}

TEST(Startup, AMarkedUserWithoutIdGoesToLogin) {
  AppHarness app;
  // A login with an empty user id counts as logged out, even though a token is present.
  app.logIn("", "tok-1");
  app.launch();
  EXPECT_TRUE(std::dynamic_pointer_cast<ITLoginViewController>(rootPage()));
}

TEST(Startup, SetsTheStartDefaultsWhateverWasStored) {
  struct Case {
    nlohmann::json storedMode;
    std::string expectedMode;
  };
  // A missing or empty stored mode becomes kShowNormalAppModel, while a stored kShowMettingAppType
  // stays. The two flags are first set opposite to what the launch writes, which shows the launch
  // overwrites them.
  const Case cases[] = {
      {nullptr, "kShowNormalAppModel"}, {"", "kShowNormalAppModel"}, {"kShowMettingAppType", "kShowMettingAppType"}};
  for (const auto& c : cases) {
    AppHarness app;
    // A null case stores nothing for the key, which is not the same as storing an empty string.
    if (!c.storedMode.is_null()) defaults().setObject("kKeyShowAppModel", c.storedMode);
    defaults().setBool("setGotoHomeReadName", false);
    defaults().setBool("setLineReanname", true);
    app.launch();
    EXPECT_EQ(defaults().stringForKey("kKeyShowAppModel"), c.expectedMode);
    EXPECT_TRUE(defaults().boolForKey("setGotoHomeReadName"));
    EXPECT_FALSE(defaults().boolForKey("setLineReanname"));
  }
}

TEST(Startup, RegistersTheOutsideServicesInOrderFromTheSettings) {
  AppHarness app({{"vendor.wechat.appId", "wx1111111111111111"}, {"vendor.map.accessKey", "map-key"}});
  // Makes the map start fail so the failure message, and the manager kept despite it, can be
  // checked.
  plat::MapVendor::shared().setStartSucceeds(false);
  app.launch(nlohmann::json{{"from", "springboard"}});

  std::vector<std::string> operations;
  for (const auto& call : plat::SocialShare::shared().calls()) operations.push_back(call.operation);
  // The whole list is compared, so both the order and the repeated connectQQ are required.
  EXPECT_EQ(operations, (std::vector<std::string>{"registerApp", "connectSinaWeibo", "connectQZone", "connectWeChat",
                                                  "connectQQ", "connectQQ", "allowWebAuthorization"}));
  EXPECT_TRUE(plat::SocialShare::shared().isWebAuthorizationAllowed(plat::kSharePlatformQZone));
  EXPECT_EQ(plat::WeChatApi::shared().registeredAppId(), "wx1111111111111111");
  // The map key from the settings goes to the first start call.
  EXPECT_EQ(plat::MapVendor::shared().calls("start").at(0).argument, "map-key");
  EXPECT_NE(app.test.logText().find("manager start failed!"), std::string::npos);
  // The map manager and the WeChat receiver are kept even though the map start failed.
  ASSERT_TRUE(app.delegate->mapManager);
  ASSERT_TRUE(app.delegate->weChatReceiver);

  auto& push = plat::PushClient::shared();
  EXPECT_EQ(push.registeredTypes(), 7);
  // The launch options reach the push client as compact JSON text.
  EXPECT_EQ(push.calls("setupWithOption").at(0).argument, R"({"from":"springboard"})");
  // Registration runs on to the device token, which goes to the push client.
  EXPECT_TRUE(ui().isRegisteredForRemoteNotifications());
  EXPECT_FALSE(push.deviceToken().empty());
  EXPECT_NE(app.test.logText().find("Device Token: "), std::string::npos);
}

TEST(Startup, AFailedPushRegistrationIsLoggedAndIgnored) {
  AppHarness app;
  // Set before launch, because registration runs during the launch.
  ui().setRemoteNotificationFailure("no network");
  app.launch();
  EXPECT_NE(app.test.logText().find("DeviceToken 获取失败，原因：no network"), std::string::npos);
  EXPECT_TRUE(plat::PushClient::shared().deviceToken().empty());
  // The failure does not stop the start: the login page still shows.
  EXPECT_TRUE(std::dynamic_pointer_cast<ITLoginViewController>(rootPage()));
}

namespace {

struct CallbackCase {
  const char* name;
  const char* url;
  const char* source;  // "" arrives without a source application
  bool handled;
  size_t alipayCalls, shareCalls, weChatCalls;
};

// Makes gtest print a case by its name.
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

class CallbackUrls : public testing::TestWithParam<CallbackCase> {};

}  // namespace

TEST_P(CallbackUrls, GoToTheLibraryThatOwnsThem) {
  const CallbackCase& c = GetParam();
  AppHarness app;
  app.launch();
  // deliverURL returns whether the app handled the URL; an empty source stands for no source
  // application.
  EXPECT_EQ(ui().deliverURL(c.url, c.source), c.handled);
  EXPECT_EQ(plat::AlipayService::shared().calls("processOrderWithPaymentResult").size(), c.alipayCalls);
  EXPECT_EQ(plat::SocialShare::shared().calls("handleOpenURL").size(), c.shareCalls);
  EXPECT_EQ(plat::WeChatApi::shared().calls("handleOpenURL").size(), c.weChatCalls);
}

// Only the safepay URL goes to Alipay alone. Every other URL, handled or not and with or without a
// source, reaches the share library and WeChat once each, and unknown URLs return false.
INSTANTIATE_TEST_SUITE_P(
    Startup, CallbackUrls,
    testing::Values(
        CallbackCase{"SafepayWithSource", "zavuzededuduro://safepay/?x", "com.alipay.iphoneclient", true, 1, 0, 0},
        CallbackCase{"SafepayWithoutSource", "zavuzededuduro://safepay/?x", "", true, 1, 0, 0},
        CallbackCase{"WeChatReplyWithSource", "wx0000000000000000://pay/?ret=0", "com.tencent.xin", true, 0, 1, 1},
        CallbackCase{"WeiboReplyWithoutSource", "wb123456789://response", "", true, 0, 1, 1},
        CallbackCase{"UnknownWithSource", "other://x", "com.example", false, 0, 1, 1},
        CallbackCase{"UnknownWithoutSource", "other://x", "", false, 0, 1, 1}),
    [](const testing::TestParamInfo<CallbackCase>& c) { return c.param.name; });

TEST(Startup, APushIsRoutedWithItsStatusAndAnApsOfItsOwnWhenItHadNone) {
  AppHarness app;
  app.logIn("u-1001", "tok-1");
  app.launch();
  std::vector<nlohmann::json> routed;
  auto& center = plat::Application::current().notificationCenter();
  int marker = 0;
  center.addObserver(&marker, "tTNotificationMessageInfo",
                     [&](const plat::Notification& n) { routed.push_back(n.info()); });

  // Three payloads: one without aps, an empty one, and one with its own aps.
  ui().deliverRemoteNotification({{"toId", "u-1001"}, {"type", "Auction"}});
  ui().deliverRemoteNotification(nlohmann::json::object());
  ui().deliverRemoteNotification({{"aps", {{"badge", 4}, {"alert", "hi"}}}, {"toId", "u-1001"}});
  center.removeObserver(&marker);

  // Every payload, the empty one included, reaches the push client, yet only two are posted for
  // routing.
  EXPECT_EQ(plat::PushClient::shared().calls("handleRemoteNotification").size(), 3u);
  ASSERT_EQ(routed.size(), 2u);  // the empty payload goes to the push client only
  EXPECT_EQ(
      routed[0],
      (nlohmann::json{{"aps", {{"status", "IT_PUSHMESSAGE_STATUS_PUSH"}}}, {"toId", "u-1001"}, {"type", "Auction"}}));
  // An existing aps keeps its badge and alert and gains the status.
  EXPECT_EQ(routed[1]["aps"],
            (nlohmann::json{{"badge", 4}, {"alert", "hi"}, {"status", "IT_PUSHMESSAGE_STATUS_PUSH"}}));
}

TEST(Startup, ANotificationWithACompletionCallsItOnceWithNewData) {
  AppHarness app;
  app.launch();
  int calls = 0;
  plat::BackgroundFetchResult result = plat::BackgroundFetchResult::Failed;
  // Called directly on the delegate; the check right after shows the completion runs before the
  // call returns.
  app.delegate->didReceiveRemoteNotification(ui(), {{"toId", "x"}}, [&](plat::BackgroundFetchResult r) {
    ++calls;
    result = r;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result, plat::BackgroundFetchResult::NewData);
}

TEST(Startup, LogoutCleanUpReachesTheBadgeAndTheOutsideAccount) {
  AppHarness app;
  app.launch();
  ui().setApplicationIconBadgeNumber(9);
  // Clearing the stored data of the "WEIXIN" party also zeroes the badge and asks the share
  // library to cancel authorisation with the argument "22".
  ITCommonUtil::removeNSUserDefaultsWithPartyType("WEIXIN");
  EXPECT_EQ(ui().applicationIconBadgeNumber(), 0);
  EXPECT_EQ(plat::SocialShare::shared().calls("cancelAuthWithType").at(0).argument, "22");
}

TEST(Startup, DefaultLocationIsShenzhen) {
  AppHarness app;
  app.launch();
  // setDefaultLocation stores a location that getLocationDefault then returns, and logs that it
  // did so.
  app.delegate->setDefaultLocation();
  auto location = ITCommonUtil::getLocationDefault();
  ASSERT_TRUE(location);
  EXPECT_EQ(location->code, "440300");
  EXPECT_EQ(location->cityName, "深圳市");
  EXPECT_NE(app.test.logText().find("设置默认lbs数据"), std::string::npos);
}
