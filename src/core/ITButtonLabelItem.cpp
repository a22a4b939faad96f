/*
 * Places the image above the title by splitting the content rect by height.
 */
#include "core/ITButtonLabelItem.h"

plat::Rect ITButtonLabelItem::imageRectForContentRect(const plat::Rect& contentRect) const {
  return plat::Rect(0, 0, contentRect.width(), contentRect.height() * 0.7);
}

plat::Rect ITButtonLabelItem::titleRectForContentRect(const plat::Rect& contentRect) const {
  // For content 50 high, the title is 15 high at y 35, directly under the image, which is 35 high.
  double height = contentRect.height() * 0.3;
  return plat::Rect(0, contentRect.height() - height, contentRect.width(), height);
}
