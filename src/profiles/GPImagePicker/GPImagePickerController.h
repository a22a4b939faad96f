#pragma once
// "图片": the multi-photo picker's list of albums (those holding something under the filter, camera roll first),
// and the object its caller configures. Choosing an album pushes its grid; the picked assets come back here and go
// to the delegate as media, which dismisses the picker on every outcome. While it shows, the navigation bar is
// opaque; the bar and status bar styles before it come back when it goes. Main thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"
#include "profiles/GPImagePicker/GPAssetCollectionViewControllerDelegate.h"
#include "profiles/GPImagePicker/GPImagePickerControllerDelegate.h"

namespace plat {
class AssetsGroup;
}

class GPAssetCollectionViewController;
class ITAddPhotoView;

class GPImagePickerController : public plat::ViewController,
                                public plat::TableViewDataSource,
                                public plat::TableViewDelegate,
                                public GPAssetCollectionViewControllerDelegate,
                                public plat::AlertViewDelegate {
 public:
  static constexpr double kRowHeight = 56;

  GPImagePickerController();

  // The picker the pick-and-upload view opens: multiple selection up to its maximum, photos only, in a navigation
  // stack of the application's look.
  static std::shared_ptr<plat::ViewController> forAddPhotoView(ITAddPhotoView& view);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void setShowsCancelButton(bool shows);
  void cancel();

  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  double heightForRow(plat::TableView& table, plat::IndexPath path) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath path) override;

  void didFinishPickingAsset(GPAssetCollectionViewController& controller,
                             const std::shared_ptr<plat::PhotoAsset>& asset) override;
  void didFinishPickingAssets(GPAssetCollectionViewController& controller,
                              const std::vector<std::shared_ptr<plat::PhotoAsset>>& assets) override;
  void assetCollectionViewControllerDidCancel(GPAssetCollectionViewController& controller) override;
  std::optional<std::string> descriptionForNumberOfPhotos(GPAssetCollectionViewController& controller,
                                                          size_t numberOfPhotos) override;
  std::optional<std::string> descriptionForNumberOfVideos(GPAssetCollectionViewController& controller,
                                                          size_t numberOfVideos) override;
  std::optional<std::string> descriptionForNumberOfPhotosAndVideos(GPAssetCollectionViewController& controller,
                                                                   size_t numberOfPhotos,
                                                                   size_t numberOfVideos) override;
  void assetCollectionViewControllerDidSelectedMaxNum() override;
  bool hasAssetCollectionViewControllerDidSelectedMaxNum() const override { return true; }

  void clickedButtonAtIndex(plat::AlertView& alert, int buttonIndex) override;

  std::weak_ptr<GPImagePickerControllerDelegate> delegate;
  int filterType = 1;
  bool showsCancelButton = true;
  bool fullScreenLayoutEnabled = true;
  bool allowsMultipleSelection = false;
  bool limitsMinimumNumberOfSelection = false;
  bool limitsMaximumNumberOfSelection = false;
  size_t minimumNumberOfSelection = 0;
  size_t maximumNumberOfSelection = 0;
  std::vector<std::shared_ptr<plat::AssetsGroup>> assetsGroups;
  std::shared_ptr<plat::TableView> tableView;
  plat::BarStyle previousBarStyle = plat::BarStyle::Default;
  bool previousBarTranslucent = false;
  plat::StatusBarStyle previousStatusBarStyle = plat::StatusBarStyle::Default;

 private:
  void handOver(const std::vector<std::shared_ptr<plat::PhotoAsset>>& assets);
  void accessRefused(const std::string& error);
  std::shared_ptr<plat::AlertView> accessAlert_;
};
