/*
 * Tests the two share sheets, ITShareView and ITRegisterShareView. Each sheet is placed in a
 * SharingPage, which is the delegate of both and logs every callback as a string. The fixture
 * builds a sheet, sets the page as its delegate only when asked, hands the sheet to the page, and
 * then shows the page. viewDidLoad then places and adds the sheet, so the sheet must be set before
 * show. Taps go through the UI driver, either by visible title or by identifier.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITRegisterShareView.h"
#include "accounts/ITShareView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFixture.h"

using plat::Rect;

namespace {

// A page that shows a sheet and records what the sheet reports, as the pages that share do.
class SharingPage : public plat::ViewController, public ITShareViewDelegate, public ITRegisterShareViewDelegate {
 public:
  // Must be set before the page loads, because viewDidLoad dereferences it.
  std::shared_ptr<plat::View> sheet;
  std::vector<std::string> calls;
  bool sheetHiddenAtCancel = false;

  void viewDidLoad() override {
    // The sheet keeps its own size and is moved to y=400.
    sheet->setFrame(Rect(0, 400, sheet->frame().width(), sheet->frame().height()));
    view()->addSubview(sheet);
  }
  void ShareViewTapClick(int platform) override { calls.push_back("share " + std::to_string(platform)); }
  void cancelTapClick() override {
    calls.push_back("cancel");
    // Records whether the sheet was already hidden when the delegate was told, so a test can check
    // the order of the two steps.
    sheetHiddenAtCancel = sheet->isHidden();
  }
};

class ShareSheetTest : public ui_test::UiTest {
 protected:
  // A fresh page for each test. Tests that show a second sheet replace it, so its log starts
  // empty.
  std::shared_ptr<SharingPage> page = std::make_shared<SharingPage>();

  std::shared_ptr<ITShareView> showShareView(bool withDelegate) {
    auto sheet = ITShareView::init();
    if (withDelegate) sheet->setShareViewDelegate(page);
    page->sheet = sheet;
    show(page);
    return sheet;
  }
  std::shared_ptr<ITRegisterShareView> showRegisterShareView(bool withDelegate) {
    auto sheet = ITRegisterShareView::init();
    if (withDelegate) sheet->setRegistershareViewDelegate(page);
    page->sheet = sheet;
    show(page);
    return sheet;
  }
};

TEST_F(ShareSheetTest, ShareSheetReportsTimelineAndQQZoneAndStaysUp) {
  auto sheet = showShareView(true);
  ASSERT_TRUE(driver.tap("微信朋友圈")) << driver.lastError();
  ASSERT_TRUE(driver.tap("QQ空间")) << driver.lastError();
  // The calls follow the order of the taps, with the codes the sheet reports for these two titles.
  // The sheet stays visible after sharing.
  EXPECT_EQ(page->calls, (std::vector<std::string>{"share 23", "share 6"}));
  EXPECT_FALSE(sheet->isHidden());
}

// Each button's identifier and its title must find the same view, and each tap must report once,
// in table order.
TEST_F(ShareSheetTest, RegisterSheetReportsEachTargetOnce) {
  struct {
    const char* button;
    const char* title;
    int platform;
  } cases[] = {
      {"qqFriendBtn", "QQ好友", 24},
      {"qqSpaceBtn", "QQ空间", 6},
      {"weixinFriendBtn", "微信好友", 22},
      {"weixinTimelineBtn", "微信朋友圈", 23},
  };
  auto sheet = showRegisterShareView(true);
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(driver.find(c.button), driver.findText(c.title));
    ASSERT_TRUE(driver.tap(c.button)) << driver.lastError();
    expected.push_back("share " + std::to_string(c.platform));
  }
  EXPECT_EQ(page->calls, expected);
  EXPECT_FALSE(sheet->isHidden());
}

TEST_F(ShareSheetTest, CancelHidesTheSheetBeforeTellingTheDelegate) {
  // Both sheets are checked in one test, with a new page each time so the log starts empty.
  for (bool registerSheet : {false, true}) {
    SCOPED_TRACE(registerSheet ? "register sheet" : "share sheet");
    page = std::make_shared<SharingPage>();
    std::shared_ptr<plat::View> sheet;
    if (registerSheet) {
      sheet = showRegisterShareView(true);
    } else {
      sheet = showShareView(true);
    }
    ASSERT_TRUE(driver.tap("取消")) << driver.lastError();
    EXPECT_EQ(page->calls, (std::vector<std::string>{"cancel"}));
    EXPECT_TRUE(page->sheetHiddenAtCancel);
    // Cancel hides the sheet but leaves it in the page's view, and its cancel title can no longer
    // be found.
    EXPECT_EQ(sheet->superview(), page->view().get());
    EXPECT_EQ(driver.findText("取消"), nullptr);
  }
}

// Without a delegate, taps still succeed, nothing is logged and cancel only hides the sheet.
TEST_F(ShareSheetTest, WithoutADelegateTapsReportNothingAndCancelOnlyHides) {
  auto shareSheet = showShareView(false);
  EXPECT_TRUE(driver.tap("微信朋友圈"));
  EXPECT_TRUE(driver.tap("取消"));
  EXPECT_TRUE(shareSheet->isHidden());

  page = std::make_shared<SharingPage>();
  auto registerSheet = showRegisterShareView(false);
  EXPECT_TRUE(driver.tap("QQ好友"));
  EXPECT_TRUE(driver.tap("取消"));
  EXPECT_TRUE(registerSheet->isHidden());
  EXPECT_TRUE(page->calls.empty());
}

// The page shown is the offset divided by the width, rounded to the nearest page, with halves
// rounding up: 1.5→2, 0.49→0, 0.5→1 and 1.2→1.
TEST_F(ShareSheetTest, PageControlFollowsTheNearestPageOfTheScroll) {
  auto sheet = showShareView(true);
  auto* scrollView = sheet->scrollView();
  double width = scrollView->frame().width();
  // Content three widths wide lets the test reach offsets of up to 1.5 pages.
  scrollView->setContentSize({width * 3, scrollView->frame().height()});
  sheet->pageControl()->setNumberOfPages(3);
  struct {
    double pages;
    int shown;
  } cases[] = {{1.5, 2}, {0.49, 0}, {0.5, 1}, {1.2, 1}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    scrollView->setContentOffset({width * c.pages, 0});
    EXPECT_EQ(sheet->pageControl()->currentPage(), c.shown);
  }
}

// The 50×50 frame at (10,300) is ignored. Each sheet starts at (0,0), as wide as the 320-point
// screen set just before.
TEST_F(ShareSheetTest, TheGivenFrameIsNotApplied) {
  plat::configureScreen({320, 568}, 2);
  auto share = ITShareView::initWithFrame(Rect(10, 300, 50, 50));
  auto reg = ITRegisterShareView::initWithFrame(Rect(10, 300, 50, 50));
  for (const plat::View* sheet : {static_cast<plat::View*>(share.get()), static_cast<plat::View*>(reg.get())}) {
    EXPECT_EQ(sheet->frame().origin, (plat::Point{0, 0}));
    EXPECT_EQ(sheet->frame().width(), 320);
  }
  EXPECT_NE(share->bottomView(), nullptr);
  EXPECT_NE(reg->bottomView(), nullptr);
}

}  // namespace
