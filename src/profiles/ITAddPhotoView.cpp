/*
 * Gets pictures from the single picker or camera (addMediaType_ 1) or from the multi-photo picker
 * the page supplies (source 0), and turns each picked picture into a file record. Upload sends the
 * records that have a local path one after another: each counted reply starts the next file, so
 * only one request is out at a time. multimedieUploads_ holds the names still waiting for a
 * confirming reply. When it is empty the batch succeeds; an error, or every file answered while
 * some still wait, means failure. batchNumber_ stamps each request so replies of an abandoned
 * batch are ignored, and ownFiles_ lists every path written, so deletion touches only this
 * component's files.
 */
#include "profiles/ITAddPhotoView.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/ITDeviceavailableUtil.h"
#include "core/ITImageUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "net/ITHttpUpLoader.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "profiles/ITPhotoFileUtil.h"
#include "store/ITPathService.h"

ITAddPhotoView::ITAddPhotoView() = default;

// Deletes every file this component wrote and has not deleted yet, whether or not a record still
// names it.
ITAddPhotoView::~ITAddPhotoView() {
  for (const auto& path : ownFiles_) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

std::string ITAddPhotoView::imageUploadUrl() { return ITUrlManager::hostURL() + "/uploadImage.do?type=1"; }

std::string ITAddPhotoView::idcardUploadUrl() { return ITUrlManager::hostURL() + "/uploadIdcardImage.do?type=1"; }

void ITAddPhotoView::onPictureSize() {
  openPicker(plat::ImagePickerSource::PhotoLibrary, ITDeviceavailableUtil::isPhotoLibraryAvailable(),
             "tips_authorization_photo");
}

void ITAddPhotoView::onCameraOne() {
  openPicker(plat::ImagePickerSource::Camera, ITDeviceavailableUtil::isCameraAvailable(), "tips_authorization_camera");
}

void ITAddPhotoView::onPictureMore() {
  if (!ITDeviceavailableUtil::isPhotoLibraryAvailable()) {
    auto alert =
        std::make_shared<plat::AlertView>("提示", plat::localized("tips_authorization_photo"), nullptr, "确定");
    alert->show();
    return;
  }
  auto parent = parentViewCtl.lock();
  if (!parent || !multiPhotoPicker) return;
  // Only didFinishPickingMedia reads this field; the multi-photo picker's result reaches
  // addImgsToLocalIn with source 0 directly.
  addMediaType_ = 0;
  if (auto picker = multiPhotoPicker(*this)) parent->presentViewController(picker, true);
}

void ITAddPhotoView::imagePickerController1(GPImagePickerController&, const std::vector<plat::ImagePickerMedia>& info) {
  plat::log("ITAddPhotoView::imagePickerController1", "Selected " + std::to_string(info.size()) + " photos");
  auto parent = parentViewCtl.lock();
  // The presented picker is dismissed first and the files are made in its completion; with nothing
  // presented they are made at once. The captured reference keeps the component alive until then.
  auto shown = parent ? parent->presentedViewController() : nullptr;
  if (!shown) return addImgsToLocalIn(info, 0);
  auto me = self<ITAddPhotoView>();
  shown->dismissViewController(true, [me, info] { me->addImgsToLocalIn(info, 0); });
}

void ITAddPhotoView::imagePickerControllerDidCancel1(GPImagePickerController&) {
  plat::log("ITAddPhotoView::imagePickerControllerDidCancel1", "Cancelled");
  if (auto d = delegate.lock()) d->itAddPhotoViewDelegateSelectPohotCancel();
  auto parent = parentViewCtl.lock();
  if (auto shown = parent ? parent->presentedViewController() : nullptr) shown->dismissViewController(true);
}

std::string ITAddPhotoView::descriptionForNumberOfPhotos(GPImagePickerController&, size_t numberOfPhotos) {
  // For example, 12 photos gives "共有12张照片".
  return "共有" + std::to_string(numberOfPhotos) + "张照片";
}

void ITAddPhotoView::openPicker(plat::ImagePickerSource source, bool available, const char* tipKey) {
  if (!available) {
    auto alert = std::make_shared<plat::AlertView>("提示", plat::localized(tipKey), nullptr, "确定");
    alert->show();
    return;
  }
  auto parent = parentViewCtl.lock();
  if (!parent) return;
  addMediaType_ = 1;
  auto picker = std::make_shared<plat::ImagePickerController>();
  picker->setSourceType(source);
  picker->setAllowsEditing(allowsEditing);
  auto me = self<ITAddPhotoView>();
  // Held weakly by the picker, so an open picker does not keep this component alive.
  picker->setDelegate(plat::WeakRef<plat::ImagePickerControllerDelegate>(me));
  parent->presentViewController(picker, true);
}

void ITAddPhotoView::didFinishPickingMedia(plat::ImagePickerController& picker, const plat::ImagePickerMedia& info) {
  // addMediaType_ is 1 after openPicker, so only this single media item is used, and only when it
  // carries an original image.
  addImgsToLocalIn({info}, addMediaType_);
  picker.dismissViewController(true);
}

void ITAddPhotoView::didCancel(plat::ImagePickerController& picker) {
  if (auto d = delegate.lock()) d->itAddPhotoViewDelegateSelectPohotCancel();
  picker.dismissViewController(true);
}

void ITAddPhotoView::addImgsToLocalIn(const std::vector<plat::ImagePickerMedia>& info, int sourceType) {
  if (info.empty()) return;
  if (sourceType == 1) {
    if (!info.front().originalImage) return;
    separateActionWithDic(info.front(), 0);
  } else {
    for (size_t i = 0; i < info.size(); ++i) separateActionWithDic(info[i], static_cast<int>(i));
  }
  // The delegate is told even when no picture could be written.
  if (auto d = delegate.lock()) d->itAddPhotoViewDelegateSelectPohotDone();
}

void ITAddPhotoView::separateActionWithDic(const plat::ImagePickerMedia& info, int currentIndex) {
  // With editing allowed the edited picture is used, else the original; either is turned upright
  // first, and a missing one adds nothing.
  auto picture = ITImageUtil::fixOrientation(allowsEditing ? info.editedImage : info.originalImage);
  if (!picture) return;
  auto file =
      ITPhotoFileUtil::writePhoto(*picture, ITTimeUtil::dateToStr_v2(plat::dateNow()) + std::to_string(currentIndex));
  if (!file) return;
  ownFiles_.push_back(file->path);
  ITLocalFlie local;
  local.fileName = file->name;
  local.filePath = file->path;
  local.fileType = 1;
  local.fileImage = file->image;
  // For example, with picturesMaxSize 3 and the list [C, B, A], a new D gives [D, C, B, A], which
  // is cut to [D, C, B], and A's file is deleted unless a pending upload still names it. A
  // negative maximum counts as 0, which empties the list.
  if (picturesMax) {
    multiImageArray_.insert(multiImageArray_.begin(), std::move(local));
    if (multiImageArray_.size() > static_cast<size_t>(std::max(picturesMaxSize, 0))) {
      multiImageArray_.resize(static_cast<size_t>(std::max(picturesMaxSize, 0)));
      forgetDroppedFiles();
    }
  } else {
    multiImageArray_.push_back(std::move(local));
  }
}

void ITAddPhotoView::sendMuliteMedia() { sendMuliteMediaWithArray(multiImageArray_); }

void ITAddPhotoView::sendMuliteMediaWithArray(const std::vector<ITLocalFlie>& files) {
  // sendMuliteMedia passes the component's own list, and then nothing is adopted. Otherwise the
  // given list replaces it, and files that only the old list named are deleted.
  if (&files != &multiImageArray_) {
    multiImageArray_ = files;
    forgetDroppedFiles();
  }
  // The address is picked anew on every call, so a change to strcertificationType takes effect at
  // the next upload.
  upload(strcertificationType == "REALNAME" ? idcardUploadUrl() : imageUploadUrl());
}

void ITAddPhotoView::uploadWithUrl(const std::string& url) {
  // Stored for callers to read back; this upload uses the argument itself.
  uploadUrl = url;
  upload(url);
}

void ITAddPhotoView::upload(const std::string& url) {
  if (multiImageArray_.empty()) return;
  // Each batch starts afresh: what an earlier one confirmed or left unconfirmed counts for nothing here, and a reply
  // of an earlier batch still on its way is not taken for one of this batch.
  ++batchNumber_;
  multimedieUploads_.clear();
  imageArray_.clear();
  uploadFailureKey_ = ITHttpUpLoader::kUploadFailedKey;
  // Pictures already on the server have no file here: they are not sent, and nothing waits for them.
  batch_.clear();
  for (const auto& file : multiImageArray_) {
    if (!ITStringUtil::stringIsEmpty(file.filePath)) batch_.push_back(file);
  }
  // Kept so that every later file of the batch goes to the same address, even if a new address is
  // asked for meanwhile.
  batchUrl_ = url;
  upLoadsCount_ = 0;
  // With no local file to send, success is reported at once through both delegate calls.
  if (batch_.empty()) {
    if (auto d = delegate.lock()) {
      d->itAddPhotoViewDelegateCustomUpLoaderDidSuccess();
      d->itAddPhotoViewDelegateCustomUpLoaderDidSuccessWithPhotoView(*this);
    }
    return;
  }
  for (const auto& file : batch_) multimedieUploads_[file.fileName] = file.filePath;
  // Only the first file goes now; each reply sends the next one.
  sendFile(0);
}

void ITAddPhotoView::sendFile(size_t index) {
  if (index >= batch_.size()) return;
  const ITLocalFlie& file = batch_[index];
  auto me = self<ITAddPhotoView>();
  ITHttpUpLoader::uploadFileWithFilePath<ITImageResp>(
      file.filePath, batchUrl_, file.fileName,
      [me, batch = batchNumber_](const plat::Error& error) {
        if (batch == me->batchNumber_) me->imageDidUploaderFail(ITHttpUpLoader::failureTextKey(error));
      },
      [me, batch = batchNumber_](ITImageResp reply) {
        if (batch == me->batchNumber_) me->imageDidUploader(reply);
      });
}

void ITAddPhotoView::imageDidUploader(const ITImageResp& reply) {
  // The count covers named and unnamed replies alike, and it is also the index of the next file to
  // send.
  upLoadsCount_ += 1;
  if (!ITStringUtil::stringIsEmpty(reply.imageOldName)) {
    // The file stays with its record: a later batch (a retry after another file failed, a save the server refused)
    // sends it again, until the caller drops the record or clears the view.
    multimedieUploads_.erase(reply.imageOldName);
    imageArray_.push_back(reply);
  }
  // For example, with three files each answered with its own name: reply 1 gives count 1 with two
  // waiting, so file 1 is sent; reply 2 sends file 2; reply 3 empties the map, which is success.
  // If one reply names nothing, the third reply brings the count to 3, equal to batch_.size(),
  // with an entry still waiting, which is failure.
  if (multimedieUploads_.empty()) {
    upLoadsCount_ = 0;
    if (auto d = delegate.lock()) {
      d->itAddPhotoViewDelegateCustomUpLoaderDidSuccess();
      d->itAddPhotoViewDelegateCustomUpLoaderDidSuccessWithPhotoView(*this);
    }
  } else if (upLoadsCount_ == static_cast<int>(batch_.size())) {
    imageDidUploaderFail(ITHttpUpLoader::kUploadFailedKey);
  } else {
    sendFile(static_cast<size_t>(upLoadsCount_));
  }
}

// batchNumber_ is not moved on here; no further file goes out, because only a counted reply sends
// the next one. The files are kept for a retry.
void ITAddPhotoView::imageDidUploaderFail(const std::string& key) {
  uploadFailureKey_ = key;
  multimedieUploads_.clear();
  imageArray_.clear();
  upLoadsCount_ = 0;
  if (auto d = delegate.lock()) d->itAddPhotoViewDelegateCustomUpLoaderDidFail();
}

void ITAddPhotoView::removeFileNamed(const std::string& fileName) {
  // Removes every record with that name; forgetDroppedFiles then deletes its file unless an upload
  // in flight still names it.
  std::erase_if(multiImageArray_, [&](const ITLocalFlie& f) { return f.fileName == fileName; });
  forgetDroppedFiles();
}

void ITAddPhotoView::clearAllVlaue() {
  upLoadsCount_ = 0;
  multiImageArray_.clear();
  imageArray_.clear();
  forgetDroppedFiles();
}

void ITAddPhotoView::forgetDroppedFiles() {
  // Paths are collected first and deleted afterwards, because deleteOwnFile erases from ownFiles_
  // and would break this loop.
  std::vector<std::string> dropped;
  for (const auto& path : ownFiles_) {
    bool listed = std::any_of(multiImageArray_.begin(), multiImageArray_.end(),
                              [&](const ITLocalFlie& f) { return f.filePath == path; });
    if (!listed && !std::any_of(multimedieUploads_.begin(), multimedieUploads_.end(),
                                [&](const auto& pending) { return pending.second == path; })) {
      dropped.push_back(path);
    }
  }
  for (const auto& path : dropped) deleteOwnFile(path);
}

void ITAddPhotoView::deleteOwnFile(const std::string& path) {
  auto it = std::find(ownFiles_.begin(), ownFiles_.end(), path);
  // A path this component did not write, or has already deleted, is left alone.
  if (it == ownFiles_.end()) return;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  ownFiles_.erase(it);
}
