// The home hub as a logged-in user meets it against the fake server: its four buttons and the pages they open or
// keep, the salon guide the first time, the unread badge as the server's count and the push router's events move
// it, the search field, the navigation bar and the swipe back, the push alias, the location flow with the city
// button, and the real-name prompt.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts/ITRealNameViewController.h"
#include "core/ITCommonUtil.h"
#include "core/ITGuideViewController.h"
#include "core/ITSelectCityController.h"
#include "home/ITFindViewController.h"
#include "home/ITHomeController.h"
#include "home/ITHomeSearchController.h"
#include "messages/ITMessageNotificationManager.h"
#include "messages/ITMessageViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/standins/map/MapCommands.h"
#include "platform/standins/map/MapVendor.h"
#include "platform/standins/push/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MemoryWarning.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITMeViewController.h"
#include "salons/ITsalonViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/ITSandboxOperation.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using nlohmann::json;
using testing_support::answer;
using testing_support::sent;

// The located row (level 2) alone.
std::optional<ITLocation> located() {
  // The located row is nullopt until a fix was geocoded and stored.
  return ITBaseDBManager::shareInstance()->getLocationDBMnager()->getLocationSDK();
}

// unread is the count reply at start-up; isAuditing is the review state the hub finds after
// start-up; fix is the position the map returns, nullopt for none; screen, when set, resizes the
// screen before launch.
struct HubOptions {
  std::string unread = "0";
  std::string isAuditing = "audit";
  std::optional<plat::Coordinate> fix;
  bool realName = false;
  std::string realNameStatus;
  bool gotoHome = false;  // the two registration flags as start-up leaves them for the hub
  bool lineRealName = false;
  std::optional<plat::Size> screen;
};

// The launched client with user u-1 at home; the hub's own calls answered as the options say.
struct HubApp {
  // Order matters: the screen size and every reply are set before launch, since start-up makes the
  // first hub, which asks at once.
  explicit HubApp(const HubOptions& o = {}) {
    if (o.screen) plat::Screen::current().setSize(*o.screen);
    answer(h.server, "messageService", "getMessageListCount", o.unread);
    // The hub that start-up makes finds the review under way and prompts nothing.
    answer(h.server, "inviteService", "getRealNameAuthentication", {{"isAuditing", "audit"}});
    answer(h.server, "requirementService", "getAuthenticationAll", {{"realName", {{"realName", "林晓"}}}});
    answer(h.server, "userService", "saveUserCityCode", nullptr);
    answer(h.server, "userService", "changeUserPlace", nullptr);
    plat::MapVendor::shared().setLocationFix(o.fix);
    // Reverse geocoding answers with the large-city centres, so a fix resolves to a city name and
    // code.
    plat::MapVendor::shared().setGeoCodeCities(plat::largeCityCentres());
    ITUser user = testing_support::testUser("u-1", "tok-1");
    // The stored id differs from the login id. The push alias test ("u_1_a") and the location
    // reports ("u-1-a") use this one.
    user.userId = "u-1-a";
    user.isRealName = o.realName;
    user.realNameStatus = o.realNameStatus;
    EXPECT_TRUE(h.logIn(user));
    EXPECT_TRUE(h.launch());
    // Start-up raises the prompt's flag; the test decides what the hub finds.
    h.driver.settle();
    // Replaced after start-up has settled, so only a hub made later reads the test's review state.
    answer(h.server, "inviteService", "getRealNameAuthentication", {{"isAuditing", o.isAuditing}});
    // Written after start-up so its own values of the two flags are overwritten.
    ITCommonUtil::setGotoHomeReadNameValue(o.gotoHome);
    ITCommonUtil::setLineReannameValue(o.lineRealName);
  }
  plat::NavigationController* nav() {
    return dynamic_cast<plat::NavigationController*>(
        plat::UiApplication::shared().keyWindow()->rootViewController().get());
  }
  // The hub is the navigation stack's first controller.
  ITHomeController* hub() { return dynamic_cast<ITHomeController*>(nav()->viewControllers().front().get()); }
  plat::ViewController* top() { return nav()->topViewController(); }
  void back() {
    ASSERT_TRUE(h.driver.back()) << h.driver.lastError() << "\n" << h.screen();
    h.driver.settle();
  }
  // The city button's title is the shown city.
  std::string city() { return hub()->LeftLocation->currentTitle(); }
  bool badgeShown() { return !hub()->badgeView->isHidden(); }
  // The app icon's badge number, which the tests keep equal to the unread count.
  int icon() { return plat::UiApplication::shared().applicationIconBadgeNumber(); }

