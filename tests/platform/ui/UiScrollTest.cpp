/*
 * Tests a paged scroll view and an alert's content view through the UI fixture's driver. Pager
 * builds a scroll view three screens wide with paging on, makes itself its delegate, logs each
 * delegate callback as a line of text and offers the image view for zooming. The fixture shows a
 * fresh Pager before each test. The tests then drive scrolls by view name or set the zoom
 * directly, and compare the content offset, the log, the zoom scale and the content size.
 */
#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFixture.h"

using namespace plat;
using Log = std::vector<std::string>;

namespace {

class Pager : public ViewController, public ScrollViewDelegate {
 public:
  Log log;
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<ImageView> photo;
  void viewDidLoad() override {
    scroll = makeView<ScrollView>("scrollView", Rect(0, 0, 375, 667));
    // Three 375-point pages side by side and no extra height, so x can reach at most 1125 - 375 =
    // 750 and y stays 0.
    scroll->setContentSize({3 * 375, 667});
    scroll->setPagingEnabled(true);
    // shared_from_this needs the controller to be owned by a shared_ptr already; the fixture's
    // page member provides that before viewDidLoad runs.
    scroll->setDelegate(std::dynamic_pointer_cast<ScrollViewDelegate>(shared_from_this()));
    photo = std::make_shared<ImageView>(Rect(0, 0, 375, 667));
    scroll->addSubview(photo);
    view()->addSubview(scroll);
  }
  void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("willBeginDragging"); }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    log.push_back(decelerate ? "didEndDragging decelerating" : "didEndDragging");
  }
  void scrollViewDidEndDecelerating(ScrollView& sv) override {
    // The offset is cut to an int so the log reads "at 375" rather than a floating-point number.
    log.push_back("didEndDecelerating at " + std::to_string(static_cast<int>(sv.contentOffset().x)));
  }
  // The zoom acts on the photo, which is why its transform is checked after setZoomScale.
  View* viewForZooming(ScrollView&) override { return photo.get(); }
};

class ScrollTest : public ui_test::UiTest {
 protected:
  std::shared_ptr<Pager> page = std::make_shared<Pager>();
  void SetUp() override { show(page); }
};

TEST_F(ScrollTest, PagingSettlesOnTheNearestPageAfterTheDrag) {
  // A 250-point drag is more than half of the 375-point page, so it settles on the second page at
  // x 375.
  ASSERT_TRUE(driver.scroll("scrollView", 250, 0));
  EXPECT_EQ(page->scroll->contentOffset(), (Point{375, 0}));
  EXPECT_EQ(page->log, (Log{"willBeginDragging", "didEndDragging decelerating", "didEndDecelerating at 375"}));
  // A 2000-point drag would pass the end, so it stops at the last page, (3 - 1) * 375 = 750.
  driver.scroll("scrollView", 2000, 0);
  EXPECT_EQ(page->scroll->contentOffset(), (Point{750, 0}));
  driver.scroll("scrollView", 0, 500);  // nothing to scroll vertically
  EXPECT_EQ(page->scroll->contentOffset(), (Point{750, 0}));
}

TEST_F(ScrollTest, ZoomStaysWithinItsLimits) {
  page->scroll->setMaximumZoomScale(2);
  // 5 is above the maximum and is clamped to 2; the content size scales with it, 1125 * 2 = 6 *
  // 375 wide and 2 * 667 high.
  page->scroll->setZoomScale(5);
  EXPECT_EQ(page->scroll->zoomScale(), 2);
  EXPECT_EQ(page->photo->transform(), Transform::scale(2, 2));
  EXPECT_EQ(page->scroll->contentSize(), (Size{6 * 375, 2 * 667}));
  // 0.1 comes back up to 1 and the content size returns to its unzoomed 1125 by 667.
  page->scroll->setZoomScale(0.1);
  EXPECT_EQ(page->scroll->zoomScale(), 1);
  EXPECT_EQ(page->scroll->contentSize(), (Size{3 * 375, 667}));
}

TEST_F(ScrollTest, AnAlertsContentViewIsListedAndCanBeTypedInto) {
  auto content = std::make_shared<View>(Rect(0, 0, 200, 40));
  content->addSubview(makeView<TextField>("payPasswordTxt", Rect(0, 5, 200, 30)));
  auto alert = std::make_shared<AlertView>("输入密码", "", nullptr, "取消", std::vector<std::string>{"确定"});
  alert->setContentView(content);
  alert->show();
  // The field is found by its identifier even though it sits in the alert's content view rather
  // than in the page's view.
  ASSERT_TRUE(driver.type("payPasswordTxt", "1234")) << driver.lastError();
  EXPECT_NE(
      driver.screenText().find("alert: \"输入密码\" [0:取消] [1:确定]\n  TextField #payPasswordTxt \"1234\" (editing)"),
      std::string::npos)
      << driver.screenText();
  driver.answerAlert("确定");
}

}  // namespace
