#pragma once
// One picture taken on the photo package's multi-shot camera page: the picture and the small copy the page keeps
// for its strip. A plain value; any thread.

#include <memory>

namespace plat {

class Image;

struct CameraShot {
  std::shared_ptr<const Image> image;
  std::shared_ptr<const Image> thumbnail;
};

}  // namespace plat
