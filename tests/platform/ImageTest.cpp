/*
 * Tests Image: drawing each orientation upright, JPEG encoding and decoding, the
 * quality-to-libjpeg mapping, rejection of bytes that are no picture, resampling with redrawn, and
 * lookup of bundle pictures. The helper letters stores a letter in each pixel's top four bits, and
 * shown reads those letters back as rows joined by '/'. This turns a picture's layout into a
 * string that can be compared directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/graphics/Image.h"
#include "support/BuildPaths.h"
#include "support/platform/TestContext.h"

using plat::Image;
using plat::ImageOrientation;

namespace {

// Stored pixels of a 2 x 3 picture, one letter per pixel:   a b
//                                                            c d
//                                                            e f
uint32_t letter(char c) { return 0x10000000u * static_cast<uint32_t>(c - 'a' + 1) | 0xFF; }

// Scale is 2.0, and the orientation only says how the stored 2 × 3 pixels are to be drawn; the
// stored pixels are always "ab/cd/ef".
std::shared_ptr<Image> letters(ImageOrientation o) {
  auto img = std::make_shared<Image>(2, 3, 2.0, o);
  const char* rows[] = {"ab", "cd", "ef"};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) img->setPixel(x, y, letter(rows[y][x]));
  return img;
}

// Reads each pixel's top four bits back into a letter. For example, 'c' is stored as 3 << 28,
// which reads back as 3 and becomes 'c'.
std::string shown(const Image& img) {
  std::string out;
  for (int y = 0; y < img.pixelHeight(); ++y) {
    if (y) out += '/';
    for (int x = 0; x < img.pixelWidth(); ++x) {
      uint32_t v = img.pixel(x, y);
      out += static_cast<char>('a' + (v >> 28) - 1);
    }
  }
  return out;
}

// A picture with detail, so JPEG quality makes a difference in size.
std::shared_ptr<Image> noisy(int w, int h) {
  // A fixed seed makes the noise, and so the JPEG sizes, the same on every run. The low byte is
  // forced to 0xFF.
  auto img = std::make_shared<Image>(w, h);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Unsigned arithmetic wraps modulo 2^32, so the sequence is well defined.
      seed = seed * 1103515245u + 12345u;
      img->setPixel(x, y, (seed & 0xFFFFFF00u) | 0xFF);
    }
  }
  return img;
}

}  // namespace

TEST(ImageOrientation, DrawingUprightTurnsAndMirrorsEveryOrientation) {
  struct Case {
    ImageOrientation orientation;
    const char* rows;
  } cases[] = {
      {ImageOrientation::Up, "ab/cd/ef"},          {ImageOrientation::Down, "fe/dc/ba"},
      {ImageOrientation::UpMirrored, "ba/dc/fe"},  {ImageOrientation::DownMirrored, "ef/cd/ab"},
      {ImageOrientation::Right, "eca/fdb"},        {ImageOrientation::Left, "bdf/ace"},
      {ImageOrientation::LeftMirrored, "ace/bdf"}, {ImageOrientation::RightMirrored, "fdb/eca"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.orientation));
    auto src = letters(c.orientation);
    // For Right, the stored 2 × 3 pixels come out as the 3 × 2 "eca/fdb". size() equals the
    // source's, so size() already reports the drawn orientation.
    auto up = src->drawnUpright();
    EXPECT_EQ(shown(*up), c.rows);
    EXPECT_EQ(up->orientation(), ImageOrientation::Up);
    EXPECT_EQ(up->scale(), 2.0);
    EXPECT_EQ(up->size(), src->size());
  }
}

TEST(ImageJpeg, RoundTripKeepsSizeAndLowQualityIsSmaller) {
  auto img = noisy(64, 48);
  std::string low = img->jpegData(0.1), high = img->jpegData(0.9);
  ASSERT_FALSE(low.empty());
  EXPECT_LT(low.size(), high.size());
  // The pixel size survives encoding at low quality, the given scale is applied, and the low byte
  // comes back as 0xFF.
  auto back = Image::decode(low, 2.0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelWidth(), 64);
  EXPECT_EQ(back->pixelHeight(), 48);
  EXPECT_EQ(back->scale(), 2.0);
  EXPECT_EQ(back->pixel(0, 0) & 0xFF, 0xFFu);
}

TEST(ImageJpeg, KeepsFlatColoursCloseAndEncodesAsShown) {
  auto img = std::make_shared<Image>(8, 16, 1.0, ImageOrientation::Right);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) img->setPixel(x, y, 0x3366CCFF);
  // The picture is stored as 8 × 16 with orientation Right and decodes as 16 × 8, so jpegData
  // encodes the picture as drawn. Channels may drift by up to 3.
  auto back = Image::decode(img->jpegData(0.9));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelWidth(), 16);
  EXPECT_EQ(back->pixelHeight(), 8);
  uint32_t p = back->pixel(5, 5);
  EXPECT_NEAR(static_cast<int>(p >> 24), 0x33, 3);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x66, 3);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0xCC, 3);
}

TEST(ImageJpeg, QualityMapsToLibjpegScale) {
  struct Case {
    double quality;
    int libjpeg;
  } cases[] = {{0.1, 10}, {0.0, 1}, {-2, 1}, {0.5, 50}, {1.0, 100}, {3.0, 100}, {0.004, 1}};
  for (const auto& c : cases) EXPECT_EQ(Image::libjpegQuality(c.quality), c.libjpeg) << c.quality;
}

TEST(ImageDecode, RejectsBytesThatAreNoPicture) {
  EXPECT_FALSE(Image::decode(""));
  EXPECT_FALSE(Image::decode("not a picture"));
  std::string jpeg = noisy(16, 16)->jpegData(0.5);
  // The first 40 bytes of a valid JPEG must still be rejected.
  EXPECT_FALSE(Image::decode(jpeg.substr(0, 40)));
}

TEST(ImageRedraw, AveragesWhenShrinkingAndKeepsThePictureWhenSizeIsKept) {
  auto img = std::make_shared<Image>(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) img->setPixel(x, y, x < 2 ? 0xFF0000FF : 0x0000FFFF);
  }
  // Each 2 × 2 block has a single colour, so halving the picture keeps the colours exactly.
  auto half = img->redrawn(2, 1, 1.0);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(half->pixel(1, 0), 0x0000FFFFu);
  auto one = img->redrawn(1, 1, 1.0);
  // The eight pixels are half 0xFF and half 0 in two channels: (4 × 255) / 8 = 127.5, which comes
  // out as 0x80.
  EXPECT_EQ(one->pixel(0, 0), 0x800080FFu);

  // Redrawing at the upright 3 × 2 size keeps the picture as drawn, and takes its scale from the
  // argument.
  auto same = letters(ImageOrientation::Right)->redrawn(3, 2, 1.0);
  EXPECT_EQ(shown(*same), "eca/fdb");
  EXPECT_EQ(same->scale(), 1.0);
  EXPECT_FALSE(img->redrawn(0, 5, 1.0));
}

TEST(ImageRedraw, TransparentPixelsDoNotDarkenTheirNeighbours) {
  auto img = std::make_shared<Image>(2, 1);
  img->setPixel(0, 0, 0xFFFFFFFF);
  img->setPixel(1, 0, 0x00000000);
  auto one = img->redrawn(1, 1, 1.0);
  // A plain mean would give 0x80 in every colour channel. White with alpha 0x80 means colour is
  // weighted by alpha.
  EXPECT_EQ(one->pixel(0, 0), 0xFFFFFF80u);
}

TEST(ImageNamed, FindsBundleImagesWithOrWithoutExtension) {
  testing_support::TestContext t;
  // Found without an extension, with scale 2.0.
  auto plain = Image::named("icon_complete");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->scale(), 2.0);
  auto withExtension = Image::named("picture_check_box.png");
  ASSERT_TRUE(withExtension);
  // name() keeps the name exactly as it was asked for, extension included.
  EXPECT_EQ(withExtension->name(), "picture_check_box.png");
  EXPECT_FALSE(Image::named("no_such_image"));
}

// Bundle pictures are read to their size when looked up and decoded when their pixels are first asked for: the
// pixels must be those of the file, on whichever thread asks first.
TEST(ImageNamed, DecodesABundlePictureWhenItsPixelsAreFirstRead) {
  testing_support::TestContext t;
  auto named = Image::named("icon_login_head");
  ASSERT_TRUE(named);
  // Decodes the same file eagerly at scale 2.0, to compare against the lazily decoded picture.
  std::ifstream in(std::filesystem::path(IT_SOURCE_DIR) / "resources/images/icon_login_head@2x.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto eager = Image::decode(bytes, 2.0);
  ASSERT_TRUE(eager);
  EXPECT_EQ(named->pixelWidth(), eager->pixelWidth());
  EXPECT_EQ(named->pixelHeight(), eager->pixelHeight());
  EXPECT_EQ(named->size(), eager->size());

  std::vector<std::thread> readers;
  std::vector<uint32_t> seen(4);
  for (size_t i = 0; i < seen.size(); ++i) {
    // Four threads read the middle pixel at once, so the first decode may happen on any of them.
    // All must see the file's pixel.
    readers.emplace_back([&, i] { seen[i] = named->pixel(named->pixelWidth() / 2, named->pixelHeight() / 2); });
  }
  for (auto& r : readers) r.join();
  for (uint32_t v : seen) EXPECT_EQ(v, eager->pixel(eager->pixelWidth() / 2, eager->pixelHeight() / 2));
  EXPECT_EQ(named->rgba(), eager->rgba());
  EXPECT_EQ(named->pngData(), eager->pngData());
}

// A bundle file whose header reads but whose pixels do not keeps its size and shows nothing, rather than failing
// the page that laid it out.
TEST(ImageNamed, ABundlePictureBrokenAfterItsHeaderIsTransparent) {
  auto dir = testing_support::makeTempDir("image-bundle-");
  std::filesystem::create_directories(dir / "images");
  auto whole = std::make_shared<Image>(3, 2);
  whole->setPixel(1, 1, 0xFF0000FF);
  std::string bytes = whole->pngData();
  // Cutting the last 20 bytes keeps the header readable but breaks the pixel data.
  bytes.resize(bytes.size() - 20);  // the image data's end and the trailer are gone
  std::ofstream(dir / "images" / "cut.png", std::ios::binary) << bytes;
  // The context is built with the temporary directory, from whose images folder Image::named then
  // finds "cut".
  testing_support::TestContext t({}, dir);
  auto cut = Image::named("cut");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->pixelWidth(), 3);
  EXPECT_EQ(cut->pixelHeight(), 2);
  EXPECT_EQ(cut->pixel(1, 1), 0u);
  // All 3 × 2 × 4 bytes are zero: the broken picture is fully transparent.
  EXPECT_EQ(cut->rgba(), std::vector<uint8_t>(3 * 2 * 4, 0));
  std::filesystem::remove_all(dir);
}