  testing_support::AppHarness h;
};

// The hub's `setup` runs only at its load: a fresh hub (as a new login makes) for the flows that start there.
struct FreshHub {
  explicit FreshHub(HubApp& a) : app(a) {}
  // A new hub runs setup again with the map's current fix and the current flags. Replacing the
  // stack without animation drops the old hub.
  void reload() {
    auto hub = std::make_shared<ITHomeController>();
    app.nav()->setViewControllers({hub}, false);
    app.h.driver.settle();
  }
  HubApp& app;
};

TEST(HomeHub, ShowsItsFourButtonsOnTheArcWithTheBarHidden) {
  HubApp a;
  const std::string screen = a.h.screen();
  for (const char* title : {"主讲人沙龙", "消息", "发现", "我"}) {
    EXPECT_NE(screen.find(std::string("\"") + title + "\""), std::string::npos) << title << "\n" << screen;
  }
  // No "bar:" line on screen: the navigation bar is hidden over the hub.
  EXPECT_EQ(screen.find("bar:"), std::string::npos) << screen;
  EXPECT_EQ(a.hub()->title(), "Velomi");
  // The first button highest, the last lowest, all right of the round picture's left edge.
  double lastY = -1e9;
  // Tags 999 to 1002: each button lies lower than the one before.
  for (int tag = 999; tag <= 1002; ++tag) {
    auto* button = a.hub()->view()->viewWithTag(tag);
    ASSERT_NE(button, nullptr) << tag;
    EXPECT_GT(button->frame().origin.y, lastY) << tag;
    lastY = button->frame().origin.y;
  }
}

TEST(HomeHub, TheSalonGuideComesOnceOverTheSalonList) {
  HubApp a;
  auto& defaults = plat::Application::current().userDefaults();
  // The key is empty before the salon list is first opened.
  EXPECT_EQ(defaults.stringForKey("it_salon_loaded"), "");
  a.h.tap("主讲人沙龙");
  // The guide is presented over the hub while the salon list is pushed, and the key becomes "YES".
  EXPECT_TRUE(std::dynamic_pointer_cast<ITGuideViewController>(a.hub()->presentedViewController()));
  EXPECT_TRUE(dynamic_cast<ITsalonViewController*>(a.top()));
  EXPECT_EQ(defaults.stringForKey("it_salon_loaded"), "YES");
  a.hub()->dismissViewController(false);
  a.h.driver.settle();
  auto* first = a.top();
  a.back();
  a.h.tap("主讲人沙龙");
  EXPECT_FALSE(a.hub()->presentedViewController());
  ASSERT_TRUE(dynamic_cast<ITsalonViewController*>(a.top()));
  // The salon list is not kept by the hub.
  EXPECT_NE(a.top(), first);  // a new list each time
}

