#pragma once
// One picture of the image browser: where it comes from (an address, a file or an application image), the
// thumbnail it opens from and closes onto, its fallbacks, and the selection state that the browser's selection box
// writes back. Shared between the calling page and the browser; main thread.

#include <memory>
#include <string>

namespace plat {
class Image;
class ImageView;
}  // namespace plat

struct STDImage {
  std::weak_ptr<plat::ImageView> imageView;  // the thumbnail on the calling page; may be absent
  std::string imageUrl;                      // a web address, or with isLocal a file (a path or a "file://" address)
  bool isLocal = false;  // load from the file, or the application image defualtImageName when there is no imageUrl
  bool select = false;
  std::string defualtImageName;  // the local picture without imageUrl, or the second fallback of a failed download
  std::shared_ptr<const plat::Image> defualtImage;  // the first fallback of a failed download
};
