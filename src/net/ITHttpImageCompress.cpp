/*
 * Shrinks a picture to a given width in points, keeping its proportions in whole numbers, and
 * hands narrower pictures back as they are.
 */
#include "net/ITHttpImageCompress.h"

#include <cstdint>

#include "platform/graphics/Image.h"

std::shared_ptr<const plat::Image> compressImageToFitWidth(const std::shared_ptr<const plat::Image>& image,
                                                           double width) {
  if (!image || !(width >= 1)) return nullptr;
  const plat::Size shown = image->size();
  if (shown.width < width) return image;
  const int64_t newWidth = static_cast<int64_t>(width);
  const int64_t oldWidth = static_cast<int64_t>(shown.width), oldHeight = static_cast<int64_t>(shown.height);
  // The height follows the width ratio and is truncated: a 1000x750 picture fitted to width 320
  // gives 750*320/1000 = 240 high.
  const int64_t newHeight = oldHeight * newWidth / oldWidth;
  if (newWidth > INT32_MAX || newHeight > INT32_MAX) return nullptr;
  return image->redrawn(static_cast<int>(newWidth), static_cast<int>(newHeight), 1.0);
}
