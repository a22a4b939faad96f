#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/AppHome.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/ImagePickerMedia.h"
#include "platform/standins/photos/PhotoAlbum.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "support/platform/TestContext.h"

using namespace plat;
using testing_support::TestContext;

namespace {

std::shared_ptr<Image> flat(int w, int h, uint32_t rgba) {
  auto img = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img->setPixel(x, y, rgba);
  return img;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct PictureFolder {
  std::filesystem::path dir;
  // The folder is made under the context's home, together with any missing parents.
  explicit PictureFolder(const TestContext& t) : dir(t.homePath() / "pictures") {
    std::filesystem::create_directories(dir);
    writeFile(dir / "b_wide.png", flat(40, 20, 0xFF0000FF)->pngData());
    // The upper-case extension still counts as a picture, while the text file beside it is not
    // listed.
    writeFile(dir / "a_tall.JPG", flat(20, 30, 0x00FF00FF)->jpegData(0.9));
    writeFile(dir / "notes.txt", "not a picture");
  }
};

}  // namespace

TEST(PhotoLibrary, ListsThePicturesOfItsFolderInNameOrder) {
  TestContext t;
  PictureFolder pictures(t);
  auto& library = PhotoLibrary::shared();
  EXPECT_TRUE(library.assets().empty());
  library.setFolder(pictures.dir);
  auto assets = library.assets();
  ASSERT_EQ(assets.size(), 2u);
  // The identifier is the file name, and name order puts "a_tall.JPG" before "b_wide.png".
  EXPECT_EQ(assets[0]->identifier(), "a_tall.JPG");
  EXPECT_EQ(assets[1]->identifier(), "b_wide.png");
  // Asking again returns the same asset objects, not new ones.
  EXPECT_EQ(library.assets()[1], assets[1]);

  auto full = assets[1]->fullResolutionImage();
  ASSERT_TRUE(full);
  EXPECT_EQ(full->size(), (Size{40, 20}));
  auto thumb = assets[1]->thumbnail();
  ASSERT_TRUE(thumb);
  // The thumbnail is 75 by 75 whatever the picture's 40 by 20 shape, and a flat picture keeps its
  // colour through the scaling.
  EXPECT_EQ(thumb->size(), (Size{75, 75}));
  EXPECT_EQ(thumb->pixel(10, 10), 0xFF0000FFu);
}

TEST(PhotoLibrary, AnUnreadableFileIsAnAssetWithoutPicture) {
  TestContext t;
  PictureFolder pictures(t);
  // The file starts like a JPEG but is broken; it is still listed third by name, yet it yields
  // neither image nor thumbnail.
  writeFile(pictures.dir / "c_broken.jpg", "\xFF\xD8\xFF broken");
  PhotoLibrary::shared().setFolder(pictures.dir);
  auto assets = PhotoLibrary::shared().assets();
  ASSERT_EQ(assets.size(), 3u);
  EXPECT_FALSE(assets[2]->fullResolutionImage());
  EXPECT_FALSE(assets[2]->thumbnail());
}

TEST(Camera, ShotsCycleThroughTheFolderWithTheSensorOrientation) {
  TestContext t;
  PictureFolder pictures(t);
  auto& camera = Camera::shared();
  // Without a folder the camera has nothing to shoot.
  EXPECT_FALSE(camera.takePicture());
  camera.setFolder(pictures.dir);
  camera.setShotOrientation(ImageOrientation::Right);
  auto first = camera.takePicture();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->orientation(), ImageOrientation::Right);
  // With orientation Right the stored pixels of the 20 by 30 picture are 30 wide, turned so that
  // the shown size is again 20 by 30.
  EXPECT_EQ(first->pixelWidth(), 30);
  EXPECT_EQ(first->size(), (Size{20, 30}));
  // Shots follow name order and wrap around: tall, wide, tall again.
  EXPECT_EQ(camera.takePicture()->size(), (Size{40, 20}));
  EXPECT_EQ(camera.takePicture()->size(), (Size{20, 30}));
  EXPECT_EQ(camera.shotsTaken(), 3);
}

TEST(Camera, AvailabilityFollowsTheCamerasThatExist) {
  TestContext t;
  PictureFolder pictures(t);
  auto& camera = Camera::shared();
  camera.setFolder(pictures.dir);
  struct Case {
    bool rear, front, camera;
  } cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {false, false, false}};
  for (const auto& c : cases) {
    camera.setDeviceAvailable(CameraDevice::Rear, c.rear);
    camera.setDeviceAvailable(CameraDevice::Front, c.front);
    EXPECT_EQ(isImagePickerSourceAvailable(ImagePickerSource::Camera), c.camera);
    EXPECT_EQ(camera.takePicture() != nullptr, c.camera);
  }
  // The library is marked unavailable separately from the camera.
  PhotoLibrary::shared().setAvailable(false);
  EXPECT_FALSE(isImagePickerSourceAvailable(ImagePickerSource::PhotoLibrary));
}

TEST(PhotoAlbum, RecordsEverySavedPicture) {
  TestContext t;
  auto a = flat(2, 2, 0x000000FF), b = flat(3, 3, 0xFFFFFFFF);
  PhotoAlbum::shared().save(a);
  // A null picture is not recorded, so the two real saves stay in order at 0 and 1.
  PhotoAlbum::shared().save(nullptr);
  PhotoAlbum::shared().save(b);
  ASSERT_EQ(PhotoAlbum::shared().savedImages().size(), 2u);
  EXPECT_EQ(PhotoAlbum::shared().savedImages()[0], a);
  EXPECT_EQ(PhotoAlbum::shared().savedImages()[1], b);
}

TEST(ImagePickerMedia, EditingCropsTheCentredSquareOfThePictureAsShown) {
  TestContext t;
  // 6 by 2 pixels at scale 2 is shown as 3 by 1 points; only columns 2 and 3 are white.
  auto wide = std::make_shared<Image>(6, 2, 2.0);
  for (int x = 0; x < 6; ++x) wide->setPixel(x, 0, x < 2 || x > 3 ? 0x000000FF : 0xFFFFFFFF);
  for (int x = 0; x < 6; ++x) wide->setPixel(x, 1, x < 2 || x > 3 ? 0x000000FF : 0xFFFFFFFF);
  auto plain = makePickerMedia(wide, false);
  EXPECT_EQ(plain.originalImage, wide);
  EXPECT_FALSE(plain.editedImage);
  // The centred 1 by 1 point square of the 3-point width is pixels 2 to 3 in both rows, all white,
  // which is why (0, 0) and (1, 1) are both white.
  auto edited = makePickerMedia(wide, true);
  ASSERT_TRUE(edited.editedImage);
  EXPECT_EQ(edited.editedImage->size(), (Size{1, 1}));
  EXPECT_EQ(edited.editedImage->pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(edited.editedImage->pixel(1, 1), 0xFFFFFFFFu);
}

TEST(PhotoLibrary, StartsWithTheFolderOfTheSettings) {
  auto dir = testing_support::makeTempDir("itpictures-");
  {
    // The context starts with the folder set in the settings, so no setFolder call is needed.
    TestContext t({{"photos.folder", dir.string()}});
    // The file is written after the context started and is still listed, so the folder is read
    // when assets are asked for.
    std::ofstream(dir / "one.png", std::ios::binary) << flat(2, 2, 0x000000FF)->pngData();
    EXPECT_EQ(PhotoLibrary::shared().assets().size(), 1u);
    EXPECT_TRUE(Camera::shared().takePicture());
  }
  // The folder outside the home is removed only after the context has ended.
  std::filesystem::remove_all(dir);
}
