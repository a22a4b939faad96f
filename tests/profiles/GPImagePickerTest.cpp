// The multi-photo picker as a user works it over a photo library of the test's own: the albums listed under the
// filter with their counts, the grid's geometry, ticking up to the maximum and the hand-over in the order of ticking,
// the grid read anew on every appearance, the video bar, the refused library, and the bar styles put back.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Strings.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "profiles/GPImagePicker/GPAssetCollectionViewController.h"
#include "profiles/GPImagePicker/GPImagePickerAssetCell.h"
#include "profiles/GPImagePicker/GPImagePickerController.h"
#include "profiles/GPImagePicker/GPImagePickerFooterView.h"
#include "profiles/GPImagePicker/GPImagePickerGroupCell.h"
#include "profiles/GPImagePicker/GPImagePickerVideoInfoView.h"
#include "support/AppHarness.h"
#include "support/BuildPaths.h"
#include "support/PageTest.h"

namespace {

namespace fs = std::filesystem;
using std::chrono_literals::operator""s;

// Records the picker's delegate callbacks in the order they arrive, so tests can compare whole
// call sequences. Each has... method tells the picker whether the matching callback is offered.
// Only the description one can be switched off, through describes.
struct PickerRecorder : GPImagePickerControllerDelegate {
  void imagePickerController1(GPImagePickerController&, const std::vector<plat::ImagePickerMedia>& media) override {
    picked = media;
    calls.push_back("picked");
  }
  bool hasImagePickerController1() const override { return true; }
  void imagePickerControllerDidCancel1(GPImagePickerController&) override { calls.push_back("cancel"); }
  bool hasImagePickerControllerDidCancel1() const override { return true; }
  // This gives the footer text that the grid shows under its photos. Seeing "3 photos" on screen
  // therefore proves that this callback was used for a three-photo album.
  std::string descriptionForNumberOfPhotos(GPImagePickerController&, size_t photos) override {
    return std::to_string(photos) + " photos";
  }
  bool hasDescriptionForNumberOfPhotos() const override { return describes; }
  void imagePickerControllerDidSelectedTheMaxNumberOfImages() override { calls.push_back("max"); }
  bool hasImagePickerControllerDidSelectedTheMaxNumberOfImages() const override { return true; }

  // Set this to false before open() to make the picker treat the description callback as absent.
  // The video test then expects a bare 4-point footer.
  bool describes = true;
  std::vector<std::string> calls;
  std::vector<plat::ImagePickerMedia> picked;
};

// A library: `photos` pictures in the camera roll, an album 混合 of two photos and a video, an album 视频 of a video.
fs::path makeLibrary(int photos) {
  // root is the camera-roll folder and also holds the albums subfolder, so removing it in
  // ~PickerApp also removes every album.
  const fs::path root = testing_support::makePictures("itpicker-", photos);
  const fs::path video = fs::path(IT_SOURCE_DIR) / "resources/photos/albums/短片/walk.mp4";
  const fs::path mixed = root / "albums" / "混合", clips = root / "albums" / "视频";
  fs::create_directories(mixed);
  fs::create_directories(clips);
  // The two pictures are made in a temporary folder of their own, copied into 混合, and that folder
  // is deleted at once, so only root needs cleaning up.
  const fs::path two = testing_support::makePictures("itpicker-two-", 2);
  for (const auto& entry : fs::directory_iterator(two)) fs::copy_file(entry.path(), mixed / entry.path().filename());
  fs::remove_all(two);
  // One video file goes into both albums. 混合 ends with two photos and one video, and 视频 with one
  // video only.
  fs::copy_file(video, mixed / "walk.mp4");
  fs::copy_file(video, clips / "walk.mp4");
  return root;
}

struct PickerApp {
  // The library is built before the harness because h's initialiser uses library's path as
  // photos.folder. Member initialisers run in declaration order, so library must stay declared
  // above h. The screen size is set before openPage so the page lays out at the chosen width.
  explicit PickerApp(int photos = 3, double width = 375)
      : library(makeLibrary(photos)), h(std::map<std::string, std::string>{{"photos.folder", library.string()}}) {
    plat::Screen::current().setSize({width, 667});
    h.openPage();
  }
  // Each PickerApp deletes its own library. In the looped tests, every iteration builds and
  // removes a fresh one.
  ~PickerApp() { fs::remove_all(library); }

