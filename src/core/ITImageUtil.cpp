/*
 * Returns an upright picture: ones already upright pass through, and null or pixel-less ones give
 * null before any redraw happens.
 */
#include "core/ITImageUtil.h"

#include "platform/graphics/Image.h"

std::shared_ptr<const plat::Image> ITImageUtil::fixOrientation(const std::shared_ptr<const plat::Image>& aImage) {
  if (!aImage) return nullptr;
  if (aImage->orientation() == plat::ImageOrientation::Up) return aImage;
  if (aImage->pixelWidth() == 0 || aImage->pixelHeight() == 0) return nullptr;
  return aImage->drawnUpright();
}
