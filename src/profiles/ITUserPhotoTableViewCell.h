#pragma once
// One row of the album: up to four photos side by side, each a square thumbnail a quarter of the screen wide; a
// tap on one goes to the page with the row's photos and the thumbnail's place. Main thread only.

#include <memory>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "profiles/ITUserPhotoView.h"
#include "profiles/ITUserPhotos.h"

class ITBaseTableView;
class ITUserPhotoTableViewCell;

class ITUserPhotoTableViewCellDelegate {
 public:
  virtual ~ITUserPhotoTableViewCellDelegate() = default;
  virtual void itUserPhotoTableViewCellDelegateImageView(ITUserPhotoView& imageView,
                                                         const std::vector<ITUserPhotos>& modelArray,
                                                         plat::IndexPath cellIndexPath) = 0;
};

class ITUserPhotoTableViewCell : public plat::TableViewCell, public IITUserPhotoViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "ITUserPhotoTableViewCell";
  static constexpr int kFirstTag = 999;

  ITUserPhotoTableViewCell();

  // A cell of the table (reused or new) showing the row of photos at the path.
  static std::shared_ptr<ITUserPhotoTableViewCell> cellWithTableView(
      ITBaseTableView& tableView, plat::IndexPath indexPath,
      const std::shared_ptr<ITUserPhotoTableViewCellDelegate>& baseViewController);
  // The row's height: a quarter of the screen's width.
  static double rowHeight();

  void setModelArray(const std::vector<ITUserPhotos>& modelArray);
  const std::vector<ITUserPhotos>& modelArray() const { return modelArray_; }

  void itUserPhotoViewDelegateChilckImageView(ITUserPhotoView& imageView, plat::IndexPath indexPath) override;

  plat::IndexPath indexPath;
  std::weak_ptr<ITUserPhotoTableViewCellDelegate> delegate;
  std::vector<std::shared_ptr<ITUserPhotoView>> photoViews;

 private:
  void build();
  std::vector<ITUserPhotos> modelArray_;
};