  // Defaults are filterType 1 and a maximum of 9. The picker is pushed without animation, and
  // settle() lets it load its albums before the caller reads assetsGroups or the screen.
  GPImagePickerController* open(int filterType = 1, size_t maximum = 9) {
    picker = std::make_shared<GPImagePickerController>();
    picker->delegate = recorder;
    picker->allowsMultipleSelection = true;
    picker->limitsMaximumNumberOfSelection = true;
    picker->maximumNumberOfSelection = maximum;
    picker->filterType = filterType;
    h.nav->pushViewController(picker, false);
    h.settle();
    return picker.get();
  }
  // Selecting a row of the album table pushes that album's grid. The cast yields null if another
  // controller is on top, which callers assert against while printing the screen.
  GPAssetCollectionViewController* grid(int album = 0) {
    EXPECT_TRUE(h.driver.selectRow("tableView", album)) << h.driver.lastError();
    h.settle();
    return dynamic_cast<GPAssetCollectionViewController*>(h.driver.visibleController());
  }
  std::vector<std::string> albumNames() {
    std::vector<std::string> names;
    for (const auto& group : picker->assetsGroups) names.push_back(group->name());
    return names;
  }

  fs::path library;
  testing_support::AppHarness h;
  std::shared_ptr<PickerRecorder> recorder = std::make_shared<PickerRecorder>();
  std::shared_ptr<GPImagePickerController> picker;
};

}  // namespace

TEST(MultiPhotoPicker, AlbumsAreListedUnderTheFilterWithTheCameraRollFirst) {
  struct Case {
    int filter;
    std::vector<std::string> albums;
    std::string mixedCount;
  };
  // The three filters as these cases show them. Filter 1 lists photos only, so 混合 counts its 2
  // photos and 视频 drops out. Filter 0 lists everything, so 混合 counts 3. Filter 2 lists videos
  // only, so the camera roll, holding only pictures, drops out and 混合 counts 1.
  for (const Case& c : {Case{1, {"相机胶卷", "混合"}, "(2)"}, Case{0, {"相机胶卷", "混合", "视频"}, "(3)"},
                        Case{2, {"混合", "视频"}, "(1)"}}) {
    SCOPED_TRACE(c.filter);
    PickerApp app;
    auto* picker = app.open(c.filter);
    EXPECT_EQ(picker->title(), "图片");
    EXPECT_EQ(app.albumNames(), c.albums);
    // The row of 混合 is 1 under filters 1 and 0 but 0 under filter 2, so it is looked up in the
    // expected list rather than fixed.
    const int mixed = static_cast<int>(std::find(c.albums.begin(), c.albums.end(), "混合") - c.albums.begin());
    auto* cell = dynamic_cast<GPImagePickerGroupCell*>(picker->tableView->cellForRow(plat::IndexPath{0, mixed}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->countLabel->text(), c.mixedCount);
    EXPECT_EQ(cell->titleLabel->text(), "混合");
    EXPECT_NE(cell->imageView().image(), nullptr) << "the poster";
  }
}

TEST(MultiPhotoPicker, TheGridFillsTheWidthWithSquaresOfSeventyFive) {
  struct Case {
    double width;
    int columns;
    double margin, rowHeight;
  };
  // At 320, four 75-point squares take 300, and the 20 left make five gaps of 4, so a row is 75 +
  // 4 = 79. At 375, five squares fill the width exactly, with no margin. At 414, five squares
  // leave 39 over six gaps, which is 6.5; the case expects 7 and a row of 82.
  for (const Case& c : {Case{320, 4, 4, 79}, Case{375, 5, 0, 75}, Case{414, 5, 7, 82}}) {
    SCOPED_TRACE(c.width);
    const auto g = GPAssetCollectionViewController::geometryFor(c.width);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.margin, c.margin);
    EXPECT_EQ(g.rowHeight, c.rowHeight);
  }
  // Nine photos on four columns make three rows; the last shows one thumbnail and hides three.
  PickerApp app(9, 320);
  app.open();
  auto* grid = app.grid();
  ASSERT_NE(grid, nullptr) << app.h.screen();
  // Nine photos at four per row give rows of 4, 4 and 1.
  ASSERT_EQ(grid->tableView->numberOfRowsInSection(GPAssetCollectionViewController::kGridSection), 3);
  auto* last = dynamic_cast<GPImagePickerAssetCell*>(grid->tableView->cellForRow(plat::IndexPath{2, 2}));
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->assetViewAt(0)->isHidden());
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(last->assetViewAt(i)->isHidden()) << i;
  EXPECT_EQ(last->assetViewAt(0)->asset(), grid->assets[8]);
  // The hidden second slot keeps its place: a margin of 4, then one square-and-gap step of 79, and
  // 4 down from the row's top.
  EXPECT_TRUE(testing_support::nearRect(last->assetViewAt(1)->frame(), plat::Rect(4 + 79, 4, 75, 75)));
}

