/*
 * The picker builds its page in loadView: a title, cancel and done buttons, and a body from
 * detail::addPickerBody. The body's shutter and tick callbacks reach takePicture and toggleAsset
 * through weak references. Library ticks are stored as indices into assets_, kept in ticked_ in
 * ticking order, while camera shots are kept whole in shots_. Every change to either list calls
 * updateDoneButton, and done assembles the pictures in that order for the delegate.
 */
#include "platform/ui/MultiImagePickerController.h"

#include <algorithm>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerBody.h"
#include "platform/ui/Screen.h"

namespace plat {

namespace {
constexpr double kMultiBarHeight = detail::kPickerBarHeight;
constexpr int kShotThumbnailPixels = 150;
}  // namespace

void MultiImagePickerControllerDelegate::didCancel(MultiImagePickerController& picker) {
  // Without an override, cancelling just dismisses the picker with animation.
  picker.dismissViewController(true);
}

MultiImagePickerController::MultiImagePickerController(Source source, int maximum)
    : source_(source), maximum_(std::max(maximum, 0)) {}

size_t MultiImagePickerController::pickedCount() const {
  // Only one of the two lists is filled for a given source.
  return source_ == Source::Camera ? shots_.size() : ticked_.size();
}

void MultiImagePickerController::loadView() {
  const Rect screen = Screen::current().bounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(Color::whiteColor());
  setView(root);
  // The body's callbacks hold only weak references, so they do nothing once the picker is gone.
  auto self = std::static_pointer_cast<MultiImagePickerController>(shared_from_this());
  std::weak_ptr<MultiImagePickerController> weak = self;

  auto title = makeView<Label>("pickerTitle", Rect(70, 20, screen.width() - 140, kMultiBarHeight - 20));
  title->setTextAlignment(TextAlignment::Center);
  title->setText(source_ == Source::Camera ? "相机" : "图片");
  root->addSubview(title);
  auto cancelButton = makeView<Button>("cancelBtn", Rect(0, 20, 60, kMultiBarHeight - 20));
  cancelButton->setTitle(std::string("取消"));
  cancelButton->addTarget(self, &MultiImagePickerController::cancel, kControlEventTouchUpInside);
  root->addSubview(cancelButton);
  doneButton_ = makeView<Button>("doneBtn", Rect(screen.width() - 90, 20, 90, kMultiBarHeight - 20));
  doneButton_->addTarget(self, &MultiImagePickerController::done, kControlEventTouchUpInside);
  root->addSubview(doneButton_);
  // Sets the initial title and disables the button while nothing is picked.
  updateDoneButton();

  const bool camera = source_ == Source::Camera;
  // Only the library source loads assets; the camera body gets an empty list.
  if (!camera) assets_ = PhotoLibrary::shared().assets();
  assetButtons_ = detail::addPickerBody(
      *root, camera, assets_,
      [weak] {
        if (auto picker = weak.lock()) picker->takePicture();
      },
      [weak](size_t i) {
        if (auto picker = weak.lock()) picker->toggleAsset(i);
      },
      this);
}

bool MultiImagePickerController::toggleAsset(size_t index) {
  // Refused for the camera source, or for an index past the loaded assets.
  if (source_ != Source::PhotoLibrary || index >= assets_.size()) return false;
  auto it = std::find(ticked_.begin(), ticked_.end(), index);
  if (it != ticked_.end()) {
    ticked_.erase(it);
  } else {
    // A tick is refused at the maximum, but an untick is always allowed.
    if (static_cast<int>(ticked_.size()) >= maximum_) return false;
    ticked_.push_back(index);
  }
  if (index < assetButtons_.size()) assetButtons_[index]->setSelected(it == ticked_.end());
  updateDoneButton();
  return true;
}

bool MultiImagePickerController::takePicture() {
  if (source_ != Source::Camera || static_cast<int>(shots_.size()) >= maximum_) return false;
  auto picture = Camera::shared().takePicture();
  if (!picture) return false;
  // Each shot keeps the picture and a small square copy from centreSquare, with no full-screen
  // image.
  shots_.push_back({picture, centreSquare(*picture, kShotThumbnailPixels, 2.0), nullptr});
  updateDoneButton();
  return true;
}

void MultiImagePickerController::done() {
  std::vector<CameraShot> pictures = shots_;
  if (source_ == Source::PhotoLibrary) {
    // Library picks carry the full-resolution and full-screen images, in ticking order.
    for (size_t index : ticked_)
      pictures.push_back({assets_[index]->fullResolutionImage(), nullptr, assets_[index]->fullScreenImage()});
  }
  if (pictures.empty()) return;
  // Keeps the picker alive while the delegate dismisses it.
  auto self = shared_from_this();  // the delegate usually dismisses the picker
  if (auto d = delegate_.lock()) d->didFinishPickingImages(*this, pictures);
}

void MultiImagePickerController::cancel() {
  auto self = shared_from_this();
  if (auto d = delegate_.lock()) {
    d->didCancel(*this);
  } else {
    dismissViewController(true);
  }
}

void MultiImagePickerController::updateDoneButton() {
  // There is nothing to update before loadView has made the button.
  if (!doneButton_) return;
  const size_t count = pickedCount();
  // With 2 of at most 5 picked, the title reads 完成(2/5).
  doneButton_->setTitle(count == 0 ? std::string("完成")
                                   : "完成(" + std::to_string(count) + "/" + std::to_string(maximum_) + ")");
  doneButton_->setEnabled(count > 0);
}

}  // namespace plat
