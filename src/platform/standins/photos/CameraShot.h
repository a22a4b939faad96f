#pragma once
// One picture handed back by the photo package's pages: a shot of the multi-shot camera page (the picture and the
// small copy the page keeps for its strip), or a picture ticked in the library (the whole picture and the asset's
// full-screen one). A plain value; any thread.

#include <memory>

namespace plat {

class Image;

struct CameraShot {
  std::shared_ptr<const Image> image;
  std::shared_ptr<const Image> thumbnail;   // a shot's only
  std::shared_ptr<const Image> fullScreen;  // a library picture's only
};

}  // namespace plat
