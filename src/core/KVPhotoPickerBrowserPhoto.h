#pragma once
// One item of the full-screen photo browser, made from whatever kind of picture a page holds: a library asset, an
// address, an image, a camera shot, a local picture record or a server picture record. Main thread.

#include <memory>
#include <string>
#include <variant>

#include "core/ITLocalFlie.h"
#include "net/ITImage.h"

namespace plat {
class Image;
class PhotoAsset;
struct CameraShot;
class View;
}  // namespace plat

class KVPhotoPickerBrowserPhoto {
 public:
  // An address given as a URL rather than as text.
  struct URL {
    std::string absoluteString;
  };
  // The kinds of picture a page may hand over; std::monostate stands for any other object.
  using PhotoObj =
      std::variant<std::monostate, std::shared_ptr<plat::PhotoAsset>, URL, std::shared_ptr<const plat::Image>,
                   std::string, std::shared_ptr<plat::CameraShot>, ITLocalFlie, ITImage>;

  static std::shared_ptr<KVPhotoPickerBrowserPhoto> photoAnyImageObjWith(PhotoObj imageObj);

  // Keeps the object and fills the one source it gives; sources filled before stay as they were.
  void setPhotoObj(PhotoObj photoObj);
  const PhotoObj& photoObj() const { return photoObj_; }

  std::shared_ptr<plat::PhotoAsset> asset;
  std::string photoURL;              // empty when no address is known
  std::weak_ptr<plat::View> toView;  // the view the browser opens from and closes onto

  // The picture in memory; taken from the asset's full-size picture on first use when none was set.
  std::shared_ptr<const plat::Image> photoImage();
  void setPhotoImage(std::shared_ptr<const plat::Image> image) { photoImage_ = std::move(image); }
  // The small picture shown while the large one loads; taken on first use from the asset's thumbnail, or else
  // from the picture in memory.
  std::shared_ptr<const plat::Image> thumbImage();
  void setThumbImage(std::shared_ptr<const plat::Image> image) { thumbImage_ = std::move(image); }

 private:
  PhotoObj photoObj_;
  std::shared_ptr<const plat::Image> photoImage_;
  std::shared_ptr<const plat::Image> thumbImage_;
};
