/*
 * Tests how touches reach views: hit testing, exclusive touch, gesture recognizers on ancestors,
 * keyboard handling, the search by tag and clock-driven view animations. A `Page` builds its view
 * tree in `viewDidLoad` through the `build` callback, which `EventTest::showPage` sets before
 * showing the page. `makeButton` wires a counter to touch-up-inside, so each test asserts who got
 * a tap by comparing counts.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"

using namespace std::chrono_literals;
using namespace plat;

namespace {

// A page with a view tree built by the test.
class Page : public ViewController {
 public:
  // Runs in `viewDidLoad`, so the tree exists only once the page loads; with no callback the view
  // stays empty.
  std::function<void(View&)> build;
  void viewDidLoad() override {
    if (build) build(*view());
  }
};

class EventTest : public ui_test::UiTest {
 protected:
  // Tests that show several pages replace this page first, so each `showPage` builds a new page.
  std::shared_ptr<Page> page = std::make_shared<Page>();
  void showPage(std::function<void(View&)> build) {
    page->build = std::move(build);
    show(page);
  }
};

std::shared_ptr<Button> makeButton(const std::string& id, Rect frame, int* taps) {
  auto b = makeView<Button>(id, frame);
  b->setTitle(id);
  // The counter is captured by pointer, so it must outlive every tap on the button.
  b->addTarget([taps](Control&) { ++*taps; }, kControlEventTouchUpInside);
  return b;
}

TEST_F(EventTest, HitTestingSkipsHiddenDisabledAndNonInteractiveViews) {
  struct Case {
    const char* name;
    std::function<void(View& cover)> change;
    bool coverTakesTheTap;
  };
  // In each case the cover lies over the under button at the same frame, added later, and so on
  // top; every change but the first must let the tap fall through.
  const Case cases[] = {
      {"plain view on top", [](View&) {}, true},
      {"hidden", [](View& c) { c.setHidden(true); }, false},
      {"transparent", [](View& c) { c.setAlpha(0); }, false},
      {"not interactive", [](View& c) { c.setUserInteractionEnabled(false); }, false},
      {"disabled control", [](View& c) { static_cast<Control&>(c).setEnabled(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int under = 0, cover = 0;
    // Made outside `build`, so each case's change can be applied after the page is shown.
    auto coverButton = makeButton("cover", Rect(0, 0, 100, 100), &cover);
    page = std::make_shared<Page>();
    showPage([&](View& root) {
      root.addSubview(makeButton("under", Rect(0, 0, 100, 100), &under));
      root.addSubview(coverButton);
    });
    c.change(*coverButton);
    // The point (50, 50) lies inside both frames.
    driver.tapAt({50, 50});
    EXPECT_EQ(cover, c.coverTakesTheTap ? 1 : 0);
    EXPECT_EQ(under, c.coverTakesTheTap ? 0 : 1);
  }
}

TEST_F(EventTest, ATapOnACoveredButtonSaysWhatItLandedOn) {
  int taps = 0;
  showPage([&](View& root) {
    root.addSubview(makeButton("loginBtn", Rect(10, 100, 100, 40), &taps));
    auto cover = makeView<View>("cover", Rect(0, 0, 375, 667));
    root.addSubview(cover);
  });
  EXPECT_FALSE(driver.tap("loginBtn"));
  // The message names the target's type, id and title, and the view the tap actually hit.
  EXPECT_EQ(driver.lastError(), "the tap on Button #loginBtn \"loginBtn\" landed on View #cover");
  EXPECT_EQ(taps, 0);
}

TEST_F(EventTest, TwoSimultaneousTapsPressOnlyTheFirstWhenButtonsAreExclusive) {
  for (bool exclusive : {true, false}) {
    int a = 0, b = 0;
    page = std::make_shared<Page>();
    showPage([&](View& root) {
      root.addSubview(makeButton("a", Rect(0, 100, 100, 40), &a));
      root.addSubview(makeButton("b", Rect(200, 100, 100, 40), &b));
    });
    // Looked up after showing, since the buttons exist only once the page has loaded.
    driver.find("a")->setExclusiveTouch(exclusive);
    driver.find("b")->setExclusiveTouch(exclusive);
    driver.tapTogether(driver.find("a"), driver.find("b"));
    EXPECT_EQ(a, 1);
    // With both buttons exclusive, only the first of the two simultaneous taps presses its button.
    EXPECT_EQ(b, exclusive ? 0 : 1) << (exclusive ? "exclusive" : "shared");
  }
}

// The base page's way of hiding the keyboard: a plain recogniser whose delegate ends editing and refuses the touch.
class KeyboardHider : public GestureRecognizerDelegate {
 public:
  explicit KeyboardHider(View& root) : root_(root) {}
  // Ends editing in the root's window, so the root must be in a window, and returning false keeps
  // the recognizer from taking the touch, which goes on to the button.
  bool shouldReceiveTouch(GestureRecognizer&, const Touch&) override {
    root_.window()->endEditing(true);
    return false;
  }

 private:
  View& root_;
};

TEST_F(EventTest, ATapOnAButtonWhileTheKeyboardIsUpEndsEditingAndPressesTheButton) {
  int taps = 0;
  std::shared_ptr<KeyboardHider> hider;
  std::vector<std::string> events;
  // Observes with `this` as the key, and the matching `removeObserver` at the end of the test uses
  // that same key.
  app.app().notificationCenter().addObserver(this, kKeyboardWillHideNotification,
                                             [&](const Notification&) { events.push_back("keyboard hides"); });
  showPage([&](View& root) {
    root.addSubview(makeView<TextField>("userNameTxt", Rect(10, 100, 200, 30)));
    auto button = makeButton("loginBtn", Rect(10, 200, 100, 40), &taps);
    button->addTarget([&](Control&) { events.push_back("button pressed"); }, kControlEventTouchUpInside);
    root.addSubview(button);
    hider = std::make_shared<KeyboardHider>(root);
    auto recognizer = std::make_shared<GestureRecognizer>();
    recognizer->setDelegate(hider);
    root.addGestureRecognizer(recognizer);
  });
  ASSERT_TRUE(driver.type("userNameTxt", "138"));
  EXPECT_TRUE(Keyboard::shared().isVisible());
  ASSERT_TRUE(driver.tap("loginBtn")) << driver.lastError();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(Keyboard::shared().isVisible());
  // The keyboard's will-hide notification comes before the button's action in the same tap.
  EXPECT_EQ(events, (std::vector<std::string>{"keyboard hides", "button pressed"}));
  app.app().notificationCenter().removeObserver(this);
}

TEST_F(EventTest, ATapOnAnotherFieldWhileEditingMovesTheKeyboardThere) {
  std::shared_ptr<KeyboardHider> hider;
  showPage([&](View& root) {
    root.addSubview(makeView<TextField>("first", Rect(10, 100, 200, 30)));
    root.addSubview(makeView<TextField>("second", Rect(10, 150, 200, 30)));
    hider = std::make_shared<KeyboardHider>(root);
    auto recognizer = std::make_shared<GestureRecognizer>();
    recognizer->setDelegate(hider);
    root.addGestureRecognizer(recognizer);
  });
  ASSERT_TRUE(driver.tap("first"));
  ASSERT_TRUE(driver.tap("second"));
  // The hider ends editing first, but the tapped field then takes first responder, so the keyboard
  // stays up.
  EXPECT_TRUE(driver.find("second")->isFirstResponder());
  EXPECT_TRUE(Keyboard::shared().isVisible());
}

TEST_F(EventTest, ATapRecogniserOnAnAncestorYieldsToAButtonButNotToAPlainView) {
  int taps = 0, recognized = 0;
  showPage([&](View& root) {
    root.addSubview(makeButton("button", Rect(0, 100, 100, 40), &taps));
    root.addSubview(makeView<Label>("label", Rect(0, 200, 100, 40)));
    root.addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++recognized; }));
  });
  // The button takes its own tap, and the recognizer on the root stays silent.
  driver.tap("button");
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(recognized, 0);
  // (50, 220) lies inside the label's frame, and a label does not hold the tap back from the
  // recognizer.
  driver.tapAt({50, 220});
  EXPECT_EQ(recognized, 1);
}

TEST_F(EventTest, LongPressRecognisesAfterItsDurationOnTheClock) {
  std::vector<GestureState> states;
  showPage([&](View& root) {
    auto target = makeView<ImageView>("photo", Rect(0, 100, 100, 100));
    // Turned on so the press can reach the recognizer; the hit-testing cases show that a view
    // without it is skipped.
    target->setUserInteractionEnabled(true);
    target->addGestureRecognizer(
        std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& r) { states.push_back(r.state()); }));
    root.addSubview(target);
  });
  // A 300ms press is too short to recognize; a 600ms one reports Began and then Ended.
  driver.longPress("photo", 300ms);
  EXPECT_TRUE(states.empty());
  driver.longPress("photo", 600ms);
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));
}

TEST_F(EventTest, SwipeRecognisesOnlyItsDirection) {
  int left = 0;
  showPage([&](View& root) {
    auto target = makeView<View>("card", Rect(50, 100, 250, 200));
    auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++left; });
    swipe->setDirection(kSwipeLeft);
    target->addGestureRecognizer(swipe);
    root.addSubview(target);
  });
  // A right swipe on a recognizer set to left does nothing.
  driver.swipe("card", kSwipeRight);
  EXPECT_EQ(left, 0);
  driver.swipe("card", kSwipeLeft);
  EXPECT_EQ(left, 1);
}

TEST_F(EventTest, ViewWithTagSearchesTheReceiverFirstThenSubviewsDepthFirst) {
  auto root = std::make_shared<View>();
  auto a = std::make_shared<View>();
  auto a1 = std::make_shared<View>();
  auto b = std::make_shared<View>();
  root->addSubview(a);
  a->addSubview(a1);
  root->addSubview(b);
  a1->setTag(7);
  b->setTag(7);
  // Depth-first search finds a1 inside a before its later sibling b, though both carry tag 7.
  EXPECT_EQ(root->viewWithTag(7), a1.get());
  root->setTag(7);
  // The receiver is checked before any subview.
  EXPECT_EQ(root->viewWithTag(7), root.get());
  EXPECT_EQ(root->viewWithTag(8), nullptr);
}

TEST_F(EventTest, AnimationsApplyAtOnceAndCompleteOnTheClock) {
  auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
  bool done = false;
  View::animate(
      500ms, [&] { v->setAlpha(0.4); }, [&](bool) { done = true; });
  EXPECT_DOUBLE_EQ(v->alpha(), 0.4);
  ASSERT_EQ(v->animations().size(), 1u);
  EXPECT_EQ(v->animations()[0].property, "alpha");
  EXPECT_EQ(v->animations()[0].duration, 500ms);
  EXPECT_EQ(std::get<double>(v->animations()[0].from), 1.0);
  // At 499ms the completion has not run; the last 1ms brings the full 500ms, completes it and
  // clears the running list.
  driver.advance(499ms);
  EXPECT_FALSE(done);
  EXPECT_EQ(v->runningAnimations().size(), 1u);
  driver.advance(1ms);
  EXPECT_TRUE(done);
  EXPECT_TRUE(v->runningAnimations().empty());
}

}  // namespace

// Each removal edits the list of subviews: taking them all off must reach every one, whatever their number.
TEST(ViewTree, RemoveAllSubviewsTakesEveryOneOff) {
  auto box = std::make_shared<View>(Rect(0, 0, 100, 100));
  std::vector<std::shared_ptr<View>> children;
  for (int i = 0; i < 5; ++i) {
    children.push_back(std::make_shared<View>(Rect(0, 0, 10, 10)));
    box->addSubview(children.back());
  }
  // Each child's removal edits the list the loop walks, yet all five must come off.
  box->removeAllSubviews();
  EXPECT_TRUE(box->subviews().empty());
  // Every removed child must also lose its superview.
  for (const auto& child : children) EXPECT_EQ(child->superview(), nullptr);
  box->removeAllSubviews();  // nothing left: nothing happens
  EXPECT_TRUE(box->subviews().empty());
}