TEST(HomeHub, HeldPagesAreTheSameOnEveryTapUntilAMemoryWarningFindsThemOffTheStack) {
  HubApp a;
  a.h.tap("消息");
  auto* centre = dynamic_cast<ITMessageViewController*>(a.top());
  ASSERT_NE(centre, nullptr) << a.h.screen();
  // The first show starts with the refresh flag down.
  EXPECT_FALSE(centre->refreshFlag);
  // Counts the list reads so far, to show the second tap reads again.
  const size_t asked = a.h.server.requests("messageService", "getMessageList").size();
  a.back();
  a.h.tap("消息");
  // The message centre is held: the same page returns on the next tap.
  EXPECT_EQ(a.top(), centre);
  // The hub raised the centre's refresh flag; the centre took it on appearing and read its list again.
  EXPECT_FALSE(centre->refreshFlag);
  EXPECT_GT(a.h.server.requests("messageService", "getMessageList").size(), asked);
  a.back();
  a.h.tap("发现");
  auto* find = a.top();
  EXPECT_TRUE(dynamic_cast<ITFindViewController*>(find));
  a.back();
  a.h.tap("我");
  auto* me = a.top();
  EXPECT_TRUE(dynamic_cast<ITMeViewController*>(me));
  a.back();
  a.h.tap("发现");
  EXPECT_EQ(a.top(), find);

  // The find page is on the stack and stays; the other two go and come back new.
  plat::postMemoryWarning();
  a.h.driver.settle();
  EXPECT_EQ(a.hub()->foundViewCtrl.get(), find);
  EXPECT_EQ(a.hub()->meViewCtrl, nullptr);
  EXPECT_EQ(a.hub()->messageViewCtrl, nullptr);
  a.back();
  a.h.tap("消息");
  // A page made anew after the warning starts with its refresh flag down.
  EXPECT_FALSE(dynamic_cast<ITMessageViewController*>(a.top())->refreshFlag);
}

TEST(HomeHub, TheBarShowsAndTheSwipeBackWorksOnEveryPageAboveTheHubOnly) {
  HubApp a;
  auto& swipe = a.nav()->interactivePopGestureRecognizer();
  a.h.tap("发现");
  EXPECT_NE(a.h.screen().find("bar:"), std::string::npos) << a.h.screen();
  EXPECT_TRUE(swipe.isEnabled());
  // An empty identifier swipes over the whole screen.
  ASSERT_TRUE(a.h.driver.swipe("", plat::kSwipeRight)) << a.h.driver.lastError();
  a.h.driver.settle();
  EXPECT_EQ(a.top(), a.hub());
  EXPECT_EQ(a.h.screen().find("bar:"), std::string::npos) << a.h.screen();
  // On the hub itself the swipe back is disabled.
  EXPECT_FALSE(swipe.isEnabled());
}

TEST(HomeHub, TheSearchFieldOpensTheSearchPageWhoseOwnFieldTakesTheKeyboard) {
  HubApp a;
  a.h.tap("searchBar");
  auto* search = dynamic_cast<ITHomeSearchController*>(a.top());
  ASSERT_NE(search, nullptr) << a.h.screen();
  // The hub's field never starts editing; the search page's own does.
  EXPECT_FALSE(a.hub()->searchBar->isFirstResponder());
  EXPECT_TRUE(search->searchBar->isFirstResponder()) << a.h.screen();
}

TEST(HomeHub, TheUnreadBadgeFollowsTheServersCountAndThePushRoutersEvents) {
  struct Step {
    const char* what;
    json event;  // posted through the push router
    int expected;
  };
  // add takes the badge as a string or a number, to show both are read.
  auto add = [](json badge) { return json{{"aps", {{"badge", badge}, {"status", "IT_PUSHMESSAGE_STATUS_ADD"}}}}; };
  const json del = {{"aps", {{"status", "IT_PUSHMESSAGE_STATUS_DELETE"}}}};
  const json reset = {{"aps", {{"status", "IT_PUSHMESSAGE_STATUS_RESET"}}}};
  // One router for all steps, so each count continues from the one before. Add sets the count to
  // its badge (2 to 3), delete takes one, a push for this user's id sets it, and a push for
  // another id leaves it. Reset gives 0, and delete at 0 stays 0. A badge beyond any int gives 0.
  const Step steps[] = {
      {"add 3", add("3"), 3},
      {"delete", del, 2},
      {"push for me", {{"aps", {{"badge", 5}, {"status", "IT_PUSHMESSAGE_STATUS_PUSH"}}}, {"toId", "u-1-a"}}, 5},
      {"push for another", {{"aps", {{"badge", 9}, {"status", "IT_PUSHMESSAGE_STATUS_PUSH"}}}, {"toId", "u-2"}}, 5},
      {"reset", reset, 0},
      {"delete at zero", del, 0},
      {"add without a number", add("many"), 0},
      {"add 1", add(1), 1},
      {"push whose count no int holds",
       {{"aps", {{"alert", "x"}, {"badge", 1e30}, {"status", "IT_PUSHMESSAGE_STATUS_PUSH"}}}, {"toId", "u-1-a"}},
       0},
  };
  HubOptions o;
  o.unread = "2";
  HubApp a(o);
  // The server's count of "2" shows the badge and sets the icon to 2.
  EXPECT_TRUE(a.badgeShown());
  EXPECT_EQ(a.icon(), 2);
  auto router = ITMessageNotificationManager::shareInstance();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    router->postMessageNotification(s.event);
    EXPECT_EQ(router->getMessageNumber(), s.expected);
    EXPECT_EQ(a.badgeShown(), s.expected > 0);
    EXPECT_EQ(a.icon(), s.expected);
  }
}

