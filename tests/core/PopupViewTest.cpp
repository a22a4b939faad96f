/*
 * Tests for ITPopupView, which puts a content view in the middle of the key window over a dimmed
 * cover, animates it in and then tells a weakly held delegate that it has shown. They also cover
 * the static list of open popups and the calls that dismiss them, the lift that keeps content
 * clear of the keyboard, and ITPopBackgroundView's show, hide and flip. Each test builds a
 * PopupFixture: a key, visible window on a 375 by 667 screen with an empty root controller.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/ITPopupView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestApp.h"

using namespace std::chrono_literals;
using testing_support::TestApp;

namespace {

// Counts popupViewDidShow calls so each test can tell when, and how often, the show callback came.
struct ShowRecorder : ITPopupViewDelegate {
  int shown = 0;
  void popupViewDidShow() override { ++shown; }
};

// The window is made key and visible and the loop is run to idle before any popup is made, because
// popupView attaches to the key window.
struct PopupFixture {
  TestApp app;
  plat::Driver driver;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  PopupFixture() {
    window->setRootViewController(std::make_shared<plat::ViewController>());
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }
  // A panel of the given height holding a password field.
  static std::shared_ptr<plat::View> panel(double height) {
    auto content = std::make_shared<plat::View>(plat::Rect(0, 0, 300, height));
    content->addSubview(plat::makeView<plat::TextField>("passwordTxt", plat::Rect(20, 20, 260, 30)));
    return content;
  }
};

}  // namespace

TEST(PopupView, PopsTheContentUpInTheMiddleOverADimmedScreen) {
  PopupFixture f;
  auto content = PopupFixture::panel(200);
  auto recorder = std::make_shared<ShowRecorder>();
  auto popup = ITPopupView::popupView(content);
  popup->delegate = plat::WeakRef<ITPopupViewDelegate>(recorder);

  EXPECT_EQ(popup->superview(), f.window.get());
  EXPECT_EQ(popup->frame(), plat::Rect(0, 0, 375, 667));
  // 187.5 by 333.5 is the middle of the 375 by 667 screen.
  EXPECT_EQ(content->center(), (plat::Point{187.5, 333.5}));
  EXPECT_EQ(content->frame().size, (plat::Size{300, 200}));
  EXPECT_EQ(content->layer().cornerRadius(), 5);
  EXPECT_TRUE(content->clipsToBounds());
  EXPECT_EQ(content->backgroundColor(), plat::Color::whiteColor());
  // The cover dims the screen at alpha 0.4.
  EXPECT_EQ(popup->coverView->alpha(), 0.4);
  ASSERT_EQ(content->layer().animations().size(), 1u);
  const auto& pop = content->layer().animations().front();
  EXPECT_EQ(pop.keyPath, "transform");
  // The pop-in runs as a single keyframe animation on "transform", while the content's own
  // transform stays the identity.
  EXPECT_EQ(pop.keyTimes, (std::vector<double>{0.2, 0.5, 0.75, 1.0}));
  EXPECT_TRUE(content->transform().isIdentity());

  // 400 ms is too early for the show callback; by 500 ms it has come exactly once.
  f.driver.advance(400ms);
  EXPECT_EQ(recorder->shown, 0);
  f.driver.advance(100ms);
  EXPECT_EQ(recorder->shown, 1);
}

// The popup's WeakRef must not keep the recorder alive: once the test drops it and the animation
// runs out, the recorder is gone.
TEST(PopupView, AReleasedDelegateIsNotCalled) {
  PopupFixture f;
  auto recorder = std::make_shared<ShowRecorder>();
  auto popup = ITPopupView::popupView(PopupFixture::panel(200));
  popup->delegate = plat::WeakRef<ITPopupViewDelegate>(recorder);
  std::weak_ptr<ShowRecorder> gone = recorder;
  recorder.reset();
  f.driver.advance(1s);
  EXPECT_TRUE(gone.expired());
}

TEST(PopupView, DismissingAllOrOnlyTheOneOfAContent) {
  PopupFixture f;
  auto lowerContent = PopupFixture::panel(100);
  auto lower = ITPopupView::popupView(lowerContent);
  auto upper = ITPopupView::popupView(PopupFixture::panel(100));
  auto popups = ITPopupView::getPopupViews();
  ASSERT_EQ(popups.size(), 2u);
  // getPopupViews lists the most recently shown popup first.
  EXPECT_EQ(popups[0], upper);  // topmost first

  // dismissForView removes only the popup holding that content; a view held by no popup, or
  // nullptr, removes nothing.
  ITPopupView::dismissForView(lowerContent.get());
  EXPECT_EQ(lower->superview(), nullptr);
  EXPECT_EQ(upper->superview(), f.window.get());

  plat::View loose;
  ITPopupView::dismissForView(&loose);
  ITPopupView::dismissForView(nullptr);
  EXPECT_EQ(ITPopupView::getPopupViews().size(), 1u);

  ITPopupView::popupView(PopupFixture::panel(100));
  // dismiss() with no argument removes every open popup.
  ITPopupView::dismiss();
  EXPECT_TRUE(ITPopupView::getPopupViews().empty());
}

// With a 224 high keyboard the content's bottom may go no lower than 443. Centred 200 high content
// spans 233.5 to 433.5 and stays put; 260 high content would end at 463.5, so it is raised 20.5 to
// a top of 183. When the keyboard goes, the centre returns to 333.5.
TEST(PopupView, ContentTooLowIsLiftedAboveTheKeyboardAndComesBack) {
  struct Case {
    double height;
    double topWhileEditing;
  };
  // 200 high: its bottom (433.5) stays at or above 667 - 224; 260 high: lifted so that its bottom is at 443.
  const Case cases[] = {{200, 233.5}, {260, 183}};
  for (const auto& c : cases) {
    PopupFixture f;
    auto content = PopupFixture::panel(c.height);
    auto popup = ITPopupView::popupView(content);
    f.driver.advance(1s);
    ASSERT_TRUE(f.driver.tap("passwordTxt"));
    EXPECT_EQ(content->frame().y(), c.topWhileEditing) << c.height;
    f.driver.dismissKeyboard();
    f.driver.advance(1s);
    EXPECT_EQ(content->center().y, 333.5) << c.height;
  }
}

TEST(PopupView, ATapOnTheDimmedAreaClosesTheKeyboardAndKeepsThePopup) {
  PopupFixture f;
  auto popup = ITPopupView::popupView(PopupFixture::panel(200));
  f.driver.advance(1s);
  ASSERT_TRUE(f.driver.tap("passwordTxt"));
  ASSERT_NE(plat::UiApplication::shared().firstResponder(), nullptr);
  // (20, 20) lies outside the 300 wide centred content, which starts at x 37.5, so the tap lands
  // on the cover; it ends editing but leaves the popup up.
  ASSERT_TRUE(f.driver.tapAt({20, 20}));
  EXPECT_EQ(plat::UiApplication::shared().firstResponder(), nullptr);
  EXPECT_EQ(popup->superview(), f.window.get());
}

// The holder starts with a clear background. show() unhides it, dismiss() hides it, and change()
// flips whichever state it is in; a tap on the holder itself hides it.
TEST(PopupView, BackgroundHolderShowsHidesAndFlips) {
  PopupFixture f;
  auto holder = std::make_shared<ITPopBackgroundView>(plat::Rect(0, 0, 375, 667));
  f.window->rootViewController()->view()->addSubview(holder);
  EXPECT_EQ(holder->backgroundColor(), plat::Color::clear());
  holder->show();
  EXPECT_FALSE(holder->isHidden());
  holder->change();
  EXPECT_TRUE(holder->isHidden());
  holder->dismiss();
  EXPECT_TRUE(holder->isHidden());
  holder->change();
  EXPECT_FALSE(holder->isHidden());
  ASSERT_TRUE(f.driver.tapAt({100, 100}));
  EXPECT_TRUE(holder->isHidden());
}
