/*
 * Builds one album row's four square thumbnails once per cell, then on each use hides them all and
 * shows one per photo of the row. Each thumbnail reports its taps to the cell, and the cell
 * reports them to the page. A tap therefore travels thumbnail → cell → page, carrying the row's
 * photos and the tapped thumbnail's path.
 */
#include "profiles/ITUserPhotoTableViewCell.h"

#include "core/ITBaseTableView.h"
#include "platform/ui/Screen.h"

ITUserPhotoTableViewCell::ITUserPhotoTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {}

// The row height is also the thumbnail pitch; on a 320-point-wide screen it is 80.
double ITUserPhotoTableViewCell::rowHeight() { return plat::Screen::current().size().width / 4; }

void ITUserPhotoTableViewCell::build() {
  // Runs once per cell, so a reused cell keeps its four views and never adds more.
  if (!photoViews.empty()) return;
  // With w = 80 the thumbnails are 78 points square at x = 0, 81, 162 and 243, leaving a gap
  // between neighbours.
  const double w = rowHeight();
  for (int i = 0; i < 4; ++i) {
    auto photo = plat::makeView<ITUserPhotoView>("userPhotoView");
    photo->setFrame(plat::Rect((w + 1) * i, 0, w - 2, w - 2));
    photo->setTag(kFirstTag + i);
    photo->setBackgroundColor(plat::Color::rgb(246, 246, 247));
    contentView().addSubview(photo);
    photoViews.push_back(photo);
  }
}

std::shared_ptr<ITUserPhotoTableViewCell> ITUserPhotoTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, plat::IndexPath indexPath,
    const std::shared_ptr<ITUserPhotoTableViewCellDelegate>& baseViewController) {
  auto cell = std::dynamic_pointer_cast<ITUserPhotoTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITUserPhotoTableViewCell>();
  cell->build();
  // All are hidden first, so a reused cell that showed four photos shows only as many as the new
  // row has. A path with no row data leaves all four hidden.
  for (auto& photo : cell->photoViews) photo->setHidden(true);
  cell->setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  cell->delegate = baseViewController;
  // Must be set before setModelArray, which builds each thumbnail's name and path from it.
  cell->indexPath = indexPath;
  if (const auto* row = tableView.index<std::vector<ITUserPhotos>>(indexPath)) cell->setModelArray(*row);
  return cell;
}

void ITUserPhotoTableViewCell::setModelArray(const std::vector<ITUserPhotos>& modelArray) {
  modelArray_ = modelArray;
  auto me = self<ITUserPhotoTableViewCell>();
  for (size_t i = 0; i < modelArray_.size() && i < photoViews.size(); ++i) {
    auto& photo = *photoViews[i];
    photo.setModel(modelArray_[i]);
    photo.setHidden(false);
    // Named by the photo's place in the album, so that each can be told apart on the screen.
    photo.setIdentifier("userPhotoView" + std::to_string(indexPath.row * 4 + static_cast<int>(i)));
    // Section carries the table row and row carries the column; the page turns this pair back into
    // a flat index.
    photo.indexPath = plat::IndexPath{indexPath.row, static_cast<int>(i)};
    // Held weakly, so a thumbnail does not keep its cell alive.
    photo.delegate = std::weak_ptr<IITUserPhotoViewDelegate>(me);
  }
}

void ITUserPhotoTableViewCell::itUserPhotoViewDelegateChilckImageView(ITUserPhotoView& imageView,
                                                                      plat::IndexPath viewIndexPath) {
  // Forwards the thumbnail's own path, not the cell's, together with the row's photos; it does
  // nothing once the page is gone.
  if (auto d = delegate.lock()) d->itUserPhotoTableViewCellDelegateImageView(imageView, modelArray_, viewIndexPath);
}
