// The QR scanner as its callers use it: codes held before the camera, the delegate's messages by scan type, the
// first read of an appearance only, a refused camera, and the moving scan line.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/foundation/Strings.h"
#include "platform/standins/photos/Camera.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITScanCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "support/AppHarness.h"

namespace {

using namespace std::chrono_literals;

struct Listener : ITScanCodedelegate {
  explicit Listener(bool answers) : answersEndSign(answers) {}
  void scanCodeOperateSucceed() override { heard.push_back("sign"); }
  void scanCodeEndSignOperateSucceed() override { heard.push_back("endSign"); }
  bool hasScanCodeEndSignOperateSucceed() const override { return answersEndSign; }
  bool answersEndSign;
  std::vector<std::string> heard;
};

class Scanner : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.logIn("u-1", "tok-1"));
    below = std::make_shared<plat::ViewController>();
    below->setTitle("签到");
    h.openPage(below);
  }
  void push(std::shared_ptr<ITScanCodeViewController> page) {
    scanner = std::move(page);
    h.nav->pushViewController(scanner, false);
    h.settle();
  }
  size_t depth() { return h.nav->viewControllers().size(); }

  testing_support::AppHarness h;
  std::shared_ptr<plat::ViewController> below;
  std::shared_ptr<ITScanCodeViewController> scanner;
};

TEST_F(Scanner, TellsTheDelegateByScanTypeThenCloses) {
  struct Case {
    int scanType;
    bool answersEndSign;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {0, false, {"sign"}},
      {0, true, {"sign"}},
      {1, true, {"endSign"}},
      {1, false, {}},  // the delegate does not answer the message due: the text is written and the page closes
  };
  for (const auto& c : cases) {
    auto text = std::make_shared<std::string>("old");
    auto listener = std::make_shared<Listener>(c.answersEndSign);
    auto page = ITScanCodeViewController::initWithResult(text);
    page->setGoBack(true);
    page->setScanType(c.scanType);
    page->setDelegate(listener);
    push(page);
    EXPECT_EQ(h.driver.visibleController(), scanner.get());
    EXPECT_EQ(scanner->title(), "扫描二维码");
    ASSERT_TRUE(h.driver.showCodeToCamera("m-2001_1700000000_5")) << h.driver.lastError();
    h.settle();
    EXPECT_EQ(*text, "m-2001_1700000000_5");
    EXPECT_EQ(listener->heard, c.heard) << c.scanType;
    EXPECT_EQ(h.driver.visibleController(), below.get()) << h.screen();
  }
}

