/*
 * Checks how Photo::photoAnyImageObjWith turns each PhotoObj alternative into a browser photo.
 * Addresses and server records end as photoURL with no images, and pictures held in memory fill
 * both photoImage and thumbImage with the full picture. A plat::PhotoAsset supplies its own
 * full-resolution image and thumbnail, and an empty variant fills nothing and logs a warning. Each
 * test builds its own TestApp, which also holds the server host and port that the server-record
 * case reads.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/KVPhotoPickerBrowserPhoto.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/CameraShot.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "support/TestApp.h"

using testing_support::TestApp;
using Photo = KVPhotoPickerBrowserPhoto;

namespace {

// Builds a server record with only imageName set, so the tests show that the name alone decides
// the resulting URL.
ITImage serverPicture(std::string name) {
  ITImage image;
  image.imageName = std::move(name);
  return image;
}

}  // namespace

TEST(KVPhotoPickerBrowserPhoto, AddressesOfEveryKindEndAsPhotoUrl) {
  TestApp t(std::map<std::string, std::string>{{"server.host", "img.example.test"}, {"server.port", "8080"}});
  struct Case {
    const char* what;
    Photo::PhotoObj obj;
    std::string url;
  } cases[] = {
      {"text", std::string("http://a.test/x.jpg"), "http://a.test/x.jpg"},
      {"URL", Photo::URL{"https://a.test/y.png"}, "https://a.test/y.png"},
      {"server record", serverPicture("ab.jpg"), "http://img.example.test:8080/files/user/ab.jpg"},
      {"server record with an address", serverPicture("http://cdn.test/z.jpg"), "http://cdn.test/z.jpg"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // None of these cases loads a picture, so both image getters must stay empty and only photoURL
    // is filled.
    auto photo = Photo::photoAnyImageObjWith(c.obj);
    EXPECT_EQ(photo->photoURL, c.url);
    EXPECT_FALSE(photo->photoImage());
    EXPECT_FALSE(photo->thumbImage());
    // Comparing variant indexes checks that photoObj keeps the alternative it was given rather
    // than a converted URL.
    EXPECT_EQ(photo->photoObj().index(), c.obj.index());
  }
}

// The camera shot carries a separate 2x2 picture, yet the thumbnail expected is the 8x8 full
// image, the same as for a bare image or a local file.
TEST(KVPhotoPickerBrowserPhoto, PicturesInMemoryServeAsTheirOwnThumbnail) {
  TestApp t;
  auto image = std::make_shared<const plat::Image>(8, 8);
  auto small = std::make_shared<const plat::Image>(2, 2);
  ITLocalFlie file;
  file.fileImage = image;
  struct Case {
    const char* what;
    Photo::PhotoObj obj;
  } cases[] = {
      {"image", image},
      {"local file", file},
      {"camera shot", std::make_shared<plat::CameraShot>(plat::CameraShot{image, small, nullptr})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto photo = Photo::photoAnyImageObjWith(c.obj);
    EXPECT_EQ(photo->photoImage(), image);
    EXPECT_EQ(photo->thumbImage(), image);
    EXPECT_TRUE(photo->photoURL.empty());
  }
}

// Writing a real PNG to the home directory lets the asset load its pictures lazily; the photo must
// hand back the very objects the asset returns, not copies.
TEST(KVPhotoPickerBrowserPhoto, AnAssetGivesItsPicturesOnFirstUse) {
  TestApp t;
  auto file = t.homePath() / "asset.png";
  std::ofstream(file, std::ios::binary) << std::make_shared<plat::Image>(200, 100)->pngData();
  auto asset = std::make_shared<plat::PhotoAsset>(file);
  auto photo = Photo::photoAnyImageObjWith(asset);
  EXPECT_EQ(photo->asset, asset);
  ASSERT_TRUE(photo->photoImage());
  EXPECT_EQ(photo->photoImage(), asset->fullResolutionImage());
  EXPECT_EQ(photo->thumbImage(), asset->thumbnail());
  // The 200x100 source gives a 75x75 thumbnail, so the thumbnail is square whatever the source's
  // shape.
  EXPECT_EQ(photo->thumbImage()->size(), (plat::Size{75, 75}));
}

// std::monostate stands for any unsupported input: every field stays empty and a warning line
// reaches the log.
TEST(KVPhotoPickerBrowserPhoto, AnythingElseFillsNothingAndSaysSo) {
  TestApp t;
  auto photo = Photo::photoAnyImageObjWith(std::monostate{});
  EXPECT_FALSE(photo->asset);
  EXPECT_TRUE(photo->photoURL.empty());
  EXPECT_FALSE(photo->photoImage());
  EXPECT_NE(t.logText().find("您传入的类型有问题"), std::string::npos);
}

// A thumbnail set before setPhotoObj survives that call, and the new object does not clear the URL
// read from the earlier text address.
TEST(KVPhotoPickerBrowserPhoto, ASetThumbnailIsKept) {
  TestApp t;
  auto image = std::make_shared<const plat::Image>(8, 8), thumb = std::make_shared<const plat::Image>(2, 2);
  auto photo = Photo::photoAnyImageObjWith(std::string("http://a.test/x.jpg"));
  photo->setThumbImage(thumb);
  photo->setPhotoObj(image);
  EXPECT_EQ(photo->thumbImage(), thumb);
  EXPECT_EQ(photo->photoImage(), image);
  EXPECT_EQ(photo->photoURL, "http://a.test/x.jpg");
}
