/*
 * Opens the multi-image picker on the parent page for the photo library or the camera and hands
 * the picked items to the delegate. On request it writes each item as a file and starts every
 * upload at the same time. Each reply is matched to its waiting entry by the name the server
 * echoes: the batch succeeds when no entry still waits, and fails on any upload error or when
 * every file has answered while some entry still waits. batch_ ties each reply to the batch that
 * sent it, and failing or clearing moves it on, so late replies of an earlier batch are dropped.
 */
#include "profiles/ITAddPhotoTools.h"

#include <filesystem>

#include "core/ITTimeUtil.h"
#include "net/ITHttpUpLoader.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "profiles/ITAddPhotoView.h"
#include "profiles/ITPhotoFileUtil.h"

// Deletes the files still listed in multiImageArray_; a file already removed after its confirmed
// upload makes remove fail quietly into ec instead of throwing.
ITAddPhotoTools::~ITAddPhotoTools() { removeFiles(); }

void ITAddPhotoTools::onPictureMoreWithCount(int count) {
  openPicker(plat::MultiImagePickerController::Source::PhotoLibrary, count);
}

void ITAddPhotoTools::onCameraOneWithCount(int count) {
  openPicker(plat::MultiImagePickerController::Source::Camera, count);
}

void ITAddPhotoTools::openPicker(plat::MultiImagePickerController::Source source, int count) {
  // Without a live parent page there is nothing to present on, so no picker opens.
  auto parent = parentViewCtl.lock();
  if (!parent) return;
  auto picker = std::make_shared<plat::MultiImagePickerController>(source, count);
  // The picker holds this component only weakly; shared_from_this needs the component to be owned
  // by a shared_ptr, or it throws std::bad_weak_ptr.
  picker->setDelegate(
      plat::WeakRef<plat::MultiImagePickerControllerDelegate>(std::weak_ptr<ITAddPhotoTools>(shared_from_this())));
  parent->presentViewController(picker, true);
}

void ITAddPhotoTools::didFinishPickingImages(plat::MultiImagePickerController& picker,
                                             const std::vector<plat::CameraShot>& pictures) {
  // Keeps the component alive through the dismissal and the delegate call, even if the delegate
  // lets go of its last reference.
  auto self = shared_from_this();
  picker.dismissViewController(true);
  // An empty pick dismisses the picker and tells the delegate nothing, the same as a cancel.
  if (pictures.empty()) return;
  if (auto d = delegate.lock()) d->itAddPhotoToolsDelegateSelectPohotDone(pictures);
}

void ITAddPhotoTools::didCancel(plat::MultiImagePickerController& picker) { picker.dismissViewController(true); }

void ITAddPhotoTools::sendMuliteMediaWithArray(const std::vector<plat::CameraShot>& items) {
  if (items.empty()) return;
  upLoadsCount_ = 0;
  uploadFailureKey_ = ITHttpUpLoader::kUploadFailedKey;
  // One stamp for the whole batch; the item index appended at the write makes the names distinct
  // within it, and those names are what replies are matched by.
  const std::string stamp = ITTimeUtil::dateToStr_v2(plat::dateNow());
  std::vector<ITLocalFlie> batchFiles;
  for (size_t i = 0; i < items.size(); ++i) {
    // A shot goes as the copy the camera page keeps, a library picture as the asset's full-screen one: both small
    // enough for the upload; the whole picture only when the package gave nothing else.
    const auto& picture = items[i].thumbnail    ? items[i].thumbnail
                          : items[i].fullScreen ? items[i].fullScreen
                                                : items[i].image;
    if (!picture) continue;
    auto file = ITPhotoFileUtil::writePhoto(*picture, stamp + std::to_string(i));
    if (!file) continue;
    ITLocalFlie record;
    record.fileName = file->name;
    record.filePath = file->path;
    record.fileType = 1;
    record.fileImage = file->image;
    multiImageArray_.push_back(record);
    multimedieUploadsdic_[record.fileName] = record.filePath;
    batchFiles.push_back(std::move(record));
  }
  // Not one picture could be written: the owner hears of the failure, or its indicator would wait for good.
  if (batchFiles.empty()) return imageDidUploaderFail(batch_, ITHttpUpLoader::kUploadFailedKey);
  // Each callback keeps the batch number of its sending, so a reply is checked against batch_ as
  // it stands when the reply arrives.
  const int batch = batch_;
  auto self = shared_from_this();
  for (const auto& file : batchFiles) {
    ITHttpUpLoader::uploadFileWithFilePath<ITImageResp>(
        file.filePath, ITAddPhotoView::imageUploadUrl(), file.fileName,
        [self, batch](const plat::Error& error) {
          self->imageDidUploaderFail(batch, ITHttpUpLoader::failureTextKey(error));
        },
        [self, batch](ITImageResp reply) { self->imageDidUploader(batch, reply); });
  }
}

void ITAddPhotoTools::imageDidUploader(int batch, const ITImageResp& reply) {
  // A reply of a failed or cleared batch neither counts nor confirms anything.
  if (batch != batch_) return;
  upLoadsCount_ += 1;
  // A reply that names no file still counts toward upLoadsCount_ but confirms nothing and adds no
  // server record.
  if (!reply.imageOldName.empty()) {
    if (auto it = multimedieUploadsdic_.find(reply.imageOldName); it != multimedieUploadsdic_.end()) {
      std::error_code ec;
      std::filesystem::remove(it->second, ec);
      multimedieUploadsdic_.erase(it);
    }
    imageArray_.push_back(reply);
  }
  // For example, with three files: replies naming A, B and C empty the map on the third, which is
  // success. If C's reply names nothing, the count reaches 3, equal to the list size, while C
  // still waits, which is failure.
  if (multimedieUploadsdic_.empty()) {
    upLoadsCount_ = 0;
    if (auto d = delegate.lock()) {
      d->itAddPhotoToolsDelegateCustomUpLoaderDidSuccessWithserverArray(imageArray_, multiImageArray_);
    }
    // Runs after the delegate, so the two lists it was given stay valid only during that call.
    clearAllVlaue();
  } else if (upLoadsCount_ == static_cast<int>(multiImageArray_.size())) {
    imageDidUploaderFail(batch, ITHttpUpLoader::kUploadFailedKey);
  }
}

void ITAddPhotoTools::imageDidUploaderFail(int batch, const std::string& key) {
  if (batch != batch_) return;
  uploadFailureKey_ = key;
  plat::log("ITAddPhotoTools::imageDidUploaderFail", "上次失败");
  removeFiles();
  multimedieUploadsdic_.clear();
  imageArray_.clear();
  upLoadsCount_ = 0;
  // Moving the batch on makes the remaining callbacks of this batch return at once, so the
  // delegate hears of at most one failure per batch.
  ++batch_;
  if (auto d = delegate.lock()) d->itAddPhotoToolsDelegateCustomUpLoaderDidFail();
}

void ITAddPhotoTools::clearAllVlaue() {
  removeFiles();
  multimedieUploadsdic_.clear();
  upLoadsCount_ = 0;
  multiImageArray_.clear();
  imageArray_.clear();
  ++batch_;
}

void ITAddPhotoTools::removeFiles() {
  for (const auto& file : multiImageArray_) {
    std::error_code ec;
    std::filesystem::remove(file.filePath, ec);
  }
}