TEST(MultiPhotoPicker, TicksStopAtTheMaximumAndAreHandedOverInTheirOrder) {
  PickerApp app(3);
  // Filter 1 with a maximum of 2, over a camera roll of three pictures.
  app.open(1, 2);
  auto* grid = app.grid();
  ASSERT_NE(grid, nullptr) << app.h.screen();
  // With nothing ticked, the done title carries no count and the button is off.
  EXPECT_EQ(grid->btnTitLbl->text(), "完成");
  EXPECT_FALSE(grid->rightBtn->isEnabled());
  EXPECT_NE(app.h.screen().find("3 photos"), std::string::npos) << app.h.screen();
  // c is ticked before a, so the hand-over order checked below follows the ticks rather than the
  // names.
  app.h.tap("c.png");
  app.h.tap("a.png");
  EXPECT_EQ(grid->btnTitLbl->text(), "完成(2/2)");
  app.h.tap("b.png");
  EXPECT_EQ(grid->selectedAssets.size(), 2u) << "a tap beyond the maximum changes nothing";
  // The refused third tick reaches the delegate as the only call so far.
  EXPECT_EQ(app.recorder->calls, (std::vector<std::string>{"max"}));
  app.h.tap("a.png");
  EXPECT_EQ(grid->btnTitLbl->text(), "完成(1/2)") << "a ticked photo can always be unticked";
  app.h.tap("b.png");
  // After a is unticked and b is ticked, the selection holds c then b.
  const auto c = grid->selectedAssets[0], b = grid->selectedAssets[1];
  EXPECT_EQ(c->identifier(), "c.png");
  app.h.tap("rightBtn");
  ASSERT_EQ(app.recorder->picked.size(), 2u);
  EXPECT_EQ(app.recorder->picked[0].referenceURL, c->referenceURL());
  EXPECT_EQ(app.recorder->picked[1].referenceURL, b->referenceURL());
  // Each handed-over item carries its reference URL, a photo media type and a decoded image.
  EXPECT_EQ(app.recorder->picked[0].mediaType, "ALAssetTypePhoto");
  EXPECT_NE(app.recorder->picked[0].originalImage, nullptr);

  // Back to the albums drops the ticks.
  app.h.tap("albumsBtn");
  auto* again = app.grid();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->selectedAssets.empty());
}

TEST(MultiPhotoPicker, TheGridReadsItsAlbumAnewOnEveryAppearanceWithoutDuplicates) {
  // Four photos fit in one row of the five columns at 375 points.
  PickerApp app(4);
  app.open();
  auto* grid = app.grid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->assets.size(), 4u);
  // Pushing another controller and popping it makes the grid appear a second time. The count
  // staying at 4 rather than 8 shows that the reread replaces the assets instead of adding to
  // them.
  app.h.nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  app.h.settle();
  app.h.nav->popViewController(false);
  app.h.settle();
  EXPECT_EQ(grid->assets.size(), 4u);
  EXPECT_EQ(grid->tableView->numberOfRowsInSection(GPAssetCollectionViewController::kGridSection), 1);
}

