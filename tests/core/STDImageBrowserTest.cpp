/*
 * Tests for STDImageBrowser, a full-screen black pager for STDImage pictures laid over the window.
 * One STDScrollView per page sits in an outer scroller, alongside a page number label, optional
 * delete and select buttons, and an STDProgressView ring shown during downloads. Helpers write red
 * PNG files into the app home so local pictures load without a server, and PictureRoutes serves
 * remote ones and can hold one back. Pages are kPage apart in the outer scroller, and the tests
 * move between them by setting its offset directly, as a finished swipe would.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <numbers>

#include "core/STDImageBrowser.h"
#include "core/STDProgressView.h"
#include "core/STDScrollView.h"
#include "platform/graphics/Image.h"
#include "platform/standins/imageloader/ImageCache.h"
#include "platform/standins/photos/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MemoryWarning.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "support/AppHarness.h"

using plat::Rect;
using testing_support::AppHarness;

namespace {

// Page stride: the 375 point screen plus a 20 point gap, so page 3 begins at 1185.
constexpr double kPage = 375 + 20;

// A picture file of w x h pixels in the app home.
std::string pictureFile(AppHarness& h, const std::string& name, int w, int h2) {
  // The harness is h, which is why the height is called h2.
  auto path = h.test.homePath() / name;
  std::ofstream(path, std::ios::binary) << plat::Image::filled({double(w), double(h2)}, plat::Color::red())->pngData();
  return path.string();
}

std::vector<std::shared_ptr<STDImage>> localPictures(AppHarness& h, int n) {
  std::vector<std::shared_ptr<STDImage>> out;
  for (int i = 0; i < n; ++i) {
    auto picture = std::make_shared<STDImage>();
    picture->isLocal = true;
    picture->imageUrl = std::string("file://").append(
        pictureFile(h, std::string("p").append(std::to_string(i)).append(".png"), 100, 50));
    out.push_back(picture);
  }
  return out;
}

// Opens the browser without turning the main loop (so no download has been answered yet).
std::shared_ptr<STDImageBrowser> show(std::vector<std::shared_ptr<STDImage>> pictures, int index) {
  auto browser = std::make_shared<STDImageBrowser>(std::move(pictures), index, true);
  browser->show();
  return browser;
}

// Opens the browser and lets its opening animation end.
std::shared_ptr<STDImageBrowser> open(AppHarness& h, std::vector<std::shared_ptr<STDImage>> pictures, int index) {
  // 300 ms is enough for the opening animation to end.
  auto browser = show(std::move(pictures), index);
  h.driver.advance(std::chrono::milliseconds(300));
  return browser;
}

// Lets the outer scroller rest at the page, as a finished swipe does.
void scrollTo(STDImageBrowser& browser, double x) { browser.outerScroller().setContentOffset({x, 0}); }

}  // namespace

TEST(ImageBrowser, OpensOnTheGivenPageWithItsNumber) {
  AppHarness h;
  h.openPage();
  auto first = open(h, localPictures(h, 4), 0);
  EXPECT_EQ(first->superview(), h.window.get());
  EXPECT_EQ(first->pageLabel().text(), "1/4");
  EXPECT_FALSE(first->pageLabel().isHidden());
  EXPECT_TRUE(first->pageAt(0));
  EXPECT_EQ(first->backgroundColor(), plat::Color::black());
  EXPECT_TRUE(plat::UiApplication::shared().isStatusBarHidden());
  first->hide();
  EXPECT_FALSE(first->superview());
  EXPECT_FALSE(plat::UiApplication::shared().isStatusBarHidden());

  auto last = open(h, localPictures(h, 4), 3);
  EXPECT_EQ(last->pageLabel().text(), "4/4");
  // Opening at index 3 starts the outer scroller at 3 × 395, where that page sits, tagged 10000
  // plus its index.
  EXPECT_EQ(last->outerScroller().contentOffset().x, 3 * kPage);
  ASSERT_TRUE(last->pageAt(3));
  EXPECT_EQ(last->pageAt(3)->frame(), Rect(3 * kPage, 0, 375, 667));
  EXPECT_EQ(last->pageAt(3)->tag(), 10003);
}

TEST(ImageBrowser, PagesComeAndGoWithAtMostTwoSpare) {
  AppHarness h;
  h.openPage();
  auto browser = open(h, localPictures(h, 6), 0);
  for (int page = 1; page < 6; ++page) {
    // Half way the number stays; it changes once the next page is fully in view.
    scrollTo(*browser, (page - 0.5) * kPage);
    EXPECT_EQ(browser->currentPage(), page - 1);
    EXPECT_EQ(browser->visiblePageCount(), 2u);
    scrollTo(*browser, page * kPage);
    EXPECT_EQ(browser->currentPage(), page);
    EXPECT_EQ(browser->pageLabel().text(), std::to_string(page + 1) + "/6");
    EXPECT_EQ(browser->visiblePageCount(), 1u);
    // Pages that scroll out of view are kept for reuse, never more than two of them, whichever way
    // the browser is scrolled.
    EXPECT_LE(browser->reusablePageCount(), 2u);
  }
  for (int page = 4; page >= 0; --page) {
    scrollTo(*browser, page * kPage);
    EXPECT_EQ(browser->currentPage(), page);
    EXPECT_LE(browser->reusablePageCount(), 2u);
  }
  EXPECT_EQ(browser->pageLabel().text(), "1/6");
}

// The page that supplies the delete button takes its picture out: the browser shows the picture that came into its
// place, or the one before it when the last went, numbers it among those left, and closes with the last of them.
TEST(ImageBrowser, ARemovedPictureLeavesThoseLeftNumberedAndTheLastRemovedClosesIt) {
  AppHarness h;
  h.openPage();
  std::vector<std::shared_ptr<STDImage>> pictures;
  for (int width : {100, 120, 140}) {
    auto picture = std::make_shared<STDImage>();
    picture->isLocal = true;
    picture->imageUrl = "file://" + pictureFile(h, "w" + std::to_string(width) + ".png", width, 50);
    pictures.push_back(picture);
  }
  std::vector<int> removed;
  auto browser =
      std::make_shared<STDImageBrowser>(pictures, 1, false, [&removed](STDImageBrowser& shown, plat::Control& button) {
        removed.push_back(button.tag());
        shown.removeImageAtIndex(button.tag());
      });
  browser->show();
  h.driver.advance(std::chrono::milliseconds(300));
  EXPECT_EQ(browser->pageLabel().text(), "2/3");

  struct Step {
    const char* label;
    int shownWidth;  // the picture on the page in view
  };
  // Starting on index 1 of widths 100, 120 and 140, removing it brings 140 into its place (2/2);
  // removing that, which is now the last, falls back to 100 (1/1).
  const Step steps[] = {{"2/2", 140}, {"1/1", 100}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    ASSERT_TRUE(h.driver.tap("deleteBtn")) << h.driver.lastError();
    EXPECT_EQ(browser->pageLabel().text(), step.label);
    // After each removal the scroller's width follows the pages left, its offset follows the
    // current page, and the delete button's tag moves to that page.
    EXPECT_EQ(browser->outerScroller().contentSize().width, browser->totalPages() * kPage);
    EXPECT_EQ(browser->outerScroller().contentOffset().x, browser->currentPage() * kPage);
    STDScrollView* page = browser->pageAt(browser->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->bigImageView().image(), nullptr);
    EXPECT_EQ(page->bigImageView().image()->pixelWidth(), step.shownWidth);
    EXPECT_EQ(browser->deleteButton()->tag(), browser->currentPage());
  }
  ASSERT_TRUE(h.driver.tap("deleteBtn")) << h.driver.lastError();
  EXPECT_EQ(browser->superview(), nullptr) << "the last picture gone, the browser has closed";
  EXPECT_FALSE(plat::UiApplication::shared().isStatusBarHidden());
  // The indices removed were 1, 1 and finally 0, and the third removal closed the browser and
  // showed the status bar again.
  EXPECT_EQ(removed, (std::vector<int>{1, 1, 0}));
}

TEST(ImageBrowser, PicturesAreFittedToTheScreenAndZoomUpToThreeTimes) {
  AppHarness h;
  h.openPage();
  struct Case {
    double w, h;
    plat::Size fitted;
  };
  // Pictures wider or taller than the screen shrink with their aspect kept: 750 by 300 is bound by
  // width to 375 by 150, and 100 by 1334 by height to 50 by 667. A picture that fits, like 100 by
  // 50, keeps its size.
  const Case cases[] = {{100, 50, {100, 50}}, {750, 300, {375, 150}}, {100, 1334, {50, 667}}, {750, 667, {375, 333.5}}};
  for (const auto& c : cases) {
    auto image = plat::Image::filled({c.w, c.h}, plat::Color::red());
    EXPECT_EQ(STDScrollView::getRectFromImage(*image), Rect(0, 0, c.fitted.width, c.fitted.height)) << c.w;
  }

  auto browser = open(h, localPictures(h, 1), 0);
  auto* page = browser->pageAt(0);
  ASSERT_TRUE(page);
  // The fitted picture is centred on its page.
  EXPECT_EQ(page->bigImageView().frame(), Rect((375 - 100) / 2.0, (667 - 50) / 2.0, 100, 50));
  // A zoom of 5 is capped at 3; the 100 by 50 picture becomes 300 by 150 and stays centred, at
  // 187.5 by 333.5.
  page->setZoomScale(5);
  EXPECT_EQ(page->zoomScale(), 3);
  EXPECT_EQ(page->bigImageView().transform(), plat::Transform::scale(3, 3));
  EXPECT_EQ(page->bigImageView().center(), (plat::Point{150 + (375 - 300) / 2.0, 75 + (667 - 150) / 2.0}));
}

TEST(ImageBrowser, ALongPressSavesTheShownPictureToTheAlbum) {
  AppHarness h;
  h.openPage();
  auto browser = open(h, localPictures(h, 2), 0);
  ASSERT_TRUE(h.driver.longPress("photoScrollView"));
  EXPECT_NE(h.driver.screenText().find("sheet:"), std::string::npos);
  // The folder choice closes the sheet without putting anything in the photo album.
  ASSERT_TRUE(h.driver.answerAlert("保存到文件夹"));
  EXPECT_TRUE(plat::PhotoAlbum::shared().savedImages().empty());
  ASSERT_TRUE(h.driver.longPress("photoScrollView"));
  ASSERT_TRUE(h.driver.answerAlert("保存到相册"));
  ASSERT_EQ(plat::PhotoAlbum::shared().savedImages().size(), 1u);
  // The album receives the very image object shown on the page.
  EXPECT_EQ(plat::PhotoAlbum::shared().savedImages()[0], browser->pageAt(0)->bigImageView().image());

  // A page without any picture offers nothing.
  auto broken = std::make_shared<STDImage>();
  broken->isLocal = true;
  // No file exists at this path, so the page ends up with no picture, and a long press then brings
  // no sheet.
  broken->imageUrl = (h.test.homePath() / "missing.png").string();
  browser->hide();
  auto empty = open(h, {broken}, 0);
  ASSERT_TRUE(h.driver.longPress("photoScrollView"));
  EXPECT_EQ(h.driver.screenText().find("sheet:"), std::string::npos);
}

TEST(ImageBrowser, TheSelectionBoxWritesIntoThePictureAndDecidesTheClosing) {
  AppHarness h;
  h.openPage();
  auto thumb = std::make_shared<plat::ImageView>(Rect(10, 10, 40, 20));
  thumb->setImage(plat::Image::filled({40, 20}, plat::Color::red()));
  h.show(thumb);
  auto pictures = localPictures(h, 2);
  for (auto& p : pictures) p->imageView = thumb;

  auto browser = open(h, pictures, 0);
  // selectBtn flips the picture's select field each time it is tapped.
  ASSERT_TRUE(h.driver.tap("selectBtn"));
  EXPECT_TRUE(pictures[0]->select);
  ASSERT_TRUE(h.driver.tap("selectBtn"));
  EXPECT_FALSE(pictures[0]->select);
  // Unselected: gone at once.
  ASSERT_TRUE(h.driver.tap("photoScrollView"));
  EXPECT_FALSE(browser->superview());

  pictures[1]->select = true;
  auto second = open(h, pictures, 1);
  // When opened on a selected picture, the select button shows as selected.
  EXPECT_TRUE(second->selectButton()->isSelected());
  auto* page = second->pageAt(1);
  second->hide();
  // Closing on a selected picture keeps the browser for 300 ms while the big picture shrinks to
  // the thumbnail's frame in the window, and only then removes it.
  EXPECT_TRUE(second->superview());
  EXPECT_EQ(page->bigImageView().frame(), thumb->frameInWindow());
  h.driver.advance(std::chrono::milliseconds(300));
  EXPECT_FALSE(second->superview());
}

namespace {

// Serves pictures below /pics/; "/pics/slow.png" waits until the test lets it go.
struct PictureRoutes {
  explicit PictureRoutes(testing_support::FakeServer& server) {
    // "/pics/missing.png" gets a 404, and every other path gets a 750 by 300 PNG; a request for
    // "slow.png" waits on the condition variable until release() is called.
    server.onPath("/pics/", [this](const demo::ApiRequest& req) {
      if (req.path == "/pics/missing.png") return demo::ApiReply::text(404, "text/plain", "no");
      if (req.path == "/pics/slow.png") {
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return released; });
      }
      return demo::ApiReply::text(200, "image/png", plat::Image::filled({750, 300}, plat::Color::red())->pngData());
    });
  }
  // Sets released under the mutex and wakes every waiting request, so the wait can neither miss it
  // nor keep blocking once it is set.
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    cv.notify_all();
  }
  std::mutex mutex;
  std::condition_variable cv;
  bool released = false;
};

}  // namespace

TEST(ImageBrowser, RemotePicturesLoadWithTheRingAndFallBackWhenMissing) {
  AppHarness h;
  h.openPage();
  auto& server = h.test.startServer();
  PictureRoutes routes(server);
  // Released at once, so no request in this test ever waits.
  routes.release();
  auto good = std::make_shared<STDImage>();
  good->imageUrl = server.baseURL() + "/pics/a.png";
  auto missing = std::make_shared<STDImage>();
  missing->imageUrl = server.baseURL() + "/pics/missing.png";
  // A copy of missing, with the same failing URL; only its default picture name differs.
  auto named = std::make_shared<STDImage>(*missing);
  named->defualtImageName = "icon_default_down";

  auto browser = show({good, missing, named}, 0);
  EXPECT_FALSE(browser->pageAt(0)->progressView().isHidden());
  // Before any answer the ring is already shown, at the 0.0001 floor that a progress of zero is
  // stored as.
  EXPECT_FLOAT_EQ(browser->pageAt(0)->progressView().progress(), 0.0001f);
  h.driver.runUntilIdle();
  EXPECT_TRUE(browser->pageAt(0)->progressView().isHidden());
  // The 750 by 300 download is fitted to 375 by 150 and centred vertically.
  EXPECT_EQ(browser->pageAt(0)->bigImageView().frame(), Rect(0, (667 - 150) / 2.0, 375, 150));
  // The neighbour was fetched ahead.
  EXPECT_TRUE(plat::ImageLoader::shared().hasFailedBefore(missing->imageUrl));

  scrollTo(*browser, kPage);
  h.driver.runUntilIdle();
  // A failed picture with no default name falls back to "icon_user_man"; one with defualtImageName
  // set shows that picture instead.
  EXPECT_EQ(browser->pageAt(1)->bigImageView().image()->name(), "icon_user_man");
  scrollTo(*browser, 2 * kPage);
  h.driver.runUntilIdle();
  EXPECT_EQ(browser->pageAt(2)->bigImageView().image()->name(), "icon_default_down");

  // A memory warning drops the loaded picture from the loader's memory cache.
  plat::postMemoryWarning();
  EXPECT_FALSE(plat::ImageLoader::shared().cache().imageFromMemory(good->imageUrl));
}

TEST(ImageBrowser, ClosingCancelsOnlyTheBrowsersOwnDownloads) {
  AppHarness h;
  h.openPage();
  auto& server = h.test.startServer();
  PictureRoutes routes(server);
  auto slow = std::make_shared<STDImage>();
  slow->imageUrl = server.baseURL() + "/pics/slow.png";
  auto& loader = plat::ImageLoader::shared();
  bool othersGotIt = false;
  // newOwner() gives this load its own owner, so cancelling the browser's downloads must leave it
  // alone.
  loader.load(slow->imageUrl, plat::ImageLoadOptions::None, plat::ImageLoader::newOwner(), {},
              [&](const plat::ImageLoadResult& r) { othersGotIt = r.image != nullptr; });

  auto browser = show({slow}, 0);
  auto* page = browser->pageAt(0);
  // Two requests for the same URL are pending, one from the other owner and one from the browser.
  EXPECT_EQ(loader.pendingRequests(), 2u);
  browser->hide();
  EXPECT_FALSE(browser->superview());
  // Hiding the browser cancels only its own request.
  EXPECT_EQ(loader.pendingRequests(), 1u);
  routes.release();
  h.driver.runUntilIdle();
  EXPECT_TRUE(othersGotIt);
  // Once released, the other owner gets its picture, while the closed browser's page stays empty.
  EXPECT_FALSE(page->bigImageView().image());
}

TEST(ImageBrowser, TheRingGrowsClockwiseFromTwelveOClock) {
  AppHarness h;
  h.openPage();
  STDProgressView ring(Rect(0, 0, 40, 40));
  ring.setProgress(0.25f);
  std::vector<plat::DrawOp> arcs;
  std::vector<plat::DrawOp> ellipses;
  for (const auto& op : ring.displayList()) {
    if (op.kind == plat::DrawOp::Kind::AddArc) arcs.push_back(op);
    if (op.kind == plat::DrawOp::Kind::AddEllipse) ellipses.push_back(op);
  }
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].point, (plat::Point{20, 20}));
  EXPECT_EQ(arcs[0].value, 20);
  // The arc starts at −π/2, twelve o'clock, and ends at (p × 359.9 − 90) degrees; at 0.25 that is
  // −0.025 degrees, so it runs clockwise almost a full turn short.
  EXPECT_NEAR(arcs[0].startAngle, -std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(arcs[0].endAngle, (0.25 * 359.9 - 90) * std::numbers::pi / 180, 1e-12);
  EXPECT_TRUE(arcs[0].clockwise);
  // The track, the two caps at 0.85 r, and the cleared middle of 0.7 r.
  ASSERT_EQ(ellipses.size(), 4u);
  auto near = [](const Rect& a, const Rect& b) {
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9 && std::abs(a.width() - b.width()) < 1e-9 &&
           std::abs(a.height() - b.height()) < 1e-9;
  };
  // With r = 20: the track fills 0 to 40, the top cap is centred 0.85 r (17) above the middle at
  // (20, 3) with a diameter of 6, and the cleared middle has a radius of 0.7 r (14), spanning 6 to
  // 34.
  EXPECT_TRUE(near(ellipses[0].rect, Rect(0, 0, 40, 40)));
  EXPECT_TRUE(near(ellipses[1].rect, Rect(17, 0, 6, 6)));
  EXPECT_TRUE(near(ellipses[3].rect, Rect(6, 6, 28, 28)));
  EXPECT_EQ(ring.displayList().back().kind, plat::DrawOp::Kind::ClearPath);
  // A progress of 0 is stored as 0.0001.
  ring.setProgress(0);
  EXPECT_FLOAT_EQ(ring.progress(), 0.0001f);
}
