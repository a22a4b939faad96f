#pragma once
// What the image picker hands back for one picture, and which of its sources the device offers. The picker's
// screens belong to the toolkit; this is the part without a screen.

#include <memory>
#include <string>

namespace plat {

class Image;
class PhotoAsset;

enum class ImagePickerSource { PhotoLibrary, Camera, SavedPhotosAlbum };

struct ImagePickerMedia {
  std::shared_ptr<const Image> originalImage;  // the picture as taken or stored, with its orientation
  std::shared_ptr<const Image> editedImage;    // the user's crop; set only when the picker allowed editing
  std::string mediaType;                       // a library asset's type property; empty otherwise
  std::string referenceURL;                    // a library asset's address; empty otherwise
};

// Whether the picker offers the source: the library and the album as the photo library says, the camera when
// either camera exists.
bool isImagePickerSourceAvailable(ImagePickerSource source);

// The media for a picked picture. With editing allowed, the crop is the picker's default: the largest centred
// square of the picture as shown, upright, at the picture's scale.
ImagePickerMedia makePickerMedia(std::shared_ptr<const Image> original, bool allowsEditing);

// The media of a library asset as a multi-photo picker hands it over: its type property, its full-screen image as
// the original, and its reference address.
ImagePickerMedia makeAssetMedia(const PhotoAsset& asset);

}  // namespace plat
