/*
 * Builds the picker's result for a picked picture or a library asset, and says which sources can
 * be offered by asking the photo library and camera singletons.
 */
#include "platform/standins/photos/ImagePickerMedia.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/photos/PhotoLibrary.h"

namespace plat {

bool isImagePickerSourceAvailable(ImagePickerSource source) {
  switch (source) {
    case ImagePickerSource::PhotoLibrary:
    case ImagePickerSource::SavedPhotosAlbum:
      return PhotoLibrary::shared().isAvailable();
    case ImagePickerSource::Camera:
      return Camera::shared().isAvailable();
  }
  // Reached only for a source outside the enumeration.
  return false;
}

ImagePickerMedia makePickerMedia(std::shared_ptr<const Image> original, bool allowsEditing) {
  ImagePickerMedia media;
  if (original && allowsEditing) {
    // The crop is taken from the upright drawing, so a picture stored sideways is cropped as it is
    // seen.
    auto upright = original->drawnUpright();
    // An upright 3000×4000 picture gives a 3000-pixel square, centred vertically.
    int side = std::min(upright->pixelWidth(), upright->pixelHeight());
    media.editedImage = centreSquare(*upright, side, original->scale());
  }
  // The original keeps its orientation and is moved in only after the crop has been made from it.
  media.originalImage = std::move(original);
  return media;
}

ImagePickerMedia makeAssetMedia(const PhotoAsset& asset) {
  ImagePickerMedia media;
  media.originalImage = asset.fullScreenImage();
  media.mediaType = asset.typeProperty();
  media.referenceURL = asset.referenceURL();
  return media;
}

}  // namespace plat
