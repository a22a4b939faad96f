#pragma once
// The multi-photo picker's grid of one album: square thumbnails in rows across the width, ticked up to the maximum
// in the order of ticking, the count in the done button, a count text under the grid and the length of videos. The
// ticks live here: "相册" goes back to the albums and drops them. Main thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "profiles/GPImagePicker/GPAssetCollectionViewControllerDelegate.h"
#include "profiles/GPImagePicker/GPImagePickerAssetCell.h"

namespace plat {
class AssetsGroup;
class Button;
class Label;
class PhotoAsset;
enum class AssetsFilter;
}  // namespace plat

namespace profiles {

// The library's filter for a picker's filter type: 0 everything, 2 videos, any other photos.
plat::AssetsFilter assetsFilter(int filterType);

}  // namespace profiles

class GPAssetCollectionViewController;

class GPAssetCollectionViewController : public plat::ViewController,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate,
                                        public GPImagePickerAssetCellDelegate {
 public:
  static constexpr double kThumbnail = 75;
  static constexpr double kBottomBar = 44;
  // The grid is the table's third section; the first two (a select-all header and its line) have no rows here.
  static constexpr int kGridSection = 2;

  GPAssetCollectionViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Columns, margin and row height for a view of the width (thumbnails of kThumbnail points).
  struct Geometry {
    int columns = 0;
    double margin = 0;
    double rowHeight = 0;
  };
  static Geometry geometryFor(double width);

  void reloadData();
  void updateDoneButton();
  void updateRightBarButtonItem();
  void setShowsCancelButton(bool shows);
  void setAllowsMultipleSelection(bool allows);
  void done();
  void cancel();
  void goBackAction();

  int numberOfSections(plat::TableView& table) override;
  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  double heightForRow(plat::TableView& table, plat::IndexPath path) override;

  bool assetCell(GPImagePickerAssetCell& assetCell, int canSelectAssetAtIndex) override;
  void assetCell(GPImagePickerAssetCell& assetCell, bool didChangeAssetSelectionState, int atIndex) override;

  std::weak_ptr<GPAssetCollectionViewControllerDelegate> delegate;
  std::shared_ptr<plat::AssetsGroup> assetsGroup;
  plat::Size imageSize{kThumbnail, kThumbnail};
  int filterType = 1;
  bool showsCancelButton = false;
  bool fullScreenLayoutEnabled = false;
  bool showsHeaderButton = false;
  bool showsFooterDescription = false;
  bool allowsMultipleSelection = false;
  bool limitsMinimumNumberOfSelection = false;
  size_t minimumNumberOfSelection = 0;
  bool limitsMaximumNumberOfSelection = false;
  size_t maximumNumberOfSelection = 0;
  std::vector<std::shared_ptr<plat::PhotoAsset>> assets;
  // In the order of ticking, each once.
  std::vector<std::shared_ptr<plat::PhotoAsset>> selectedAssets;
  std::shared_ptr<plat::TableView> tableView;
  std::shared_ptr<plat::Button> rightBtn, albumsBtn;
  std::shared_ptr<plat::Label> btnTitLbl;

 private:
  void buildFooter();
  bool isSelected(const std::shared_ptr<plat::PhotoAsset>& asset) const;
};
