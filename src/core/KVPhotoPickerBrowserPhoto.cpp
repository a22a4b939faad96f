/*
 * Turns whatever picture object a page hands over into the browser item's sources. setPhotoObj
 * visits the variant and fills the asset, the address or the in-memory image. photoImage and
 * thumbImage then derive from those on first request and cache what they find.
 */
#include "core/KVPhotoPickerBrowserPhoto.h"

#include "net/ITHttpImage.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/CameraShot.h"
#include "platform/standins/photos/PhotoAsset.h"

namespace {
// The size number past the user folder's directories: the picture at full size.
constexpr int kFullSize = 5;

// Merges the lambdas into one visitor, so std::visit calls the one whose parameter matches the
// kind held.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets Overloaded{...} deduce its lambda types without their names being written.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

std::shared_ptr<KVPhotoPickerBrowserPhoto> KVPhotoPickerBrowserPhoto::photoAnyImageObjWith(PhotoObj imageObj) {
  auto photo = std::make_shared<KVPhotoPickerBrowserPhoto>();
  photo->setPhotoObj(std::move(imageObj));
  return photo;
}

void KVPhotoPickerBrowserPhoto::setPhotoObj(PhotoObj photoObj) {
  photoObj_ = std::move(photoObj);
  std::visit(
      Overloaded{
          [this](const std::shared_ptr<plat::PhotoAsset>& a) { asset = a; },
          [this](const URL& url) { photoURL = url.absoluteString; },
          [this](const std::shared_ptr<const plat::Image>& image) { photoImage_ = image; },
          [this](const std::string& text) { photoURL = text; },
          [this](const std::shared_ptr<plat::CameraShot>& shot) {
            // A null shot leaves the picture as it was.
            if (shot) photoImage_ = shot->image;
          },
          [this](const ITLocalFlie& file) { photoImage_ = file.fileImage; },
          [this](const ITImage& image) { photoURL = ITHttpImage::getImageUrlByFileName(image.imageName, kFullSize); },
          [](std::monostate) { IT_LOG("您传入的类型有问题"); },
      },
      photoObj_);
}

std::shared_ptr<const plat::Image> KVPhotoPickerBrowserPhoto::photoImage() {
  // Runs only while no picture is set, so an image given directly or through setPhotoImage is
  // never replaced by the asset's.
  if (!photoImage_ && asset) photoImage_ = asset->fullResolutionImage();
  return photoImage_;
}

std::shared_ptr<const plat::Image> KVPhotoPickerBrowserPhoto::thumbImage() {
  // Once cached, the thumbnail no longer follows later changes; the asset's thumbnail is preferred
  // over the picture in memory.
  if (!thumbImage_) {
    if (asset) {
      thumbImage_ = asset->thumbnail();
    } else if (photoImage_) {
      thumbImage_ = photoImage_;
    }
  }
  return thumbImage_;
}
