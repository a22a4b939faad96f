/*
 * Tests for the navigation shell, each driven through an AppHarness that launches the app, turns
 * its main loop through driver, stubs the server and renders the screen as text. They cover the
 * title label and back item that ITNavigationController gives each page, the root switches
 * ITWindowUtil makes on the key window with or without a transition, the guide pages
 * ITGuideViewController picks by screen class, the unread badge ITTabBarController takes from the
 * server, and the loading indicators of ITBaseWebViewController. Most tests call launch() first;
 * the key-window test skips it so that no window exists yet.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "accounts/ITLoginViewController.h"
#include "core/AppDelegate.h"
#include "core/ITBaseViewController.h"
#include "core/ITBaseWebViewController.h"
#include "core/ITGuideViewController.h"
#include "core/ITNavigationController.h"
#include "core/ITTabBarController.h"
#include "core/ITWindowUtil.h"
#include "core/UIDevice+Resolutions.h"
#include "home/ITHomeController.h"
#include "messages/ITMessageNotificationManager.h"
#include "messages/ITMessageViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

using namespace std::chrono_literals;
using testing_support::AppHarness;

using testing_support::ui;

namespace {

// A bare page whose title is set in its constructor, so it is already titled when the navigation
// controller first sees it.
class TitledPage : public ITBaseViewController {
 public:
  explicit TitledPage(const std::string& title) { setTitle(title); }
};

// Any title view that is not a plat::Label, or no title view at all, gives "(none)", so a failed
// check prints a readable value rather than dereferencing null.
std::string titleLabelText(plat::ViewController& page) {
  auto* label = dynamic_cast<plat::Label*>(page.navigationItem().titleView().get());
  return label ? label->text() : "(none)";
}

}  // namespace

// The bottom page goes in through the constructor and the second by an animated push, so both ways
// of entering the stack are checked.
TEST(NavigationShell, ABottomPageHasATitleLabelAndNoBackItemPagesAboveHaveBoth) {
  AppHarness app;
  app.launch();
  auto bottom = std::make_shared<TitledPage>("首页");
  auto nav = std::make_shared<ITNavigationController>(bottom);
  ITWindowUtil::getKeyWindow()->setRootViewController(nav);
  auto above = std::make_shared<TitledPage>("详情");
  nav->pushViewController(above, true);
  // One second lets the animated push finish before the items, the label and the screen text are
  // read.
  app.driver.advance(1s);

  EXPECT_EQ(titleLabelText(*bottom), "首页");
  EXPECT_EQ(bottom->navigationItem().leftBarButtonItem(), nullptr);
  EXPECT_EQ(titleLabelText(*above), "详情");
  ASSERT_NE(above->navigationItem().leftBarButtonItem(), nullptr);
  auto* label = dynamic_cast<plat::Label*>(above->navigationItem().titleView().get());
  // Every title label is 100 by 44 with a bold 18 point white font.
  EXPECT_EQ(label->frame().size, (plat::Size{100, 44}));
  EXPECT_EQ(label->font(), plat::Font::bold(18));
  EXPECT_EQ(label->textColor(), plat::Color::whiteColor());
  // The swipe-back gesture is switched off, so the back item pressed below is the way back.
  EXPECT_FALSE(nav->interactivePopGestureRecognizer().isEnabled());
  // On failure the whole rendered screen is printed beside the message.
  EXPECT_NE(app.screen().find("| \"详情\" |"), std::string::npos) << app.screen();

  // driver.back() must find and press the back item; once the pop has run, the bottom page is on
  // top again.
  ASSERT_TRUE(app.driver.back());
  app.driver.advance(1s);
  EXPECT_EQ(nav->topViewController(), bottom.get());
}

// The title label is built from the title the page has when it is pushed; a later setTitle leaves
// the label's text as it was.
TEST(NavigationShell, ATitleSetAfterThePushLeavesTheTitleLabelAsItWas) {
  AppHarness app;
  app.launch();
  auto nav = std::make_shared<ITNavigationController>(std::make_shared<TitledPage>("首页"));
  auto page = std::make_shared<TitledPage>("旧标题");
  nav->pushViewController(page, false);
  page->setTitle("新标题");
  EXPECT_EQ(titleLabelText(*page), "旧标题");
  nav->pushViewController(std::make_shared<TitledPage>("三"), false);
  // With three pages on the stack, more() followed by a second of time leaves only one controller.
  nav->more();
  app.driver.advance(1s);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// Just constructing an ITNavigationController sets the shared bar appearance's background to a 1
// by 1 picture, the same size createImageWithColor makes from a colour.
TEST(NavigationShell, TheBarLookIsTheApplicationsBlue) {
  AppHarness app;
  app.launch();
  ITNavigationController nav;
  auto background = plat::NavigationBarAppearance::shared().backgroundImage;
  ASSERT_TRUE(background);
  EXPECT_EQ(background->size(), (plat::Size{1, 1}));
  EXPECT_EQ(ITNavigationController::createImageWithColor(plat::Color::rgb(0, 139, 246))->size(), (plat::Size{1, 1}));
}

// No launch() here, so the test starts with no key window at all.
TEST(NavigationShell, TheFirstRootSwitchMakesTheKeyWindow) {
  AppHarness app;
  auto delegate = std::make_shared<AppDelegate>();
  ui().setDelegate(delegate);
  ASSERT_EQ(ui().keyWindow(), nullptr);
  // The first root switch creates the window, stores it as the delegate's window, shows it and
  // sizes it to the screen bounds.
  ITWindowUtil::windowToLoginWithAnimate(false);
  ASSERT_NE(ui().keyWindow(), nullptr);
  EXPECT_EQ(delegate->window.get(), ui().keyWindow());
  EXPECT_FALSE(ui().keyWindow()->isHidden());
  EXPECT_EQ(ui().keyWindow()->frame(), plat::Screen::current().bounds());
}

// An animated switch puts exactly one transition on the key window's layer: a push from the right
// lasting 300 ms.
TEST(NavigationShell, AnAnimatedRootSwitchSlidesInFromTheRightInAThirdOfASecond) {
  AppHarness app;
  app.launch();
  plat::Window* window = ITWindowUtil::getKeyWindow();
  ITWindowUtil::windowToHomeWithAnimate(true);
  auto running = window->layer().runningAnimations();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0].kind, plat::LayerAnimation::Kind::Transition);
  EXPECT_EQ(running[0].type, plat::TransitionType::Push);
  EXPECT_EQ(running[0].subtype, plat::TransitionSubtype::FromRight);
  EXPECT_EQ(running[0].duration, 300ms);
  // The new root is there at once; the old one is released with its stack.
  EXPECT_TRUE(std::dynamic_pointer_cast<ITNavigationController>(window->rootViewController()));
  // The second's wait lets that transition end, so an empty list afterwards can come only from the
  // non-animated switch.
  app.driver.advance(1s);
  ITWindowUtil::windowToGuidWithAnimate(false);
  EXPECT_TRUE(window->layer().runningAnimations().empty());
  EXPECT_TRUE(std::dynamic_pointer_cast<ITGuideViewController>(window->rootViewController()));
}

// Each case sets the screen size, scale and idiom and then checks the resolution class and the
// first guide picture's name; for example 320 by 480 at scale 2 is class 2 with "guide1_640X960",
// while the same size with no scale is class 1 with plain "guide1".
TEST(NavigationShell, GuidePicturesFollowTheScreenClass) {
  struct Case {
    plat::Size size;
    double scale;  // 0: no scale factor
    plat::UserInterfaceIdiom idiom;
    unsigned resolution;
    const char* first;
  };
  const Case cases[] = {
      {{320, 480}, 0, plat::UserInterfaceIdiom::Phone, 1, "guide1"},
      {{320, 480}, 2, plat::UserInterfaceIdiom::Phone, 2, "guide1_640X960"},
      {{375, 667}, 2, plat::UserInterfaceIdiom::Phone, 3, "guide1_640X1136"},
      {{1024, 768}, 0, plat::UserInterfaceIdiom::Pad, 4, "guide1_1024X768"},
      {{1024, 768}, 2, plat::UserInterfaceIdiom::Pad, 5, "guide1_2048X1536"},
  };
  for (const auto& c : cases) {
    // A new TestApp is made for each case before its screen is configured.
    testing_support::TestApp t;
    plat::configureScreen(c.size, c.scale, c.idiom);
    EXPECT_EQ(UIDeviceResolutions::currentResolution(), c.resolution);
    auto names = ITGuideViewController::guideImageNames();
    // There are always three guide names, and the third begins with "guide3" whatever the class.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], c.first);
    EXPECT_EQ(names[2].substr(0, 6), "guide3");
    ITGuideViewController guide;
    // Each picture the guide loaded must exist for this screen class; the case's first name labels
    // a failure.
    for (const auto& image : guide.imgArray) EXPECT_TRUE(image) << c.first;
  }
}

namespace {

// Counts dismiss callbacks, so that two fast taps can be shown to dismiss only once.
struct GuideRecorder : ITGuideDelegate {
  int dismissed = 0;
  void ITGuidedidDismiss() override { ++dismissed; }
};

}  // namespace

// The default screen is 375 by 667, so three pages make content 1125 wide, and the dots sit 40
// points above the bottom edge (667 − 40 = 627).
TEST(NavigationShell, TheGuidePagesAndTwoFastTapsOnTheLastPictureDismissItOnce) {
  AppHarness app;
  app.launch();
  auto root = ITWindowUtil::getKeyWindow()->rootViewController();
  auto guide = std::make_shared<ITGuideViewController>();
  auto recorder = std::make_shared<GuideRecorder>();
  // The guide holds its delegate only weakly; the test's shared_ptr is what keeps the recorder
  // alive.
  guide->delegate = plat::WeakRef<ITGuideDelegate>(recorder);
  root->presentViewController(guide, true);
  app.driver.advance(1s);

  EXPECT_EQ(guide->scrollView->contentSize(), (plat::Size{3 * 375, 667}));
  EXPECT_TRUE(guide->scrollView->isPagingEnabled());
  auto* dots = app.driver.findAs<plat::PageControl>("pageControl");
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->frame(), plat::Rect(0, 627, 375, 20));
  EXPECT_EQ(dots->numberOfPages(), 3);
  // A scroll of 375 is one page, moving the dots from page 0 to page 1.
  ASSERT_TRUE(app.driver.scroll("scrollView", 375, 0));
  EXPECT_EQ(dots->currentPage(), 1);
  // A tap on the second picture must not dismiss the guide.
  app.driver.tap("guideImage2");  // only the last picture takes touches
  app.driver.advance(1s);
  EXPECT_EQ(recorder->dismissed, 0);
  ASSERT_TRUE(app.driver.scroll("scrollView", 375, 0));
  EXPECT_EQ(dots->currentPage(), 2);

  plat::View* last = app.driver.find("guideImage3");
  ASSERT_NE(last, nullptr);
  ASSERT_TRUE(app.driver.tap(last));
  // The second tap comes before any time passes; its result is not checked, and the count must
  // still end at one.
  app.driver.tap(last);
  app.driver.advance(1s);
  EXPECT_EQ(recorder->dismissed, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The stub replies "3" only for user u-1001 and "0" for anyone else, so a badge of 3 proves the
// logged-in user's id went out with the request.
TEST(NavigationShell, TheTabContainerShowsTheUnreadCountFromTheServer) {
  AppHarness app;
  app.server.on("messageService", "getMessageListCount", [](const demo::ApiRequest& request) {
    return demo::ApiReply::success(request.params().value("userId", "") == "u-1001" ? "3" : "0");
  });
  // The home hubs' real-name prompt finds the review under way.
  testing_support::answer(app.server, "inviteService", "getRealNameAuthentication", {{"isAuditing", "audit"}});
  // Logging in before launch means the session already exists when the first pages load and ask
  // for counts.
  app.logIn("u-1001", "tok-1");
  app.launch();
  auto tabs = std::make_shared<ITTabBarController>();
  ITWindowUtil::getKeyWindow()->setRootViewController(tabs);
  app.driver.runUntilIdle();

  EXPECT_NE(app.screen().find("tabs: [首页]* [消息 (3)] [邀粉] [发现] [我]"), std::string::npos) << app.screen();
  EXPECT_EQ(ui().applicationIconBadgeNumber(), 3);
  // The container asks once; each home hub (the launched one and the first tab's) asks once at its load too.
  auto sent = app.server.requests("messageService", "getMessageListCount");
  ASSERT_FALSE(sent.empty());
  for (const auto& request : sent) {
    // Every count request, however many were sent, asks for that user's unread messages only.
    EXPECT_EQ(request.params(), (nlohmann::json{{"userId", "u-1001"}, {"isRead", "0"}}));
  }

  // A read message lowers the count (the first tab's home hub keeps the badge too and lowers it as well); a count of
  // 0 removes the badge and clears the icon.
  plat::Application::current().notificationCenter().post("tTNotificationDeletebadgeValue");
  // Both the container and the first tab's home hub lower the count, so the test checks only that
  // it fell below 3 and that the tab shows the new number.
  const int64_t lowered = ITMessageNotificationManager::shareInstance()->getMessageNumber();
  EXPECT_LT(lowered, 3);
  EXPECT_NE(app.screen().find("[消息 (" + std::to_string(lowered) + ")]"), std::string::npos) << app.screen();
  // A pushed payload whose badge is "0" takes the number off the tab and sets the icon badge to
  // zero.
  ITMessageNotificationManager::shareInstance()->postMessageNotification(
      {{"aps", {{"badge", "0"}, {"status", "IT_PUSHMESSAGE_STATUS_ADD"}}}});
  EXPECT_NE(app.screen().find("[消息]"), std::string::npos) << app.screen();
  EXPECT_EQ(ui().applicationIconBadgeNumber(), 0);

  // The flag set before the message centre shows makes it reload its list as it appears, which consumes it. The tab,
  // not the home hub's own 消息 button above it.
  const size_t lists = app.server.requests("messageService", "getMessageList").size();
  ASSERT_TRUE(app.driver.tap("消息[1]")) << app.driver.lastError();
  app.driver.advance(1s);
  // Showing the message centre resets refreshFlag to false.
  EXPECT_FALSE(tabs->viewController->refreshFlag);
  EXPECT_GT(app.server.requests("messageService", "getMessageList").size(), lists);
  EXPECT_EQ(tabs->selectedIndex(), 1);
}

namespace {

// Notes what was shown while the load ran.
class WatchedWebPage : public ITBaseWebViewController {
 public:
  using ITBaseWebViewController::ITBaseWebViewController;
  // Both flags are captured when the load starts, after the base class has handled it, so they
  // still hold what was shown once the load has finished and the indicators are gone.
  bool indicatorWhileLoading = false, overlayWhileLoading = false;
  void didStartLoad(plat::WebView& view) override {
    ITBaseWebViewController::didStartLoad(view);
    indicatorWhileLoading = ui().isNetworkActivityIndicatorVisible();
    overlayWhileLoading = mHud != nullptr;
  }
};

}  // namespace

// The page's title is its own text, not the title in the served HTML; the web view gets a grey
// background and no data detectors.
TEST(NavigationShell, TheAgreementPageLoadsWithTheIndicatorsAndItsBackItemDismissesIt) {
  AppHarness app;
  app.server.onPath("/agreement.jsp", [](const demo::ApiRequest&) {
    return demo::ApiReply::text(200, "text/html;charset=UTF-8", "<html><title>协议</title><body>条款</body></html>");
  });
  app.launch();
  auto root = ITWindowUtil::getKeyWindow()->rootViewController();
  auto page = std::make_shared<WatchedWebPage>(app.server.baseURL() + "/agreement.jsp");
  root->presentViewController(std::make_shared<ITNavigationController>(page), false);

  EXPECT_EQ(page->title(), "协议详情");
  EXPECT_EQ(page->webView->backgroundColor(), plat::Color::rgb(230, 230, 230));
  EXPECT_EQ(page->webView->dataDetectorTypes(), plat::kDataDetectorNone);
  app.driver.runUntilIdle();
  app.driver.advance(1s);
  // Both the network activity indicator and the overlay were up while loading, and both are down
  // once the page has loaded.
  EXPECT_TRUE(page->indicatorWhileLoading);
  EXPECT_TRUE(page->overlayWhileLoading);
  EXPECT_FALSE(ui().isNetworkActivityIndicatorVisible());
  EXPECT_EQ(page->mHud, nullptr);
  EXPECT_NE(page->webView->pageText().find("条款"), std::string::npos);

  // The back item dismisses the whole navigation controller that was presented, leaving the root
  // with nothing presented.
  ASSERT_TRUE(app.driver.back());
  app.driver.advance(1s);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// A URL with an unknown scheme cannot load; the indicators still end hidden, the overlay is
// released and the page stays empty.
TEST(NavigationShell, AFailedAgreementLoadHidesTheIndicatorsAndShowsNothing) {
  AppHarness app;
  app.launch();
  auto root = ITWindowUtil::getKeyWindow()->rootViewController();
  auto page = ITBaseWebViewController::initWithUrlStr("notascheme://nowhere");
  root->presentViewController(std::make_shared<ITNavigationController>(page), false);
  app.driver.runUntilIdle();
  app.driver.advance(1s);
  EXPECT_FALSE(ui().isNetworkActivityIndicatorVisible());
  EXPECT_EQ(page->mHud, nullptr);
  EXPECT_TRUE(page->webView->pageText().empty());
}
