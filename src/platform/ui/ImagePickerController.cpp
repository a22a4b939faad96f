/*
 * Modal picture picker that builds its own screen-sized view with a title, a cancel button and a
 * body for either the camera shutter or the library's pictures. Taps end in pickAsset, takePicture
 * or cancel, and a successful pick goes through finish to the delegate. The library's assets are
 * read once when the view loads, so indices passed to pickAsset refer to that list.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerBody.h"
#include "platform/ui/Screen.h"

namespace plat {

namespace {
constexpr double kBarHeight = detail::kPickerBarHeight;
}  // namespace

void ImagePickerControllerDelegate::didCancel(ImagePickerController& picker) { picker.dismissViewController(true); }

void ImagePickerController::loadView() {
  const Rect screen = Screen::current().bounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(Color::whiteColor());
  setView(root);
  // The controller must already be owned by a shared_ptr for shared_from_this to work.
  auto self = std::static_pointer_cast<ImagePickerController>(shared_from_this());

  auto title = makeView<Label>("pickerTitle", Rect(0, 20, screen.width(), kBarHeight - 20));
  title->setTextAlignment(TextAlignment::Center);
  title->setText(source_ == ImagePickerSource::Camera ? "相机" : "照片");
  root->addSubview(title);
  auto cancelButton = makeView<Button>("cancelBtn", Rect(screen.width() - 60, 20, 60, kBarHeight - 20));
  cancelButton->setTitle(std::string("取消"));
  cancelButton->addTarget(self, &ImagePickerController::cancel, kControlEventTouchUpInside);
  root->addSubview(cancelButton);

  const bool camera = source_ == ImagePickerSource::Camera;
  // The camera source leaves assets_ empty, so pickAsset then always returns false.
  if (!camera) assets_ = PhotoLibrary::shared().assets();
  // The body's callbacks hold the controller weakly, so the view tree does not keep it alive.
  std::weak_ptr<ImagePickerController> weak = self;
  detail::addPickerBody(
      *root, camera, assets_,
      [weak] {
        if (auto picker = weak.lock()) picker->takePicture();
      },
      [weak](size_t i) {
        if (auto picker = weak.lock()) picker->pickAsset(i);
      },
      this);
}

bool ImagePickerController::pickAsset(size_t index) {
  if (index >= assets_.size()) return false;
  // An asset whose picture cannot be read yields a null image, which finish turns into false.
  return finish(assets_[index]->fullResolutionImage());
}

bool ImagePickerController::takePicture() {
  if (source_ != ImagePickerSource::Camera) return false;
  return finish(Camera::shared().takePicture());
}

bool ImagePickerController::finish(std::shared_ptr<const Image> picture) {
  if (!picture) return false;
  // Holds a reference so the controller outlives a delegate that dismisses it during the call.
  auto self = shared_from_this();  // the delegate usually dismisses the picker
  ImagePickerMedia media = makePickerMedia(std::move(picture), allowsEditing_);
  // With no delegate the picture is simply dropped, yet the pick still reports true.
  if (auto d = delegate_.lock()) d->didFinishPickingMedia(*this, media);
  return true;
}

void ImagePickerController::cancel() {
  auto self = shared_from_this();
  if (auto d = delegate_.lock()) {
    d->didCancel(*this);
  } else {
    dismissViewController(true);
  }
}

}  // namespace plat
