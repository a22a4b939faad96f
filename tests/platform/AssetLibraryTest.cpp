#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/AssetsGroup.h"
#include "platform/standins/photos/ImagePickerMedia.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"
#include "support/platform/TestContext.h"

using namespace plat;
using testing_support::TestContext;

namespace {

// Creates any missing parent folders first, so album subfolders need no separate setup.
void writeAsset(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Fills every pixel with one RGBA colour and returns PNG bytes, so assets can be told apart by a
// sampled pixel.
std::string picture(int w, int h, uint32_t rgba) {
  auto img = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img->setPixel(x, y, rgba);
  return img->pngData();
}

// Writes the low bytes of v big-endian, filling from the last byte back, so be(512, 4) gives 00 00
// 02 00; bits above the requested width are dropped.
std::string be(uint64_t v, int bytes) {
  std::string s(static_cast<size_t>(bytes), '\0');
  for (int i = bytes - 1; i >= 0; --i, v >>= 8) s[static_cast<size_t>(i)] = static_cast<char>(v & 0xFF);
  return s;
}

// An ISO media box: a four-byte size that counts the eight header bytes, then the four-letter type
// and the content; an empty free box is 8 bytes long.
std::string box(const std::string& type, const std::string& content) {
  return be(8 + content.size(), 4) + type + content;
}

// A movie file of that length: its header only, as a camera writes it first.
std::string movie(uint64_t timeScale, uint64_t units, bool wide = false) {
  // A version 0 mvhd keeps its times and duration in 4 bytes each, version 1 in 8, with the time
  // scale 4 bytes in both; the 80 zero bytes fill out the rest of the header.
  std::string mvhd = wide ? std::string("\x01\0\0\0", 4) + be(0, 8) + be(0, 8) + be(timeScale, 4) + be(units, 8)
                          : std::string(4, '\0') + be(0, 4) + be(0, 4) + be(timeScale, 4) + be(units, 4);
  mvhd += std::string(80, '\0');
  // The mvhd sits inside moov after an ftyp and an empty free box, so a reader must walk past
  // other boxes to reach it.
  return box("ftyp", "isom" + be(512, 4)) + box("free", "") + box("moov", box("mvhd", mvhd));
}

// The camera roll (two photos and a video with its poster frame) and two albums: photos, and a video alone.
struct Library {
  std::filesystem::path dir;
  explicit Library(const TestContext& t) : dir(t.homePath() / "library") {
    writeAsset(dir / "a.png", picture(40, 20, 0xFF0000FF));
    writeAsset(dir / "b.jpg", Image::decode(picture(20, 30, 0x00FF00FF))->jpegData(1.0));
    writeAsset(dir / "clip.mp4", movie(600, 35757));  // 59.595 s
    writeAsset(dir / "clip.png", picture(32, 24, 0x0000FFFF));
    // A text file, which the roll's lists below leave out.
    writeAsset(dir / "notes.txt", "not a picture");
    writeAsset(dir / "albums" / "1 旅行" / "t1.png", picture(10, 10, 0x101010FF));
    writeAsset(dir / "albums" / "1 旅行" / "t2.png", picture(10, 10, 0x202020FF));
    writeAsset(dir / "albums" / "2 影片" / "run.mov", movie(1000, 3725000, true));
    // An empty events folder, so enumerating events reports only the end.
    std::filesystem::create_directories(dir / "events");
    PhotoLibrary::shared().setFolder(dir);
  }
};

// Every report of one enumeration, the end as "end", a failure as "failed: ...".
std::vector<std::shared_ptr<AssetsGroup>> enumerate(TestContext& t, AssetsGroupType type,
                                                    std::vector<std::string>* log = nullptr) {
  std::vector<std::shared_ptr<AssetsGroup>> found;
  std::vector<std::string> local;
  // Reports go to the caller's log when one is given, otherwise to a throwaway list.
  auto& lines = log ? *log : local;
  PhotoLibrary::shared().enumerateGroups(
      type,
      [&](std::shared_ptr<AssetsGroup> g) {
        lines.push_back(g ? g->name() : "end");
        if (g) found.push_back(std::move(g));
      },
      [&](const std::string& error) { lines.push_back("failed: " + error); });
  // Nothing may be reported inside enumerateGroups itself; every report waits for the loop.
  EXPECT_TRUE(lines.empty()) << "reported before the loop turned";
  // Draining the loop delivers the groups and then the end or failure report.
  t.runUntilIdle();
  return found;
}

TEST(AssetLibrary, EachKindReportsItsAlbumsOnTheLoopThenTheEnd) {
  TestContext t;
  Library library(t);
  struct Case {
    AssetsGroupType type;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {AssetsGroupType::SavedPhotos, {"相机胶卷", "end"}},
      {AssetsGroupType::Album, {"1 旅行", "2 影片", "end"}},
      {AssetsGroupType::Event, {"end"}},
      {AssetsGroupType::Faces, {"end"}},
      {AssetsGroupType::PhotoStream, {"end"}},
      {AssetsGroupType::Library, {"end"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    auto groups = enumerate(t, c.type, &log);
    EXPECT_EQ(log, c.reports) << static_cast<int>(c.type);
    // Every group found reports the type it was enumerated under.
    for (const auto& g : groups) EXPECT_EQ(g->type(), c.type);
  }
}

TEST(AssetLibrary, TheFilterDecidesCountAssetsAndPoster) {
  TestContext t;
  Library library(t);
  auto roll = enumerate(t, AssetsGroupType::SavedPhotos).at(0);
  struct Case {
    AssetsFilter filter;
    std::vector<std::string> assets;
    uint32_t posterColour;
  };
  const Case cases[] = {
      {AssetsFilter::AllAssets, {"a.png", "b.jpg", "clip.mp4"}, 0x0000FFFFu},  // the video's poster frame
      {AssetsFilter::AllPhotos, {"a.png", "b.jpg"}, 0x00FF00FFu},
      {AssetsFilter::AllVideos, {"clip.mp4"}, 0x0000FFFFu},
  };
  for (const auto& c : cases) {
    // The filter changes the same group object in place, so each case sets it afresh.
    roll->setAssetsFilter(c.filter);
    std::vector<std::string> names;
    for (const auto& a : roll->assets()) names.push_back(a->identifier());
    EXPECT_EQ(names, c.assets);
    EXPECT_EQ(roll->numberOfAssets(), static_cast<int>(c.assets.size()));
    // The expected colours are those of the last asset in each filtered list: the video's poster
    // frame or the green JPEG.
    auto poster = roll->posterImage();
    ASSERT_TRUE(poster);
    EXPECT_EQ(poster->size(), (Size{75, 75}));
    // Only blue (bits 8 to 15) and red (the top byte) are compared, with a tolerance of 3 for JPEG
    // loss.
    uint32_t px = poster->pixel(70, 70);
    EXPECT_NEAR(static_cast<double>(px >> 8 & 0xFF), c.posterColour >> 8 & 0xFF, 3) << static_cast<int>(c.filter);
    EXPECT_NEAR(static_cast<double>(px >> 24), c.posterColour >> 24, 3) << static_cast<int>(c.filter);
  }

  // A picker of photos leaves out an album of videos alone: nothing passes its filter, and it has no poster.
  auto albums = enumerate(t, AssetsGroupType::Album);
  ASSERT_EQ(albums.size(), 2u);
  // The second album is the one holding the video alone.
  albums[1]->setAssetsFilter(AssetsFilter::AllPhotos);
  EXPECT_EQ(albums[1]->numberOfAssets(), 0);
  EXPECT_FALSE(albums[1]->posterImage());
  // The pickers of single pictures still see the camera roll's photos alone.
  roll->setAssetsFilter(AssetsFilter::AllPhotos);
  // The library-wide list follows the roll's filter and holds the same asset objects, as the
  // shared_ptr comparison checks identity.
  ASSERT_EQ(PhotoLibrary::shared().assets().size(), 2u);
  EXPECT_EQ(PhotoLibrary::shared().assets()[1], roll->assets().at(1));
}

TEST(AssetLibrary, AVideoIsLongAsItsMovieHeaderSays) {
  TestContext t;
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
  };
  // A box header that claims 0xFFFFFFF0 bytes of moov, with nothing after it.
  std::string huge = box("ftyp", "isom") + be(0xFFFFFFF0u, 4) + "moov";
  // 35757 units at 600 per second give 59.595 s, and 3725000 at 1000 give 3725 s. The 50-byte cut
  // ends 10 bytes into the mvhd body, after 40 bytes of ftyp, free, moov and mvhd headers and
  // before the time scale at body offset 12.
  const Case cases[] = {
      {"header of 32 bits", movie(600, 35757), 59.595},
      {"header of 64 bits", movie(1000, 3725000, true), 3725.0},
      {"no time scale", movie(0, 100), std::nullopt},
      {"no movie box", box("ftyp", "isom") + box("mdat", "xxxx"), std::nullopt},
      {"a box longer than the file", huge, std::nullopt},
      {"cut inside the header", movie(600, 35757).substr(0, 50), std::nullopt},
      {"empty", "", std::nullopt},
  };
  // Each case overwrites the same file and reads it back through movieDuration.
  for (const auto& c : cases) {
    auto file = t.homePath() / "v.mov";
    writeAsset(file, c.bytes);
    auto seconds = movieDuration(file);
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
    if (seconds) {
      EXPECT_DOUBLE_EQ(*seconds, *c.seconds) << c.name;
    }
  }
  // An asset for a picture's path has no duration.
  EXPECT_FALSE(PhotoAsset(t.homePath() / "p.png").duration());
}

TEST(AssetLibrary, AnAssetIsNamedByAStableAddressAndHandedOverFullScreen) {
  TestContext t;
  Library library(t);
  // Added after the library is built, it comes fourth in the roll, after a.png, b.jpg and
  // clip.mp4.
  writeAsset(library.dir / "wide.png", picture(1500, 750, 0x808080FF));
  auto roll = enumerate(t, AssetsGroupType::SavedPhotos).at(0);
  auto assets = roll->assets();
  ASSERT_EQ(assets.size(), 4u);
  const auto& wide = assets[3];
  EXPECT_EQ(wide->identifier(), "wide.png");
  EXPECT_EQ(assets[2]->typeProperty(), "ALAssetTypeVideo");
  EXPECT_EQ(wide->typeProperty(), "ALAssetTypePhoto");

  std::string url = wide->referenceURL();
  EXPECT_EQ(url.rfind("assets-library://asset/asset.PNG?id=", 0), 0u) << url;
  // &ext=PNG is eight characters, so this tail holds only the extension part.
  EXPECT_EQ(url.substr(url.size() - 8), "&ext=PNG");
  // A new PhotoAsset for the same file gives the same URL, so the address follows the file, not
  // the enumeration.
  EXPECT_EQ(PhotoAsset(library.dir / "wide.png").referenceURL(), url);
  EXPECT_NE(assets[0]->referenceURL(), url);
  EXPECT_EQ(assets[2]->referenceURL().substr(assets[2]->referenceURL().size() - 8), "&ext=MP4");

  // The phone's screen is 750 x 1334 pixels: the wide picture is fitted to its width, a small one is left alone.
  auto screen = wide->fullScreenImage();
  ASSERT_TRUE(screen);
  // 1500 x 750 fitted to 750 wide keeps the 2:1 ratio, giving 375 high, at scale 1.
  EXPECT_EQ(screen->pixelWidth(), 750);
  EXPECT_EQ(screen->pixelHeight(), 375);
  EXPECT_EQ(screen->scale(), 1);
  EXPECT_EQ(assets[0]->fullScreenImage()->pixelWidth(), 40);

  auto media = makeAssetMedia(*wide);
  EXPECT_EQ(media.mediaType, "ALAssetTypePhoto");
  EXPECT_EQ(media.referenceURL, url);
  ASSERT_TRUE(media.originalImage);
  // The handed-over original is the full-screen image, 750 wide rather than the file's 1500, and
  // no edited image is set.
  EXPECT_EQ(media.originalImage->pixelWidth(), 750);
  EXPECT_FALSE(media.editedImage);
}

TEST(AssetLibrary, RefusedAccessFailsEveryEnumerationOnceAndReportsNoAlbum) {
  TestContext t;
  Library library(t);
  PhotoLibrary::shared().setAccessRefused(true);
  for (auto type : {AssetsGroupType::SavedPhotos, AssetsGroupType::Album}) {
    std::vector<std::string> log;
    enumerate(t, type, &log);
    // Only the failure line is logged: no group and no end report come with it.
    EXPECT_EQ(log, (std::vector<std::string>{std::string("failed: ").append(PhotoLibrary::kAccessRefusedError)}));
  }
}

TEST(AssetLibrary, TheSampleAlbumsHoldPhotosAndAShortVideo) {
  TestContext t;
  // Uses the bundled sample folder instead of a written one.
  PhotoLibrary::shared().setFolder(defaultResourcesPath() / "photos");
  auto roll = enumerate(t, AssetsGroupType::SavedPhotos).at(0);
  EXPECT_EQ(roll->numberOfAssets(), 4);
  auto albums = enumerate(t, AssetsGroupType::Album);
  std::map<std::string, std::pair<int, int>> counts;  // photos, videos
  for (const auto& album : albums) {
    album->setAssetsFilter(AssetsFilter::AllPhotos);
    int photos = album->numberOfAssets();
    album->setAssetsFilter(AssetsFilter::AllVideos);
    counts[album->name()] = {photos, album->numberOfAssets()};
    // The last filter set lists only videos, so each listed asset must have a duration between 1
    // and 30 seconds and a thumbnail.
    for (const auto& video : album->assets()) {
      ASSERT_TRUE(video->duration());
      EXPECT_GT(*video->duration(), 1);
      EXPECT_LT(*video->duration(), 30);
      EXPECT_TRUE(video->thumbnail());
    }
  }
  // An album without videos still appears, with a video count of zero.
  EXPECT_EQ(counts, (std::map<std::string, std::pair<int, int>>{{"旅行", {3, 0}}, {"短片", {1, 1}}}));
}

// What a picker does while it is shown: make the bar its own, then put back what it found.
class BarTakingPage : public ViewController {
 public:
  // Records the bar's and status bar's styles before changing them, so what is recorded is what
  // the page found, not its own styles.
  void viewWillAppear(bool) override {
    auto& bar = navigationController()->navigationBar();
    previousBar = bar.barStyle();
    previousTranslucent = bar.isTranslucent();
    previousStatus = UiApplication::shared().statusBarStyle();
    bar.setBarStyle(BarStyle::Black);
    bar.setTranslucent(false);
    UiApplication::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
  }
  // Puts back exactly what viewWillAppear recorded.
  void viewWillDisappear(bool) override {
    auto& bar = navigationController()->navigationBar();
    bar.setBarStyle(previousBar);
    bar.setTranslucent(previousTranslucent);
    UiApplication::shared().setStatusBarStyle(previousStatus, true);
  }
  BarStyle previousBar = BarStyle::Default;
  bool previousTranslucent = true;
  StatusBarStyle previousStatus = StatusBarStyle::Default;
};

class BarStyleTest : public ui_test::UiTest {};

TEST_F(BarStyleTest, APageThatTakesTheBarsPutsBackWhatItFound) {
  auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
  show(nav);
  auto& bar = nav->navigationBar();
  bar.setTranslucent(true);
  UiApplication::shared().setStatusBarStyle(StatusBarStyle::Default);
  nav->pushViewController(std::make_shared<BarTakingPage>(), true);
  driver.settle();
  EXPECT_EQ(bar.barStyle(), BarStyle::Black);
  EXPECT_FALSE(bar.isTranslucent());
  EXPECT_EQ(UiApplication::shared().statusBarStyle(), StatusBarStyle::LightContent);
  // Going back runs the page's viewWillDisappear, which restores the bar and status bar.
  ASSERT_TRUE(driver.back()) << driver.lastError();
  driver.settle();
  EXPECT_EQ(bar.barStyle(), BarStyle::Default);
  EXPECT_TRUE(bar.isTranslucent());
  EXPECT_EQ(UiApplication::shared().statusBarStyle(), StatusBarStyle::Default);
}

}  // namespace
