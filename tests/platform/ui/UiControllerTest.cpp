/*
 * Checks the order of the view controller lifecycle callbacks for showing, pushing, popping,
 * presenting, dismissing, switching the root and selecting tabs. Every `RecordingPage` made by
 * `page()` appends its callbacks to one shared log, so a single list shows how the calls of
 * several pages interleave. The `ui_test::UiTest` fixture provides `show`, `window`, `app` and a
 * `driver`. Through the driver the tests advance the clock that animated transitions wait on, tap,
 * swipe and read a text rendering of the screen. Several tests also check the tab bar, the
 * navigation bar, the back gesture, and what a root switch does to panels shown over the old root.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"

using namespace std::chrono_literals;
using plat::NavigationController;
using plat::ViewController;
using ui_test::RecordingPage;
using Log = std::vector<std::string>;

namespace {

class ControllerTest : public ui_test::UiTest {
 protected:
  // Shared by every page made through `page()`, so the callbacks of all pages land in one list, in
  // the order they were made.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  // The name becomes the page's title, which the screen text and `title()` checks rely on.
  std::shared_ptr<RecordingPage> page(const std::string& name) { return std::make_shared<RecordingPage>(name, log); }
};

TEST_F(ControllerTest, RootOfAVisibleWindowLoadsThenAppears) {
  show(page("A"));
  // A root shown in a visible window loads, then gets both appear callbacks at once, with no
  // disappearing page.
  EXPECT_EQ(*log, (Log{"A.didLoad", "A.willAppear", "A.didAppear"}));
}

TEST_F(ControllerTest, PushAndPopFollowThePlatformOrder) {
  auto a = page("A");
  auto nav = std::make_shared<NavigationController>(a);
  show(nav);
  // Runs once without animation and once with it: both must reach the same five callbacks, and
  // only the timing differs.
  for (bool animated : {false, true}) {
    log->clear();
    auto b = page("B");
    nav->pushViewController(b, animated);
    if (animated) {
      // While the animated push runs, only the "will" callbacks have arrived; the "did" callbacks
      // wait for `kTransitionDuration` on the driver's clock.
      EXPECT_EQ(*log, (Log{"B.didLoad", "A.willDisappear", "B.willAppear"}));
      driver.advance(NavigationController::kTransitionDuration);
    }
    EXPECT_EQ(*log, (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}))
        << (animated ? "animated" : "immediate");
    log->clear();
    nav->popViewController(animated);
    // For the immediate pop, advancing the clock adds nothing, so one expectation covers both
    // modes; A is already loaded, so no didLoad appears.
    driver.advance(NavigationController::kTransitionDuration);
    EXPECT_EQ(*log, (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
  }
}

TEST_F(ControllerTest, PresentAndDismissFollowThePlatformOrder) {
  auto a = page("A");
  show(a);
  log->clear();
  auto c = page("C");
  bool presented = false;
  // The completion runs only when the presentation ends, after `kPresentationDuration`.
  a->presentViewController(c, true, [&] { presented = true; });
  EXPECT_EQ(*log, (Log{"C.didLoad", "A.willDisappear", "C.willAppear"}));
  EXPECT_FALSE(presented);
  driver.advance(ViewController::kPresentationDuration);
  EXPECT_TRUE(presented);
  // Unlike a push, the presented page's didAppear comes before the presenter's didDisappear.
  EXPECT_EQ(*log, (Log{"C.didLoad", "A.willDisappear", "C.willAppear", "C.didAppear", "A.didDisappear"}));
  EXPECT_EQ(a->presentedViewController(), c);
  // The presenter is compared against `a.get()`, a plain pointer, while `presentedViewController`
  // is compared against the owning pointer `c`.
  EXPECT_EQ(c->presentingViewController(), a.get());
  EXPECT_EQ(driver.visibleController(), c.get());

  log->clear();
  bool dismissed = false;
  c->dismissViewController(true, [&] { dismissed = true; });
  driver.advance(ViewController::kPresentationDuration);
  EXPECT_TRUE(dismissed);
  // On dismiss, the presenter's didAppear comes before the dismissed page's didDisappear.
  EXPECT_EQ(*log, (Log{"C.willDisappear", "A.willAppear", "A.didAppear", "C.didDisappear"}));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(driver.visibleController(), a.get());
}

TEST_F(ControllerTest, DismissingWhileThePresentationStillRunsLeavesThePresenterOnScreen) {
  auto a = page("A");
  show(a);
  auto c = page("C");
  a->presentViewController(c, true);
  c->dismissViewController(true);
  // The dismiss is asked for before the presentation ends; twice the duration covers both
  // animations.
  driver.advance(2 * ViewController::kPresentationDuration);
  EXPECT_EQ(a->presentedViewController(), nullptr);
  // A's view is back in the window and C's view has left it, so the early dismiss leaves no
  // half-finished presentation on screen.
  EXPECT_EQ(a->viewIfLoaded()->window(), window.get());
  EXPECT_EQ(c->viewIfLoaded()->window(), nullptr);
  EXPECT_EQ(driver.visibleController(), a.get());
}

TEST_F(ControllerTest, RootSwitchMakesTheOldRootDisappearAndReleasesIt) {
  auto a = page("A");
  std::weak_ptr<RecordingPage> weakA = a;
  show(a);
  // After this reset only the window holds A, so `weakA` expiring below shows the root switch
  // released it.
  a.reset();
  log->clear();
  window->setRootViewController(page("B"));
  // A root switch gives the same five callbacks in the same order as an immediate push.
  EXPECT_EQ(*log, (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  EXPECT_TRUE(weakA.expired());
}

TEST_F(ControllerTest, ARootSwitchWithATransitionRecordsItOnTheWindow) {
  show(page("A"));
  window->setRootViewController(page("B"));
  // The transition is added after the switch: B is visible at once, and the layer only records the
  // animation until its 300ms have passed.
  window->layer().addAnimation(
      plat::LayerAnimation::transition(plat::TransitionType::Push, plat::TransitionSubtype::FromRight, 300ms));
  ASSERT_EQ(window->layer().runningAnimations().size(), 1u);
  EXPECT_EQ(window->layer().runningAnimations()[0].subtype, plat::TransitionSubtype::FromRight);
  EXPECT_EQ(driver.visibleController()->title(), "B");
  driver.advance(300ms);
  EXPECT_TRUE(window->layer().runningAnimations().empty());
}

class RefusingTabs : public plat::TabBarControllerDelegate {
 public:
  // Refuses every tab whose page is titled "B".
  bool shouldSelectViewController(plat::TabBarController&, ViewController& vc) override { return vc.title() != "B"; }
};

TEST_F(ControllerTest, TabsShowBadgesAndAskTheirDelegate) {
  auto tabs = std::make_shared<plat::TabBarController>();
  auto refusing = std::make_shared<RefusingTabs>();
  tabs->setDelegate(refusing);
  auto a = page("A"), b = page("B");
  auto nav = std::make_shared<NavigationController>(a);
  tabs->setViewControllers({nav, b});
  show(tabs);
  b->tabBarItem().setBadgeValue("5");
  // The screen text shows each tab's title, with its badge in parentheses; `*` marks the selected
  // tab, and the first tab shows its stack's root title.
  EXPECT_NE(driver.screenText().find("tabs: [A]* [B (5)]"), std::string::npos) << driver.screenText();
  driver.tap("B");
  // The delegate refused the tap, so the selection stays on the first tab.
  EXPECT_EQ(tabs->selectedIndex(), 0);
  // `std::nullopt` removes the badge and its parentheses.
  b->tabBarItem().setBadgeValue(std::nullopt);
  EXPECT_NE(driver.screenText().find("tabs: [A]* [B]"), std::string::npos);
  // A page pushed with hidesBottomBarWhenPushed hides the bar.
  auto detail = page("C");
  detail->setHidesBottomBarWhenPushed(true);
  // While a page with `hidesBottomBarWhenPushed` is on top, the tab bar is gone from the screen
  // text; popping it brings the bar back.
  nav->pushViewController(detail, false);
  EXPECT_EQ(driver.screenText().find("tabs:"), std::string::npos);
  nav->popViewController(false);
  EXPECT_NE(driver.screenText().find("tabs:"), std::string::npos);
}

TEST_F(ControllerTest, ContainersPassEventsToTheirVisibleChildOnly) {
  auto tabs = std::make_shared<plat::TabBarController>();
  auto first = std::make_shared<NavigationController>(page("A"));
  auto second = std::make_shared<NavigationController>(page("B"));
  tabs->setViewControllers({first, second});
  show(tabs);
  // Only the selected tab's stack root loads; B is not loaded yet.
  EXPECT_EQ(*log, (Log{"A.didLoad", "A.willAppear", "A.didAppear"}));
  log->clear();
  ASSERT_TRUE(driver.tap("B"));
  // Selecting a tab loads its page, which then follows the same order as an immediate push.
  EXPECT_EQ(*log, (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  EXPECT_EQ(tabs->selectedIndex(), 1);
}

TEST_F(ControllerTest, BackButtonPopsAndTheBarShowsTheItems) {
  auto a = page("A");
  auto nav = std::make_shared<NavigationController>(a);
  show(nav);
  // The bar shows the left item, the quoted title and the right item, with `-` standing for no
  // item.
  EXPECT_NE(driver.screenText().find("bar: - | \"A\" | -"), std::string::npos) << driver.screenText();
  auto b = page("B");
  b->navigationItem().setRightBarButtonItem(plat::BarButtonItem::withTitle("保存"));
  nav->pushViewController(b, false);
  // The back item shows `‹` and the previous page's title.
  EXPECT_NE(driver.screenText().find("bar: [‹ A] | \"B\" | [保存]"), std::string::npos) << driver.screenText();
  ASSERT_TRUE(driver.back()) << driver.lastError();
  driver.advance(1s);
  EXPECT_EQ(driver.visibleController(), a.get());
  // At the root there is no back item, so `back()` fails and `lastError()` says why.
  EXPECT_FALSE(driver.back());
  EXPECT_EQ(driver.lastError(), "RecordingPage has no back item");
}

TEST_F(ControllerTest, SwipeFromTheLeftEdgePopsOnlyWhileTheGestureIsOn) {
  auto nav = std::make_shared<NavigationController>(page("A"));
  show(nav);
  nav->pushViewController(page("B"), false);
  // While the gesture is disabled, a right swipe leaves both pages on the stack.
  nav->interactivePopGestureRecognizer().setEnabled(false);
  driver.swipe("", plat::kSwipeRight);
  driver.advance(1s);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  nav->interactivePopGestureRecognizer().setEnabled(true);
  driver.swipe("", plat::kSwipeRight);
  driver.advance(1s);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A toast that takes the taps of the stack it covers (a logout's, while the page waits for its end) keeps the swipe
// back from the stack as well; one that lets the taps through lets the swipe through.
TEST_F(ControllerTest, TheSwipeBackMovesNothingUnderAToastThatTakesTheTaps) {
  auto nav = std::make_shared<NavigationController>(page("A"));
  show(nav);
  nav->pushViewController(page("B"), false);
  driver.advance(1s);
  // The test relies on the pop gesture being enabled once a second page is on the stack.
  ASSERT_TRUE(nav->interactivePopGestureRecognizer().isEnabled());
  for (const bool passes : {false, true}) {
    SCOPED_TRACE(passes ? "a toast that lets the taps through" : "a toast that takes the taps");
    // The passing case pops B, so this guard makes each round start with two pages.
    if (nav->viewControllers().size() < 2) nav->pushViewController(page("B"), false);
    driver.advance(1s);
    auto toast = std::make_shared<plat::ProgressHud>(*nav->view());
    toast->setMode(plat::HudMode::Text);
    toast->setLabelText("已退出登录");
    // Whether the toast lets taps through decides whether the swipe reaches the stack under it.
    toast->setPassesTouches(passes);
    nav->view()->addSubview(toast);
    toast->show(false);
    // The swipe reports success in both rounds; only the stack size shows whether it popped.
    EXPECT_TRUE(driver.swipe("", plat::kSwipeRight)) << driver.lastError();
    driver.advance(1s);
    EXPECT_EQ(nav->viewControllers().size(), passes ? 1u : 2u);
    // Removed so the next round starts with no toast over the stack.
    toast->removeFromSuperview();
  }
}

// One delegate serves both panel types, and the prefix of each entry tells which overload ran.
class ClosedPanelDelegate : public plat::AlertViewDelegate, public plat::ActionSheetDelegate {
 public:
  Log heard;
  void didDismissWithButtonIndex(plat::AlertView&, int i) override { heard.push_back("alert " + std::to_string(i)); }
  void didDismissWithButtonIndex(plat::ActionSheet&, int i) override { heard.push_back("sheet " + std::to_string(i)); }
};

// What the old root's pages showed over it: a pop-up on the window holding the keyboard, a toast on the window, an
// alert and a sheet in windows of their own, a controller presented from the root. All of it goes with them, and
// nobody hears of a panel closed so: it was never answered.
TEST_F(ControllerTest, ARootSwitchThatClosesWhatThePagesShowedLeavesOnlyTheNewRoot) {
  show(page("A"));
  window->rootViewController()->presentViewController(page("P"), false);
  driver.advance(1s);
  // A pop-up as big as the window, holding a text field; giving the field first responder brings
  // the keyboard up, which the screen text lists as "keyboard: up".
  auto popup = plat::makeView<plat::View>("popup", window->bounds());
  auto field = plat::makeView<plat::TextField>("codeTxt", plat::Rect(20, 100, 200, 30));
  popup->addSubview(field);
  window->addSubview(popup);
  ASSERT_TRUE(field->becomeFirstResponder());
  auto toast = std::make_shared<plat::ProgressHud>(*window);
  toast->setMode(plat::HudMode::Text);
  toast->setLabelText("口令正确！");
  window->addSubview(toast);
  toast->show(false);
  auto panels = std::make_shared<ClosedPanelDelegate>();
  int handled = 0;
  auto alert = std::make_shared<plat::AlertView>("实名认证", "赴约前请先完成实名认证", panels, "取消",
                                                 std::vector<std::string>{"去认证"});
  // Counts calls to the handler, so the test can show that the close below never reaches it.
  alert->setDismissHandler([&](int) { ++handled; });
  alert->show();
  auto sheet = std::make_shared<plat::ActionSheet>("", panels, "取消", std::nullopt, std::vector<std::string>{"拍照"});
  sheet->showInView(window.get());
  driver.advance(1s);
  const std::string before = driver.screenText();
  // The test requires every overlay to be on screen before the switch, so their absence afterwards
  // means something.
  for (const char* part : {"alert:", "sheet:", "toast:", "keyboard: up", "codeTxt"}) {
    ASSERT_NE(before.find(part), std::string::npos) << part << "\n" << before;
  }

  auto next = page("Login");
  // `OverRoot::Close` makes the switch also close everything shown over the old root.
  window->setRootViewController(next, plat::OverRoot::Close);
  driver.advance(1s);
  const std::string screen = driver.screenText();
  // Adds checks that nothing is listed as covered and that the presented page "P" is gone.
  for (const char* part : {"alert:", "sheet:", "toast:", "keyboard: up", "(covered)", "codeTxt", "\"P\""}) {
    EXPECT_EQ(screen.find(part), std::string::npos) << part << "\n" << screen;
  }
  // Only the new root's view remains among the window's subviews, so the pop-up and the toast were
  // taken off.
  ASSERT_EQ(window->subviews().size(), 1u) << screen;
  EXPECT_EQ(window->subviews().front(), next->view());
  // The alert's and the sheet's own windows are gone, leaving just the main window.
  EXPECT_EQ(plat::UiApplication::shared().windows().size(), 1u);
  EXPECT_FALSE(plat::Keyboard::shared().isVisible());
  EXPECT_EQ(plat::UiApplication::shared().firstResponder(), nullptr);
  EXPECT_EQ(driver.visibleController(), next.get());
  EXPECT_FALSE(alert->isVisible());
  EXPECT_FALSE(sheet->isVisible());
  // A panel closed by the switch was never answered, so neither its delegate nor its handler hears
  // of it.
  EXPECT_EQ(panels->heard, Log{});
  EXPECT_EQ(handled, 0);
  // No alert is left to answer.
  EXPECT_FALSE(driver.answerAlert(0));
}

TEST_F(ControllerTest, PresentingTwiceFromTheSamePageIsRefused) {
  auto a = page("A");
  show(a);
  // The second present is refused: C stays presented, and the log holds a message naming the
  // refusal.
  a->presentViewController(page("C"), false);
  a->presentViewController(page("D"), false);
  EXPECT_EQ(a->presentedViewController()->title(), "C");
  EXPECT_NE(app.logText().find("which is already presenting"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ControllerTest, APageBelongsToTheWindowUntilItIsTakenOffNotWhileItIsCovered) {
  auto a = page("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto tabs = std::make_shared<plat::TabBarController>();
  tabs->setViewControllers({nav, page("T")});
  auto loose = page("L");
  EXPECT_FALSE(loose->belongsToWindow());
  // A is inside a tab stack, but nothing is shown yet, so it does not belong to a window.
  EXPECT_FALSE(a->belongsToWindow());  // no window yet
  show(tabs);
  EXPECT_TRUE(a->belongsToWindow());

  auto b = page("B");
  nav->pushViewController(b, false);
  // A page covered by a push still belongs to the window.
  EXPECT_TRUE(a->belongsToWindow());  // covered, not left
  EXPECT_TRUE(b->belongsToWindow());

  auto c = page("C");
  b->presentViewController(c, true);
  driver.advance(ViewController::kPresentationDuration);
  EXPECT_TRUE(c->belongsToWindow());
  c->dismissViewController(true);
  driver.advance(ViewController::kPresentationDuration);
  // A dismissed page stops belonging to the window.
  EXPECT_FALSE(c->belongsToWindow());

  nav->popViewController(true);
  // A popped page leaves at once, before its animated transition has finished.
  EXPECT_FALSE(b->belongsToWindow());  // left while its transition still runs
  driver.advance(NavigationController::kTransitionDuration);
  EXPECT_FALSE(b->belongsToWindow());
  EXPECT_TRUE(a->belongsToWindow());

  window->setRootViewController(page("R"));
  // The old root's stack leaves the window with the root switch.
  EXPECT_FALSE(a->belongsToWindow());
}

// A page that lays a list out from its view's height when it loads, with no autoresizing mask, as many pages do.
class ListLayoutPage : public ViewController {
 public:
  // -1 until `viewDidLoad` runs.
  double heightAtLoad = -1;
  std::shared_ptr<plat::View> list;
  void viewDidLoad() override {
    heightAtLoad = view()->bounds().height();
    // The list runs from y=40 to the bottom of the height the view had at load; with no
    // autoresizing, it would not follow a later change of the view's height.
    list = std::make_shared<plat::View>(plat::Rect(0, 40, view()->bounds().width(), heightAtLoad - 40));
    view()->addSubview(list);
  }
};

// Shows the bar for every page but the root, as the hub does for the pages it opens.
class BarForAllButTheRoot : public plat::NavigationControllerDelegate {
 public:
  void willShowViewController(NavigationController& nav, ViewController& vc, bool animated) override {
    // Hides the bar only when the page shown is the front of the stack, its root.
    nav.setNavigationBarHidden(&vc == nav.viewControllers().front().get(), animated);
  }
};

TEST_F(ControllerTest, APageIsMadeAtTheAreaItShowsInSoThatWhatItLaysOutOnLoadEndsAtTheScreensEdge) {
  const double screen = plat::Screen::current().bounds().height();
  // The status bar and the navigation bar together; every case's page starts below them.
  const double bars = plat::UiApplication::kStatusBarHeight + plat::NavigationBar::kHeight;
  auto delegate = std::make_shared<BarForAllButTheRoot>();
  struct Case {
    const char* name;
    double height;  // the area below the navigation bar
    std::function<std::shared_ptr<ListLayoutPage>()> open;
  };
  // Each case opens a page in one kind of container and gives the height it must have from load
  // onward; only the tab root subtracts the tab bar.
  const Case cases[] = {
      {"the root of a stack", screen - bars,
       [&] {
         auto p = std::make_shared<ListLayoutPage>();
         show(std::make_shared<NavigationController>(p));
         return p;
       }},
      {"pushed onto a stack", screen - bars,
       [&] {
         auto nav = std::make_shared<NavigationController>(page("A"));
         show(nav);
         auto p = std::make_shared<ListLayoutPage>();
         nav->pushViewController(p, true);
         // The push is animated, so the driver is settled before the page is measured.
         driver.settle();
         return p;
       }},
      {"pushed over a root that hides the bar", screen - bars,
       [&] {
         auto nav = std::make_shared<NavigationController>(page("A"));
         nav->setDelegate(delegate);
         // The root hides the bar, and the delegate shows it again for the pushed page, so that
         // page still sits below both bars.
         nav->setNavigationBarHidden(true, false);
         show(nav);
         auto p = std::make_shared<ListLayoutPage>();
         nav->pushViewController(p, true);
         driver.settle();
         return p;
       }},
      {"the root of a tab's stack", screen - plat::TabBar::kHeight - bars,
       [&] {
         auto p = std::make_shared<ListLayoutPage>();
         auto tabs = std::make_shared<plat::TabBarController>();
         tabs->setViewControllers({std::make_shared<NavigationController>(p), page("B")});
         show(tabs);
         return p;
       }},
      {"pushed onto a tab's stack, hiding the tab bar", screen - bars,
       [&] {
         auto nav = std::make_shared<NavigationController>(page("A"));
         auto tabs = std::make_shared<plat::TabBarController>();
         tabs->setViewControllers({nav, page("B")});
         show(tabs);
         auto p = std::make_shared<ListLayoutPage>();
         // Hiding the tab bar on push gives this page the full height below the bars.
         p->setHidesBottomBarWhenPushed(true);
         nav->pushViewController(p, true);
         driver.settle();
         return p;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.open();
    EXPECT_EQ(p->view()->bounds().height(), c.height);
    // The height must already be right at load, since that is the height the list was laid out
    // from.
    EXPECT_EQ(p->heightAtLoad, c.height);
    // The list ends where the page ends: at the screen's edge, or at the tab bar's top edge.
    EXPECT_EQ(p->list->frameInWindow().maxY(), bars + c.height);
  }
}

}  // namespace
