/*
 * Checks compressImageToFitWidth. A picture already narrower than the target comes back as the
 * very same object. Otherwise it is redrawn upright at scale 1, with both sides in whole points. A
 * null picture, a width below 1, or a result with no height gives nothing.
 */
#include <gtest/gtest.h>

#include "net/ITHttpImageCompress.h"
#include "platform/graphics/Image.h"

using plat::Image;
using plat::ImageOrientation;

// For the "old size" case, 203x101 pixels at scale 2 is 101.5x50.5 points, cut to 101x50. Fitting
// width 100 then gives height 100*50/101 = 49.5, cut to 49.
TEST(ITHttpImageCompress, FitsPicturesToAWidthInWholePoints) {
  struct Case {
    const char* what;
    int pixelWidth, pixelHeight;
    double scale;
    ImageOrientation orientation;
    double width;
    bool same;  // the very picture comes back
    int outWidth, outHeight;
  } cases[] = {
      {"narrower stays", 200, 100, 2.0, ImageOrientation::Up, 200, true, 0, 0},
      {"equal width is redrawn at scale 1", 200, 100, 2.0, ImageOrientation::Up, 100, false, 100, 50},
      {"height is cut to whole points", 300, 200, 1.0, ImageOrientation::Up, 100, false, 100, 66},
      {"old size in whole points first", 203, 101, 2.0, ImageOrientation::Up, 100, false, 100, 49},
      {"the width is whole points too", 300, 200, 1.0, ImageOrientation::Up, 150.9, false, 150, 100},
      {"turned pictures fit as shown", 40, 20, 1.0, ImageOrientation::Right, 10, false, 10, 20},
      {"a flat strip gives nothing", 1000, 1, 1.0, ImageOrientation::Up, 10, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = std::make_shared<const Image>(c.pixelWidth, c.pixelHeight, c.scale, c.orientation);
    auto out = compressImageToFitWidth(img, c.width);
    if (c.same) {
      // EXPECT_EQ on shared pointers compares addresses, so this passes only for the identical
      // object, not an equal copy.
      EXPECT_EQ(out, img);
    } else if (c.outWidth == 0) {
      EXPECT_FALSE(out);
    } else {
      ASSERT_TRUE(out);
      EXPECT_EQ(out->pixelWidth(), c.outWidth);
      EXPECT_EQ(out->pixelHeight(), c.outHeight);
      EXPECT_EQ(out->scale(), 1.0);
      EXPECT_EQ(out->orientation(), ImageOrientation::Up);
    }
  }
}

TEST(ITHttpImageCompress, NoPictureOrAWidthBelowOneGivesNothing) {
  auto img = std::make_shared<const Image>(10, 10);
  EXPECT_FALSE(compressImageToFitWidth(nullptr, 100));
  EXPECT_FALSE(compressImageToFitWidth(img, 0.99));
  EXPECT_FALSE(compressImageToFitWidth(img, -5));
  EXPECT_TRUE(compressImageToFitWidth(img, 1));
}
