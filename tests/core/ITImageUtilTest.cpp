/*
 * Tests ITImageUtil::fixOrientation, which turns a picture upright, and ITDeviceavailableUtil's
 * camera and photo-library checks. The orientation tests build plat::Image objects directly, then
 * compare the returned pointer, size, scale and pixel values. The availability test runs inside a
 * TestApp and switches devices off one at a time on the shared Camera and PhotoLibrary objects,
 * reading the utility after each change.
 */
#include <gtest/gtest.h>

#include "core/ITDeviceavailableUtil.h"
#include "core/ITImageUtil.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "support/TestApp.h"

using plat::Image;
using plat::ImageOrientation;

TEST(ITImageUtil, AnUprightPictureComesBackAsTheSameObject) {
  auto img = std::make_shared<const Image>(4, 2);
  // A picture that is already Up comes back as the identical shared pointer rather than a copy,
  // and a null input gives null.
  EXPECT_EQ(ITImageUtil::fixOrientation(img), img);
  EXPECT_FALSE(ITImageUtil::fixOrientation(nullptr));
}

TEST(ITImageUtil, APortraitCameraPictureComesBackUprightAsShown) {
  // A sensor picture 3 x 2 pixels at scale 2, held upright: shown 1 x 1.5 points.
  auto shot = std::make_shared<Image>(3, 2, 2.0, ImageOrientation::Right);
  // Stored rows are 1 2 3 over 4 5 6. With Right orientation the upright picture is 2 wide and 3
  // tall, and each stored column, read bottom to top, becomes a shown row: column 0 is 1 over 4,
  // so shown row 0 is 4, 1.
  const uint32_t stored[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) shot->setPixel(x, y, stored[y][x] << 8 | 0xFF);
  auto up = ITImageUtil::fixOrientation(shot);
  ASSERT_TRUE(up);
  // A new image is made rather than retagging the old one; scale stays 2, so 2 by 3 pixels give 1
  // by 1.5 points.
  EXPECT_NE(up, shot);
  EXPECT_EQ(up->orientation(), ImageOrientation::Up);
  EXPECT_EQ(up->size(), (plat::Size{1, 1.5}));
  EXPECT_EQ(up->scale(), 2.0);
  const uint32_t shown[3][2] = {{4, 1}, {5, 2}, {6, 3}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(up->pixel(x, y) >> 8, shown[y][x]) << x << "," << y;
}

TEST(ITImageUtil, APictureWithoutPixelsGivesNothing) {
  // Zero pixels with a non-Up orientation give null rather than an empty upright image.
  auto empty = std::make_shared<const Image>(0, 0, 1.0, ImageOrientation::Left);
  EXPECT_FALSE(ITImageUtil::fixOrientation(empty));
}

TEST(ITDeviceavailableUtil, ADeviceWithoutCameraStillOffersTheLibrary) {
  testing_support::TestApp t;
  // Both cameras start available; the general check stays true while either device remains and
  // turns false only after front and rear are both off, while the photo library is checked on its
  // own switch.
  EXPECT_TRUE(ITDeviceavailableUtil::isCameraAvailable());
  plat::Camera::shared().setDeviceAvailable(plat::CameraDevice::Rear, false);
  EXPECT_TRUE(ITDeviceavailableUtil::isCameraAvailable());
  EXPECT_TRUE(ITDeviceavailableUtil::isFrontCameraAvailable());
  EXPECT_FALSE(ITDeviceavailableUtil::isRearCameraAvailable());
  plat::Camera::shared().setDeviceAvailable(plat::CameraDevice::Front, false);
  EXPECT_FALSE(ITDeviceavailableUtil::isCameraAvailable());
  EXPECT_TRUE(ITDeviceavailableUtil::isPhotoLibraryAvailable());
  plat::PhotoLibrary::shared().setAvailable(false);
  EXPECT_FALSE(ITDeviceavailableUtil::isPhotoLibraryAvailable());
}
