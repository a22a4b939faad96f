#pragma once
// One row of the asset grid: a fixed number of thumbnails with a margin before each; a row shorter than that hides
// the thumbnails it does not fill. It asks its delegate whether a thumbnail may be ticked and reports each change
// with the thumbnail's place in the row. Main thread only.

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewCell.h"
#include "profiles/GPImagePicker/GPImagePickerAssetView.h"

namespace plat {
class PhotoAsset;
}

class GPImagePickerAssetCell;

class GPImagePickerAssetCellDelegate {
 public:
  virtual ~GPImagePickerAssetCellDelegate() = default;
  virtual bool assetCell(GPImagePickerAssetCell& assetCell, int canSelectAssetAtIndex) = 0;
  virtual void assetCell(GPImagePickerAssetCell& assetCell, bool didChangeAssetSelectionState, int atIndex) = 0;
};

class GPImagePickerAssetCell : public plat::TableViewCell, public GPImagePickerAssetViewDelegate {
 public:
  GPImagePickerAssetCell(const std::string& reuseIdentifier, plat::Size imageSize, int numberOfAssets, double margin);

  const std::vector<std::shared_ptr<plat::PhotoAsset>>& assets() const { return assets_; }
  // Shows the row's assets; ticks follow with selectAssetAtIndex / deselectAssetAtIndex.
  void setAssets(std::vector<std::shared_ptr<plat::PhotoAsset>> assets);
  void selectAssetAtIndex(int index);
  void deselectAssetAtIndex(int index);
  void setAllowsMultipleSelection(bool allows);
  // The thumbnail of tag index + 1.
  GPImagePickerAssetView* assetViewAt(int index) const;

  bool assetViewCanBeSelected(GPImagePickerAssetView& assetView) override;
  void assetView(GPImagePickerAssetView& assetView, bool didChangeSelectionState) override;

  std::weak_ptr<GPImagePickerAssetCellDelegate> delegate;
  plat::Size imageSize;
  int numberOfAssets;
  double margin;
  bool allowsMultipleSelection = false;

 private:
  void build();
  std::vector<std::shared_ptr<plat::PhotoAsset>> assets_;
  std::vector<std::shared_ptr<GPImagePickerAssetView>> views_;
};