TEST(HomeHub, ABlankOrRefusedCountLeavesTheStoredCount) {
  struct Case {
    const char* code;
    const char* count;
    bool refused;
  };
  // A count of only blanks on success, and a refused call with an empty count: both keep the
  // stored 4.
  for (const Case& c : {Case{"SUCCESS", " ", false}, Case{"SERVER_BUSY", "", true}}) {
    SCOPED_TRACE(c.code);
    testing_support::AppHarness h;
    // Stored before launch, as an earlier session would have left it.
    plat::Application::current().userDefaults().setInteger("MessageNumber", 4);
    answer(h.server, "messageService", "getMessageListCount", c.count, c.code);
    answer(h.server, "inviteService", "getRealNameAuthentication", {{"isAuditing", "audit"}});
    ASSERT_TRUE(h.logIn("u-1", "tok-1"));
    ASSERT_TRUE(h.launch());
    EXPECT_EQ(ITMessageNotificationManager::shareInstance()->getMessageNumber(), 4);
    EXPECT_EQ(plat::UiApplication::shared().applicationIconBadgeNumber(), 4);
    if (c.refused) {
      // A code without a text is never shown bare.
      EXPECT_NE(testing_support::toastLine(h.screen()).find(plat::localized("SYS_ERROR")), std::string::npos)
          << h.screen();
    }
  }
}

TEST(HomeHub, SetsThePushAliasToTheUsersIdWithUnderscores) {
  HubApp a;
  // The alias is the user id "u-1-a" with each hyphen replaced by an underscore.
  EXPECT_EQ(plat::PushClient::shared().alias(), "u_1_a");
}

TEST(HomeHub, ASmallPhoneShowsTheSmallRoundPicture) {
  HubOptions o;
  // A 320 by 480 screen picks the small round picture.
  o.screen = plat::Size{320, 480};
  HubApp a(o);
  EXPECT_NE(a.h.screen().find("home_bg_round_4s"), std::string::npos) << a.h.screen();
}

// --- location

TEST(HomeLocation, TheFirstFixIsGeocodedStoredReportedAndShown) {
  HubOptions o;
  // The map returns a fix at start-up; the city and code come from the geocoded large-city
  // centres.
  o.fix = plat::Coordinate{39.9042, 116.4074};
  HubApp a(o);
  EXPECT_EQ(a.city(), "北京市");
  auto row = located();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->code, "110000");
  EXPECT_EQ(row->cityName, "北京市");
  // Stored with six decimals, the same strings the changeUserPlace report carries.
  EXPECT_EQ(row->latitude, "39.904202");
  EXPECT_EQ(sent(a.h.server, "userService", "saveUserCityCode"),
            (std::vector<json>{{{"userId", "u-1-a"}, {"code", "110000"}}}));
  EXPECT_EQ(sent(a.h.server, "userService", "changeUserPlace"),
            (std::vector<json>{{{"userId", "u-1-a"}, {"latitude", "39.904202"}, {"longitude", "116.407402"}}}));
  // The recent-cities file holds the located city as a label and value pair.
  auto recent = ITSandboxOperation::getarrayWithContentsOfFile("locationCity.plist");
  EXPECT_EQ(recent, (json{{{"label", "北京市"}, {"value", "110000"}}}));

  // A later fix is not handled.
  plat::MapVendor::shared().deliverLocation(plat::Coordinate{31.2304, 121.4737});
  a.h.driver.settle();
  EXPECT_EQ(a.city(), "北京市");
  EXPECT_EQ(sent(a.h.server, "userService", "saveUserCityCode").size(), 1u);
}

