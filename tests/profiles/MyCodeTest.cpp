// The own QR code page as its owner uses it: the code holds the user id and nothing else, the saved card is read
// back by another account's scanner, the menu, the refused album and the share results.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/PhotoAlbum.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/standins/qr/QRCode.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITMyCodeViewController.h"
#include "profiles/ITScanCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using namespace std::chrono_literals;

// Each test starts from a fresh harness logged in as 1234, with the code page opened for a user
// record of that same id. The scanner test relies on that match: the saved card must lead back to
// a profile of the logged-in user.
class MyCode : public ::testing::Test {
 protected:
  // Login comes first so the page is built for a signed-in session, and the closing settle lets
  // the work queued by opening the page run before any test reads the code image.
  void SetUp() override {
    ASSERT_TRUE(h.logIn("1234", "tok-1"));
    ITUser user;
    user.userId = "1234";
    user.userName = "小林";
    page = ITMyCodeViewController::initWithUser(user);
    h.openPage(page);
    h.settle();
  }
  // Opening asserts that the menu starts hidden, so a test that opens it again must first close
  // it. The save and share taps close it, and the tests check that before the next opening.
  void openMenu() {
    ASSERT_TRUE(page->menuView->isHidden());
    ASSERT_TRUE(h.driver.tap(page->navigationItem().rightBarButtonItem()->customView().get())) << h.driver.lastError();
    h.settle();
    ASSERT_FALSE(page->menuView->isHidden());
  }
  // A plain substring search over the harness's text rendering of the screen; it does no
  // localisation, so callers pass the localized text themselves.
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }

  testing_support::AppHarness h;
  std::shared_ptr<ITMyCodeViewController> page;
};

TEST_F(MyCode, TheCodeHoldsTheUserIdAtOnePixelAPoint) {
  EXPECT_EQ(page->title(), "我的二维码");
  EXPECT_EQ(page->codeString, "1234");
  auto code = page->codeImageView->image();
  ASSERT_TRUE(code);
  // The pixel width must equal the view's width rounded down. For example, a 200.6-point view must
  // carry a 200-pixel code, one pixel per point.
  EXPECT_EQ(code->size().width, std::floor(page->codeImageView->frame().width()));
  EXPECT_EQ(plat::readQRCode(*code), "1234");
  EXPECT_TRUE(shows("小林"));
}

TEST_F(MyCode, TheSavedCardIsReadBackByAScannerAndOpensThisUsersProfile) {
  openMenu();
  h.tap("saveBtn");
  EXPECT_TRUE(page->menuView->isHidden());
  EXPECT_TRUE(shows(plat::localized("tips_save_photo_success"))) << h.screen();
  const auto& saved = plat::PhotoAlbum::shared().savedImages();
  ASSERT_EQ(saved.size(), 1u);
  // Equal widths in pixels and in points mean the card was rendered at scale 1.
  EXPECT_EQ(saved[0]->size().width, page->baseView->frame().width());  // scale 1
  auto dir = testing_support::makeTempDir("itcode-");
  std::ofstream(dir / "card.png", std::ios::binary) << saved[0]->pngData();

  // The scan entry opens a plain scanner; the saved card before the camera opens the profile of its owner.
  h.driver.advance(3s);
  openMenu();
  h.tap("scanBtn");
  auto* scanner = dynamic_cast<ITScanCodeViewController*>(h.driver.visibleController());
  ASSERT_NE(scanner, nullptr) << h.screen();
  EXPECT_FALSE(scanner->goBack);
  ASSERT_TRUE(h.driver.showPictureToCamera((dir / "card.png").string())) << h.driver.lastError();
  h.settle();
  std::filesystem::remove_all(dir);
  auto* profile = dynamic_cast<ITUserInfoViewController*>(h.driver.visibleController());
  ASSERT_NE(profile, nullptr) << h.screen();
  EXPECT_EQ(profile->userId, "1234");
  // Back from the profile lands on the code page itself, so the scanner did not stay on the stack
  // between them.
  ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(h.driver.visibleController(), page.get()) << h.screen();
}

