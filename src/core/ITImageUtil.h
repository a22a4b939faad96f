#pragma once
// Picture helpers of the photo pages. Class operations only; safe from any thread.

#include <memory>

namespace plat {
class Image;
}

class ITImageUtil {
 public:
  // The picture turned upright: the same object when it already is; otherwise a new image of the shown size and
  // scale whose pixels are turned and mirrored by the orientation. Null for no picture or one without pixels.
  static std::shared_ptr<const plat::Image> fixOrientation(const std::shared_ptr<const plat::Image>& aImage);
};