TEST(HomeLocation, WithoutAFixTheDefaultCityIsShown) {
  HubApp a;
  // Without a fix the default row, 深圳市 with code 440300, is shown and nothing is reported.
  EXPECT_EQ(a.city(), "深圳市");
  auto row = ITCommonUtil::getLocationDefault();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->code, "440300");
  EXPECT_TRUE(sent(a.h.server, "userService", "saveUserCityCode").empty());
}

TEST(HomeLocation, AGeocodedNameIsMatchedWithoutItsDistrictMarks) {
  HubApp a;
  plat::ReverseGeoCodeResult answer;
  // The geocoded name carries a district mark; it still matches 上海市 and gives its code 310000.
  answer.addressDetail.city = "上海市辖区";
  plat::MapVendor::shared().setReverseGeoCodeAnswer(answer);
  plat::MapVendor::shared().setLocationFix(plat::Coordinate{31.2304, 121.4737});
  // The new hub locates again with the new answer and fix.
  FreshHub(a).reload();
  EXPECT_EQ(a.city(), "上海市");
  EXPECT_EQ(located()->cityName, "上海市");
  EXPECT_EQ(sent(a.h.server, "userService", "saveUserCityCode").back()["code"], "310000");
}

TEST(HomeLocation, ACityChosenWithTheCityButtonIsShownReportedAndKeptOverALaterFix) {
  HubApp a;
  a.h.tap("LeftLocation");
  ASSERT_TRUE(dynamic_cast<ITSelectCityController*>(a.top())) << a.h.screen();
  // Choosing a city pops back to the hub, shows the city and reports its code.
  a.h.tap("上海市");
  EXPECT_EQ(a.top(), a.hub()) << a.h.screen();
  EXPECT_EQ(a.city(), "上海市");
  EXPECT_EQ(sent(a.h.server, "userService", "saveUserCityCode").back(),
            (json{{"userId", "u-1-a"}, {"code", "310000"}}));

  // The next login locates the phone in Beijing: stored and reported, the title stays the chosen city.
  plat::MapVendor::shared().setLocationFix(plat::Coordinate{39.9042, 116.4074});
  // The new hub stores and reports the fix, but the title keeps the chosen city.
  FreshHub(a).reload();
  EXPECT_EQ(a.city(), "上海市");
  EXPECT_EQ(located()->cityName, "北京市");
  EXPECT_EQ(sent(a.h.server, "userService", "saveUserCityCode").back()["code"], "110000");
}

TEST(HomeLocation, AGeocodeErrorOrAFailedFixChangesNothing) {
  HubApp a;
  // The geocode fails, so nothing is stored or shown beyond the default.
  plat::MapVendor::shared().setReverseGeoCodeError(plat::kGeoCodeResultNotFound);
  plat::MapVendor::shared().setLocationFix(plat::Coordinate{39.9042, 116.4074});
  FreshHub(a).reload();
  EXPECT_EQ(a.city(), "深圳市");
  EXPECT_FALSE(located());
  plat::MapVendor::shared().setLocationFix(std::nullopt);
  // A failed fix also changes nothing and reports no city.
  plat::MapVendor::shared().setLocationFailure(plat::LocationError{1, "denied"});
  FreshHub(a).reload();
  EXPECT_EQ(a.city(), "深圳市");
  EXPECT_TRUE(sent(a.h.server, "userService", "saveUserCityCode").empty());
}