TEST_F(MyCode, ARefusedAlbumShowsTheAuthorisationAlert) {
  // The refusal is set before the menu opens, so the save meets it. The test then expects the
  // authorisation text, no success toast and an empty album.
  plat::PhotoLibrary::shared().setAccessRefused(true);
  openMenu();
  h.tap("saveBtn");
  EXPECT_TRUE(shows(plat::localized("tips_authorization_photo"))) << h.screen();
  EXPECT_FALSE(shows(plat::localized("tips_save_photo_success")));
  EXPECT_TRUE(plat::PhotoAlbum::shared().savedImages().empty());
}

TEST_F(MyCode, ATouchBesideTheOpenMenuClosesIt) {
  openMenu();
  // Two taps beside the menu: the first closes it, and the second, with the menu already hidden,
  // must leave it hidden rather than toggle it open.
  ASSERT_TRUE(h.driver.tap("baseView")) << h.driver.lastError();
  h.settle();
  EXPECT_TRUE(page->menuView->isHidden());
  ASSERT_TRUE(h.driver.tap("baseView")) << h.driver.lastError();
  h.settle();
  EXPECT_TRUE(page->menuView->isHidden());
}

TEST_F(MyCode, ShareResultsAreToldAsTheirAlerts) {
  struct Case {
    int platform;
    plat::ShareState state;
    bool appsInstalled;
    std::string alert;  // empty: none
  };
  const Case cases[] = {
      {plat::kShareTargetWeChatTimeline, plat::ShareState::Success, true, "分享成功"},
      {plat::kShareTargetSinaWeibo, plat::ShareState::Fail, true, "分享失败"},
      {plat::kShareTargetQZone, plat::ShareState::Fail, false, "没有安装QQ"},
      {plat::kShareTargetWeChatTimeline, plat::ShareState::Fail, false, "没有安装微信"},
      {plat::kShareTargetQZone, plat::ShareState::Fail, true, ""},
      {plat::kShareTargetQZone, plat::ShareState::Cancel, false, ""},
  };
  auto& share = plat::ShareService::shared();
  for (const auto& c : cases) {
    share.chooseInSheet(c.platform);
    share.setState(c.platform, c.state);
    share.setQQInstalled(c.appsInstalled);
    // One flag drives both QQ and WeChat installation, so a case never has one app installed
    // without the other.
    plat::WeChatApi::shared().setInstalled(c.appsInstalled);
    openMenu();
    h.tap("shareBtn");
    EXPECT_TRUE(page->menuView->isHidden());
    const std::string screen = h.screen();
    if (c.alert.empty()) {
      EXPECT_EQ(screen.find("alert:"), std::string::npos) << c.platform << "\n" << screen;
    } else {
      EXPECT_NE(screen.find("\"" + c.alert + "\""), std::string::npos) << screen;
      // The alert is answered so the next case starts on a screen without it; a case with no alert
      // leaves nothing to answer.
      ASSERT_TRUE(h.driver.answerAlert("OK")) << h.driver.lastError();
    }
  }
  // Only the last share's content is checked; the title, image and media type do not vary from
  // case to case.
  const auto& sent = share.sharedContents().back();
  EXPECT_EQ(sent.title, "Velomi");
  EXPECT_EQ(sent.imageName, "二维码");
  EXPECT_EQ(sent.imageMimeType, "image/png");
  EXPECT_FALSE(sent.imageData.empty());
  EXPECT_EQ(sent.mediaType, plat::kShareMediaTypeText);
  // The sheet with its options: the three platforms in order, status-bar notices, automatic authorisation with its
  // callbacks, the editor's title, anchored on the share entry.
  EXPECT_EQ(share.calls("showShareActionSheet").back().argument, "[23,6,1]");
  const auto options = nlohmann::json::parse(share.calls("shareContent").back().argument);
  EXPECT_EQ(options["statusBarTips"], true);
  EXPECT_EQ(options["autoAuth"], true);
  EXPECT_EQ(options["authCallbacks"], true);
  EXPECT_EQ(options["editorTitle"], "内容分享");
  EXPECT_EQ(options["anchor"], "shareBtn");
}

}  // namespace