TEST(MultiPhotoPicker, AVideoShowsItsLengthAndADelegateWithoutDescriptionGetsNoFooterText) {
  struct Case {
    double seconds;
    std::optional<std::string> text;
  };
  // 59.4 drops its fraction and becomes 0:59. 3725 is 1 hour, 2 minutes and 5 seconds, so 1:02:05.
  // 215999 is the largest length shown, and 216000, sixty hours, gives no text.
  for (const Case& c : {Case{0, "0:00"}, Case{59.4, "0:59"}, Case{60, "1:00"}, Case{3725, "1:02:05"},
                        Case{215999, "59:59:59"}, Case{216000, std::nullopt}}) {
    EXPECT_EQ(GPImagePickerVideoInfoView::durationText(c.seconds), c.text) << c.seconds;
  }
  PickerApp app;
  app.recorder->describes = false;
  // Under filter 0, row 1 is 混合, with its two photos and one video.
  app.open(0);
  auto* grid = app.grid(1);  // 混合
  ASSERT_NE(grid, nullptr) << app.h.screen();
  EXPECT_FALSE(grid->showsFooterDescription);
  auto* footer = dynamic_cast<GPImagePickerFooterView*>(grid->tableView->tableFooterView().get());
  ASSERT_NE(footer, nullptr);
  // Without the description callback, the footer keeps only a 4-point height.
  EXPECT_EQ(footer->frame().height(), 4);
  // The three items of 混合 fill the first row of the grid section.
  auto* cell = dynamic_cast<GPImagePickerAssetCell*>(grid->tableView->cellForRow(plat::IndexPath{2, 0}));
  ASSERT_NE(cell, nullptr);
  int videos = 0;
  for (int i = 0; i < 3; ++i) {
    auto* view = cell->assetViewAt(i);
    if (!view->asset()->isVideo()) {
      EXPECT_TRUE(view->videoInfoView->isHidden());
      continue;
    }
    ++videos;
    EXPECT_FALSE(view->videoInfoView->isHidden());
    EXPECT_EQ(view->videoInfoView->durationLabel->text(),
              GPImagePickerVideoInfoView::durationText(std::round(view->asset()->duration().value_or(0))).value());
  }
  EXPECT_EQ(videos, 1);
}

TEST(MultiPhotoPicker, ARefusedLibraryShowsTheAlertWhoseButtonCancels) {
  PickerApp app;
  // Access is refused after the harness is built but before the picker opens, so the picker's
  // album enumeration meets the refusal.
  plat::PhotoLibrary::shared().setAccessRefused(true);
  app.open();
  EXPECT_NE(app.h.screen().find(plat::localized("tips_authorization_photo")), std::string::npos) << app.h.screen();
  ASSERT_TRUE(app.h.driver.answerAlert("确定"));
  app.h.settle();
  // Each of the six albums' enumerations failed, and the user answered one alert.
  EXPECT_EQ(app.h.screen().find("alert: "), std::string::npos) << app.h.screen();
  // Answering the alert cancels through the delegate, and no album survives the failed
  // enumeration.
  EXPECT_EQ(app.recorder->calls, (std::vector<std::string>{"cancel"}));
  EXPECT_TRUE(app.picker->assetsGroups.empty());
}

TEST(MultiPhotoPicker, TheBarIsOpaqueWhileThePickerShowsAndItsStylesComeBack) {
  PickerApp app;
  auto& bar = app.h.nav->navigationBar();
  // The styles set before open() are the ones expected back after the pop.
  bar.setTranslucent(true);
  bar.setBarStyle(plat::BarStyle::Black);
  plat::UiApplication::shared().setStatusBarStyle(plat::StatusBarStyle::LightContent);
  app.open();
  EXPECT_FALSE(bar.isTranslucent());
  // Popping the picker should bring back translucency, the black bar style and the light status
  // bar.
  app.h.nav->popViewController(false);
  app.h.settle();
  EXPECT_TRUE(bar.isTranslucent());
  EXPECT_EQ(bar.barStyle(), plat::BarStyle::Black);
  EXPECT_EQ(plat::UiApplication::shared().statusBarStyle(), plat::StatusBarStyle::LightContent);
}