TEST(HomeLocation, AFailureEndsTheLocatingSoALaterFixIsNotTaken) {
  HubApp a;
  plat::MapVendor::shared().setLocationFix(std::nullopt);
  plat::MapVendor::shared().setLocationFailure(plat::LocationError{1, "denied"});
  FreshHub(a).reload();
  // Delivered after the failure, the fix is not taken: no row, no title change, no place report.
  plat::MapVendor::shared().deliverLocation(plat::Coordinate{39.9042, 116.4074});
  a.h.driver.settle();
  EXPECT_FALSE(located());
  EXPECT_EQ(a.city(), "深圳市");
  EXPECT_TRUE(sent(a.h.server, "userService", "changeUserPlace").empty());
}

// --- the real-name prompt

TEST(HomeRealName, ThePromptFollowsTheTwoFlagsAndTheReviewState) {
  struct Case {
    const char* what;
    HubOptions options;
    bool asks;        // the review state is asked
    bool prompt;      // the prompt is shown
    bool pageAtOnce;  // the real-name page is pushed without a prompt
  };
  auto make = [](bool gotoHome, bool line, const char* status, const char* auditing, bool realName = false) {
    HubOptions o;
    o.gotoHome = gotoHome;
    o.lineRealName = line;
    o.realNameStatus = status;
    o.isAuditing = auditing;
    o.realName = realName;
    return o;
  };
  // gotoHome down: nothing happens. Both flags up: the real-name page opens at once. Line flag
  // down: a notPass status asks the review state and prompts only when nothing is under review,
  // while an "audit" status or a real-name user asks nothing.
  const Case cases[] = {
      {"flag down", make(false, true, "", ""), false, false, false},
      {"straight from registration", make(true, true, "", ""), false, false, true},
      {"not passed, nothing under review", make(true, false, "notPass", ""), true, true, false},
      {"not passed, under review", make(true, false, "notPass", "audit"), true, false, false},
      {"under review already", make(true, false, "audit", ""), false, false, false},
      {"real-name user", make(true, false, "", "", true), false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HubApp a(c.options);
    // Counted after start-up, whose hub asked too, so the difference is the new hub's own calls.
    const size_t asked = sent(a.h.server, "inviteService", "getRealNameAuthentication").size();
    FreshHub(a).reload();
    EXPECT_EQ(sent(a.h.server, "inviteService", "getRealNameAuthentication").size() - asked, c.asks ? 1u : 0u);
    EXPECT_EQ(a.h.screen().find("alert: \"实名认证\"") != std::string::npos, c.prompt) << a.h.screen();
    EXPECT_EQ(dynamic_cast<ITRealNameViewController*>(a.top()) != nullptr, c.pageAtOnce) << a.h.screen();
    // With gotoHome set, the hub lowers both flags; otherwise the line flag keeps the true value
    // HubApp gave it.
    if (c.options.gotoHome) {
      EXPECT_FALSE(ITCommonUtil::getGotoHomeReadNameValue());
      EXPECT_FALSE(ITCommonUtil::getLineReannameValue());
    } else {
      EXPECT_TRUE(ITCommonUtil::getLineReannameValue());
    }
  }
}

TEST(HomeRealName, LaterLeavesTheHubAndGoNowOpensTheFilledPage) {
  HubOptions o;
  o.gotoHome = true;
  o.realNameStatus = "notPass";
  o.isAuditing = "";
  HubApp a(o);
  FreshHub(a).reload();
  // "稍后再说" leaves the hub on top and reads no certification.
  ASSERT_TRUE(a.h.driver.answerAlert("稍后再说")) << a.h.screen();
  a.h.driver.settle();
  EXPECT_EQ(a.top(), a.hub());
  EXPECT_TRUE(sent(a.h.server, "requirementService", "getAuthenticationAll").empty());

  // Once per hub: a new hub (the next login) asks again, and "现在就去" reads the record before the page opens.
  ITCommonUtil::setGotoHomeReadNameValue(true);
  FreshHub(a).reload();
  ASSERT_TRUE(a.h.driver.answerAlert("现在就去")) << a.h.screen();
  a.h.driver.settle();
  // "现在就去" reads the certification once before the real-name page opens.
  EXPECT_EQ(sent(a.h.server, "requirementService", "getAuthenticationAll").size(), 1u);
  EXPECT_TRUE(dynamic_cast<ITRealNameViewController*>(a.top())) << a.h.screen();
}

// The hub is left (a logout makes another page the window's root) while its real-name calls are on their way: the
// replies open no prompt, no page and send nothing.
TEST(HomeRealName, RepliesAfterTheHubWasLeftOpenNothingAndSendNothing) {
  struct Case {
    const char* what;
    std::function<void(HubApp&)> act;  // up to the call, the hub still shown
    std::vector<std::string> methods;  // what the action itself asks, in name order
  };
  const Case cases[] = {
      {"the review state, asked when the hub loads",
       [](HubApp& a) { a.nav()->setViewControllers({std::make_shared<ITHomeController>()}, false); },
       {"getMessageListCount", "getRealNameAuthentication"}},
      {"the certification, read after 现在就去",
       [](HubApp& a) {
         FreshHub(a).reload();
         ASSERT_TRUE(a.h.driver.answerAlert("现在就去")) << a.h.screen();
       },
       {"getAuthenticationAll", "getMessageListCount", "getRealNameAuthentication"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HubOptions o;
    o.gotoHome = true;
    o.realNameStatus = "notPass";
    o.isAuditing = "";
    HubApp a(o);
    // Requests are counted from here, so start-up's calls are left out.
    const size_t before = a.h.server.requests().size();
    c.act(a);
    // The root is replaced before settling, so every pending reply arrives after the hub was left.
    testing_support::ui().keyWindow()->setRootViewController(std::make_shared<plat::ViewController>());
    const std::string left = a.h.screen();
    a.h.driver.settle();
    // The screen as left stays unchanged through every reply.
    EXPECT_EQ(a.h.screen(), left);
    EXPECT_EQ(a.h.screen().find("alert:"), std::string::npos);
    std::vector<std::string> after;
    const auto calls = a.h.server.requests();
    for (size_t i = before; i < calls.size(); ++i) {
      // userService calls are skipped: the location reports go on after the hub is left.
      if (calls[i].service != "userService") after.push_back(calls[i].method);  // the location reports go on
    }
    // Sorted, so the order in which the calls arrived does not matter.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, c.methods);
  }
}

TEST(HomeRealName, AFailedReviewStateReadSaysSoAndShowsNoPrompt) {
  HubOptions o;
  o.realNameStatus = "notPass";
  HubApp a(o);
  // The review state read fails with a code and no text.
  answer(a.h.server, "inviteService", "getRealNameAuthentication", nullptr, "SERVER_BUSY");
  // HubApp lowered the flag, so it is raised again for the new hub.
  ITCommonUtil::setGotoHomeReadNameValue(true);
  FreshHub(a).reload();
  EXPECT_EQ(a.h.screen().find("alert:"), std::string::npos) << a.h.screen();
  EXPECT_EQ(a.h.screen().find("overlay:"), std::string::npos) << a.h.screen();
  EXPECT_NE(testing_support::toastLine(a.h.screen()).find(plat::localized("SYS_ERROR")), std::string::npos)
      << a.h.screen();
}

TEST(HomeHub, TheComingSoonEntriesOnlySaySo) {
  HubApp a;
  // The handler is called directly; it shows a toast and pushes nothing.
  a.hub()->issuedInvitationBtnClick();
  EXPECT_NE(testing_support::toastLine(a.h.screen()).find("近期将会开通，敬请期待"), std::string::npos) << a.h.screen();
  EXPECT_EQ(a.top(), a.hub());
}

}  // namespace
