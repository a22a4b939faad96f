#pragma once
// The non-visual component through which a page gets pictures from the camera or the photo library and puts them
// on the server: each pick is turned upright, written as a small JPEG file in the owner-only "photo" folder of
// Documents under a name no other picked file has, and kept as a local file record; on request the files are
// uploaded one after the other and each reply is matched to its file by the name the server echoes. A file stays
// while its record is in the list, uploaded or not, so that any later batch can send it again; it goes when its
// record leaves the list, when the list is cleared, or with the component (that is, with its page). Derived from
// the platform's view but never shown. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ITLocalFlie.h"
#include "net/ITHttpUpLoader.h"
#include "net/ITImageResp.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/View.h"
#include "profiles/GPImagePicker/GPImagePickerControllerDelegate.h"

class ITAddPhotoView;

// Every operation optional.
class ITAddPhotoViewDelegate {
 public:
  virtual ~ITAddPhotoViewDelegate() = default;
  virtual void itAddPhotoViewDelegateSelectPohotCancel() {}
  virtual void itAddPhotoViewDelegateSelectPohotDone() {}
  virtual void itAddPhotoViewDelegateCustomUpLoaderDidSuccess() {}
  virtual void itAddPhotoViewDelegateCustomUpLoaderDidSuccessWithPhotoView(ITAddPhotoView& /*photoView*/) {}
  virtual void itAddPhotoViewDelegateCustomUpLoaderDidFail() {}
};

class ITAddPhotoView : public plat::View,
                       public plat::ImagePickerControllerDelegate,
                       public GPImagePickerControllerDelegate {
 public:
  ITAddPhotoView();
  ~ITAddPhotoView() override;

  std::weak_ptr<plat::ViewController> parentViewCtl;  // presents the pickers
  std::weak_ptr<ITAddPhotoViewDelegate> delegate;     // not kept alive: the page holds this component
  bool allowsEditing = false;
  int picturesMaxSize = 0;
  bool picturesMax = false;          // newest first, cut back to picturesMaxSize
  std::string strcertificationType;  // "REALNAME" sends to the identity-card upload address
  std::string uploadUrl;

  // The strings-table key of what the last failed batch tells the user (ITHttpUpLoader::failureTextKey): the general
  // failure's until a batch fails, and again from the start of each batch.
  const std::string& uploadFailureKey() const { return uploadFailureKey_; }

  // The picked files, in the order picturesMax gives; the same list across calls.
  std::vector<ITLocalFlie>& multiImageArray() { return multiImageArray_; }
  // The replies of the current batch that named a file, in arrival order.
  std::vector<ITImageResp>& imageArray() { return imageArray_; }

  // The multi-photo picker, up to picturesMaxSize photos; an alert when the library is not available. The picker
  // is a page, which a component of this tier may not include: the page that owns this component names the maker
  // (GPImagePickerController::forAddPhotoView), and without one nothing opens.
  void onPictureMore();
  std::function<std::shared_ptr<plat::ViewController>(ITAddPhotoView& view)> multiPhotoPicker;
  // The photo library's single picker, or the camera; an alert when the source is not available.
  void onPictureSize();
  void onCameraOne();

  void sendMuliteMedia();
  // Adopts the files as multiImageArray and uploads them to the address strcertificationType chooses.
  void sendMuliteMediaWithArray(const std::vector<ITLocalFlie>& files);
  // Uploads multiImageArray to the address.
  void uploadWithUrl(const std::string& url);
  // Drops the record of that file name from multiImageArray, and its file.
  void removeFileNamed(const std::string& fileName);
  // Empties the lists and deletes the files no batch is still sending.
  void clearAllVlaue();

  // The picker's result: the files made from it, then itAddPhotoViewDelegateSelectPohotDone. Source 1 (a single
  // picker) takes the first media only, source 0 (the multi-photo picker) each in its order.
  void addImgsToLocalIn(const std::vector<plat::ImagePickerMedia>& info, int sourceType);
  // One picked picture made into a file and added to multiImageArray.
  void separateActionWithDic(const plat::ImagePickerMedia& info, int currentIndex);

  void didFinishPickingMedia(plat::ImagePickerController& picker, const plat::ImagePickerMedia& info) override;
  void didCancel(plat::ImagePickerController& picker) override;

  void imagePickerController1(GPImagePickerController& picker,
                              const std::vector<plat::ImagePickerMedia>& didFinishPickingMediaWithInfo) override;
  bool hasImagePickerController1() const override { return true; }
  void imagePickerControllerDidCancel1(GPImagePickerController& picker) override;
  bool hasImagePickerControllerDidCancel1() const override { return true; }
  // "共有%ld张照片" under the grid.
  std::string descriptionForNumberOfPhotos(GPImagePickerController& picker, size_t numberOfPhotos) override;
  bool hasDescriptionForNumberOfPhotos() const override { return true; }

  // The upload addresses on the server's call port.
  static std::string imageUploadUrl();
  static std::string idcardUploadUrl();

 private:
  void openPicker(plat::ImagePickerSource source, bool available, const char* tipKey);
  void upload(const std::string& url);
  void sendFile(size_t index);
  void imageDidUploader(const ITImageResp& reply);
  void imageDidUploaderFail(const std::string& key);
  // Deletes the files this component wrote that no entry of multiImageArray names any more.
  void forgetDroppedFiles();
  void deleteOwnFile(const std::string& path);

  std::vector<ITLocalFlie> multiImageArray_;
  std::vector<ITImageResp> imageArray_;
  std::string uploadFailureKey_ = ITHttpUpLoader::kUploadFailedKey;
  int addMediaType_ = 1;                                  // 1: the library picker or the camera
  std::map<std::string, std::string> multimedieUploads_;  // file name -> path, awaiting their replies
  int upLoadsCount_ = 0;
  std::vector<ITLocalFlie> batch_;  // the files of the batch in flight
  std::string batchUrl_;
  int batchNumber_ = 0;                // the batch whose replies count; each new batch moves it on
  std::vector<std::string> ownFiles_;  // the paths this component wrote and has not deleted yet
};
