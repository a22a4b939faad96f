#pragma once
// The photo package's two pages for taking several pictures at once, presented modally: the photo library's
// pictures as a list to tick (up to a maximum, in the order of ticking; a tick beyond the maximum is refused), or
// the multi-shot camera, whose shutter adds shots up to the maximum. "完成" hands the delegate the ticked pictures or
// the shots (each with its picture; the camera's shots also with the small copy the page keeps); an empty
// hand-back is never sent. Pictures come from the library and camera stand-ins. Main thread only.

#include <memory>
#include <vector>

#include "platform/standins/photos/CameraShot.h"
#include "platform/ui/Object.h"
#include "platform/ui/ViewController.h"

namespace plat {

class Button;
class MultiImagePickerController;
class PhotoAsset;

class MultiImagePickerControllerDelegate {
 public:
  virtual ~MultiImagePickerControllerDelegate() = default;
  virtual void didFinishPickingImages(MultiImagePickerController& /*picker*/,
                                      const std::vector<CameraShot>& /*pictures*/) {}
  // The default dismisses the picker.
  virtual void didCancel(MultiImagePickerController& picker);
};

class MultiImagePickerController : public ViewController {
 public:
  enum class Source { PhotoLibrary, Camera };

  MultiImagePickerController(Source source, int maximum);

  Source source() const { return source_; }
  int maximum() const { return maximum_; }
  void setDelegate(WeakRef<MultiImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  // The ticked library pictures in ticking order, or the shots taken.
  size_t pickedCount() const;

  // What the user's taps do: tick or untick the library's picture at the index (false when refused), press the
  // shutter (false at the maximum or without a picture), finish, cancel.
  bool toggleAsset(size_t index);
  bool takePicture();
  void done();
  void cancel();

  void loadView() override;

 private:
  void updateDoneButton();

  Source source_;
  int maximum_;
  WeakRef<MultiImagePickerControllerDelegate> delegate_;
  std::vector<std::shared_ptr<PhotoAsset>> assets_;
  std::vector<std::shared_ptr<Button>> assetButtons_;
  std::vector<size_t> ticked_;
  std::vector<CameraShot> shots_;
  std::shared_ptr<Button> doneButton_;
};

}  // namespace plat
