#pragma once
// "相册": a user's photos from the server, four to a row, 40 a page; a tap opens them full screen. On the own album
// a menu adds photos (the camera, or the multi-photo picker up to 9 a batch, uploaded and then linked to the user)
// or selects photos to delete. Going back hands the opener the photos loaded and marks the record's photos as
// edited. Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITListPager.h"
#include "core/STDImageBrowser.h"
#include "profiles/ITAddPhotoView.h"
#include "profiles/ITUserPhotoTableViewCell.h"
#include "profiles/ITUserPhotosResp.h"

class ITPopBackgroundView;

namespace plat {
class Button;
}

class ITUserPhotosViewController : public ITBaseViewController,
                                   public ITBaseTableViewDelegate,
                                   public ITUserPhotoTableViewCellDelegate,
                                   public ITAddPhotoViewDelegate,
                                   public STDImageBrowserDelegate {
 public:
  static constexpr int kPageSize = 40;
  static constexpr int kMaxPictures = 9;

  static std::shared_ptr<ITUserPhotosViewController> initWithUser(
      std::shared_ptr<ITUser> user, std::shared_ptr<std::vector<ITUserPhotos>> andDataSource);
  void setUserType(int type) { userType = type; }

  void viewDidLoad() override;

  void more();
  void photosBtnTouchUpInside();
  void cameraBtnTouchUpInside();
  void deleteBtnTouchUpInside();
  void confirmDeleteTouchUpInside();
  void cancelDeleteTouchUpInside();
  void back();
  void hiddenEditView(bool hidden);
  void setBtnEnabled(bool enabled);
  void setAllBtnEnabled();
  void loadViewToInit();
  void setRetureDataArray();
  // Rows of four.
  static std::vector<std::vector<ITUserPhotos>> dataProcessing(const std::vector<ITUserPhotos>& photos);

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void itUserPhotoTableViewCellDelegateImageView(ITUserPhotoView& imageView,
                                                 const std::vector<ITUserPhotos>& modelArray,
                                                 plat::IndexPath cellIndexPath) override;
  void itAddPhotoViewDelegateSelectPohotDone() override;
  void itAddPhotoViewDelegateCustomUpLoaderDidSuccess() override;
  void itAddPhotoViewDelegateCustomUpLoaderDidFail() override;

  std::shared_ptr<ITUser> userInfo;
  int userType = 0;
  std::shared_ptr<std::vector<ITUserPhotos>> retureDataArray;
  std::vector<ITUserPhotos> dataSourceArray;
  // The delete selection in the order of marking: each photo's place in dataSourceArray and the photo.
  std::vector<std::pair<int, ITUserPhotos>> willDeleteArray;
  std::string editType;
  bool upLoaderFile = false;
  bool tempFooterHidden = false;
  std::shared_ptr<ITAddPhotoView> addPhotoView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITUserPhotosResp, std::vector<ITUserPhotos>>> pager;
  std::shared_ptr<ITPopBackgroundView> menuView;
  std::shared_ptr<plat::Button> cameraBtn, photosBtn, deleteBtn, confirmBtn, cancelBtn;
  std::shared_ptr<plat::View> toolBg;
  std::shared_ptr<plat::BarButtonItem> rightItem;
  std::shared_ptr<STDImageBrowser> browser;

 private:
  void linkPictures();
  void photoTapped(int index, ITUserPhotoView& imageView);
};