TEST_F(Scanner, WithoutADelegateTheCallersTextHoldsTheCodeAfterItCloses) {
  auto text = std::make_shared<std::string>();
  auto page = ITScanCodeViewController::initWithResult(text);
  page->setGoBack(true);
  push(page);
  ASSERT_TRUE(h.driver.showCodeToCamera(" 签到码 ")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(*text, " 签到码 ");  // unchanged: the caller applies the scanned-code rule
  EXPECT_EQ(h.driver.visibleController(), below.get());
}

TEST_F(Scanner, OnlyTheFirstReadOfAnAppearanceIsTaken) {
  auto text = std::make_shared<std::string>();
  auto listener = std::make_shared<Listener>(true);
  auto page = ITScanCodeViewController::initWithResult(text);
  page->setGoBack(true);
  page->setDelegate(listener);
  push(page);
  // Two reads on the same turn of the loop, before the pop has run: one message, one pop.
  scanner->captureDidReadCode(*scanner->capture, "m-1");
  scanner->captureDidReadCode(*scanner->capture, "m-2");
  h.settle();
  EXPECT_EQ(*text, "m-1");
  EXPECT_EQ(listener->heard, std::vector<std::string>{"sign"});
  EXPECT_EQ(depth(), 1u);
  EXPECT_EQ(h.driver.visibleController(), below.get());

  // A code held a while before a plain scanner: the first frame's read is taken and the reader is let go, so the
  // frames after it hand nothing on and one profile opens.
  push(ITScanCodeViewController::init());
  plat::Camera::shared().holdCode("u-9", 1s);
  h.driver.advance(1s);
  h.settle();
  EXPECT_EQ(plat::Camera::shared().codesRead(), 1);
  EXPECT_EQ(depth(), 3u) << h.screen();
  auto* profile = dynamic_cast<ITUserInfoViewController*>(h.driver.visibleController());
  ASSERT_NE(profile, nullptr) << h.screen();
  EXPECT_TRUE(profile->isSkinLastController);
  // The plain scanner scans again once it shows again.
  h.nav->popViewController(false);
  h.settle();
  ASSERT_TRUE(h.driver.showCodeToCamera("u-8")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(depth(), 3u);
}

TEST_F(Scanner, APlainScannerOpensNoProfileForATextThatIsNoPlainCode) {
  push(ITScanCodeViewController::init());
  ASSERT_TRUE(h.driver.showCodeToCamera(std::string(129, 'x'))) << h.driver.lastError();
  EXPECT_NE(h.screen().find(plat::localized("tips_scan_code_invalid")), std::string::npos) << h.screen();
  h.settle();
  EXPECT_EQ(h.driver.visibleController(), scanner.get());
  ASSERT_TRUE(h.driver.showCodeToCamera("u-9")) << h.driver.lastError();
  h.settle();
  EXPECT_NE(dynamic_cast<ITUserInfoViewController*>(h.driver.visibleController()), nullptr) << h.screen();
}

TEST_F(Scanner, ARefusedCameraShowsTheAlertAfterASecondAndReadsNothing) {
  for (auto refusal : {plat::CameraAuthorization::Denied, plat::CameraAuthorization::Restricted}) {
    plat::Camera::shared().setAuthorization(refusal);
    auto text = std::make_shared<std::string>();
    auto page = ITScanCodeViewController::initWithResult(text);
    page->setGoBack(true);
    h.nav->pushViewController(page, false);
    h.driver.runUntilIdle();
    h.driver.advance(900ms);
    EXPECT_EQ(h.screen().find(plat::localized("tips_authorization_camera")), std::string::npos);
    EXPECT_FALSE(page->promptView->isHidden());
    EXPECT_NE(h.screen().find("promptActivityIndicatorView (animating)"), std::string::npos) << h.screen();
    h.driver.advance(100ms);
    EXPECT_FALSE(page->promptActivityIndicatorView->isAnimating());
    EXPECT_NE(h.screen().find(plat::localized("tips_authorization_camera")), std::string::npos) << h.screen();
    EXPECT_TRUE(page->promptView->isHidden());
    ASSERT_TRUE(h.driver.answerAlert("确定")) << h.driver.lastError();
    EXPECT_FALSE(h.driver.showCodeToCamera("m-1"));
    EXPECT_TRUE(text->empty());
    EXPECT_EQ(h.driver.visibleController(), page.get());
    h.nav->popViewController(false);
    h.settle();
  }
  // Left before its check, the scanner asks nothing.
  auto page = ITScanCodeViewController::initWithResult(std::make_shared<std::string>());
  h.nav->pushViewController(page, false);
  h.driver.runUntilIdle();
  h.nav->popViewController(false);
  h.settle();
  h.driver.advance(1s);
  EXPECT_EQ(h.screen().find("alert:"), std::string::npos) << h.screen();
}

TEST_F(Scanner, TheScanLineRunsDownAndUpAcrossTheFrame) {
  push(ITScanCodeViewController::init());
  const double side = scanner->borderView->frame().height();
  auto y = [&] { return scanner->lineView->frame().y(); };
  const double start = y();
  // 100 points a second: down to the bottom, then it turns.
  h.driver.advance(std::chrono::milliseconds(static_cast<int>((side - start) / 2 * 20)));
  EXPECT_DOUBLE_EQ(y(), side);
  h.driver.advance(20ms);
  EXPECT_DOUBLE_EQ(y(), side - 2);
  h.driver.advance(std::chrono::milliseconds(static_cast<int>((side - 2) / 2 * 20)));
  EXPECT_DOUBLE_EQ(y(), 0);
  h.driver.advance(20ms);
  EXPECT_DOUBLE_EQ(y(), 2);
  EXPECT_DOUBLE_EQ(scanner->lineView->frame().height(), 2);
  // Off screen it stops.
  h.nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  h.driver.runUntilIdle();
  const double still = y();
  h.driver.advance(200ms);
  EXPECT_DOUBLE_EQ(y(), still);
}

}  // namespace
