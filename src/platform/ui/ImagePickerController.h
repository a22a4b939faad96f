#pragma once
// The platform's single-picture picker, presented modally: the photo library's pictures as a list to tap, or the
// camera with its shutter button. A pick hands the delegate the picture (and, with editing allowed, the default
// crop); a cancel tells the delegate, or dismisses the picker when the delegate keeps the default. Pictures come
// from the library and camera stand-ins. Main thread only.

#include <memory>
#include <vector>

#include "platform/standins/photos/ImagePickerMedia.h"
#include "platform/ui/Object.h"
#include "platform/ui/ViewController.h"

namespace plat {

class Button;
class ImagePickerController;
class PhotoAsset;

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void didFinishPickingMedia(ImagePickerController& /*picker*/, const ImagePickerMedia& /*info*/) {}
  // The default dismisses the picker, as the platform does for a delegate without this operation.
  virtual void didCancel(ImagePickerController& picker);
};

class ImagePickerController : public ViewController {
 public:
  ImagePickerController() = default;

  ImagePickerSource sourceType() const { return source_; }
  void setSourceType(ImagePickerSource source) { source_ = source; }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  const WeakRef<ImagePickerControllerDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // What the user's taps do: pick the library's picture at the index, press the shutter, cancel. False when there
  // is nothing to pick (no such picture, no camera, a picture that cannot be read).
  bool pickAsset(size_t index);
  bool takePicture();
  void cancel();

  void loadView() override;

 private:
  bool finish(std::shared_ptr<const Image> picture);

  ImagePickerSource source_ = ImagePickerSource::PhotoLibrary;
  bool allowsEditing_ = false;
  WeakRef<ImagePickerControllerDelegate> delegate_;
  std::vector<std::shared_ptr<PhotoAsset>> assets_;
};

}  // namespace plat
