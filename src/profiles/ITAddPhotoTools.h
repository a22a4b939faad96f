#pragma once
// The non-visual component through which the theme step gets several pictures at once: the photo package's
// multi-photo picker or its multi-shot camera, limited to a count; the picked items go to the delegate, and on
// request each becomes a small JPEG file of the app's own (owner-only, in the "photo" folder of Documents) and all of
// them are uploaded at the same time, each reply matched to its file by the name the server echoes. A file goes
// once its upload is confirmed, when the batch fails or is cleared, and with the component (that is, with the
// wizard). Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ITLocalFlie.h"
#include "net/ITHttpUpLoader.h"
#include "net/ITImageResp.h"
#include "platform/standins/photos/CameraShot.h"
#include "platform/ui/MultiImagePickerController.h"

namespace plat {
class ViewController;
}

// Every operation optional.
class ITAddPhotoToolsDelegate {
 public:
  virtual ~ITAddPhotoToolsDelegate() = default;
  // The picked items, before any upload.
  virtual void itAddPhotoToolsDelegateSelectPohotDone(const std::vector<plat::CameraShot>& /*items*/) {}
  // Every item of the batch confirmed: the replies in arrival order and the file records in pick order. Both lists
  // are emptied right after this returns.
  virtual void itAddPhotoToolsDelegateCustomUpLoaderDidSuccessWithserverArray(
      const std::vector<ITImageResp>& /*serverArray*/, const std::vector<ITLocalFlie>& /*localityArray*/) {}
  virtual void itAddPhotoToolsDelegateCustomUpLoaderDidFail() {}
};

class ITAddPhotoTools : public std::enable_shared_from_this<ITAddPhotoTools>,
                        public plat::MultiImagePickerControllerDelegate {
 public:
  ITAddPhotoTools() = default;
  ~ITAddPhotoTools() override;
  ITAddPhotoTools(const ITAddPhotoTools&) = delete;
  ITAddPhotoTools& operator=(const ITAddPhotoTools&) = delete;

  std::weak_ptr<plat::ViewController> parentViewCtl;  // presents the pickers
  std::weak_ptr<ITAddPhotoToolsDelegate> delegate;    // not kept alive: the delegate holds this component

  const std::vector<ITLocalFlie>& multiImageArray() const { return multiImageArray_; }
  const std::vector<ITImageResp>& imageArray() const { return imageArray_; }
  // The strings-table key of what the last failed batch tells the user (ITHttpUpLoader::failureTextKey): the general
  // failure's until a batch fails, and again from the start of each batch.
  const std::string& uploadFailureKey() const { return uploadFailureKey_; }

  void onPictureMoreWithCount(int count);
  void onCameraOneWithCount(int count);
  // One file per item that gives a picture (a shot's small copy, else the picture), all uploaded at once; nothing
  // for an empty list.
  void sendMuliteMediaWithArray(const std::vector<plat::CameraShot>& items);
  void clearAllVlaue();

  void didFinishPickingImages(plat::MultiImagePickerController& picker,
                              const std::vector<plat::CameraShot>& pictures) override;
  void didCancel(plat::MultiImagePickerController& picker) override;

 private:
  void openPicker(plat::MultiImagePickerController::Source source, int count);
  void imageDidUploader(int batch, const ITImageResp& reply);
  void imageDidUploaderFail(int batch, const std::string& key);
  void removeFiles();

  std::vector<ITLocalFlie> multiImageArray_;
  std::vector<ITImageResp> imageArray_;
  std::map<std::string, std::string> multimedieUploadsdic_;  // file name -> path, awaiting their replies
  int upLoadsCount_ = 0;
  std::string uploadFailureKey_ = ITHttpUpLoader::kUploadFailedKey;
  // Replies of an earlier batch (one that failed or was cleared) are not counted in the current one.
  int batch_ = 0;
};
