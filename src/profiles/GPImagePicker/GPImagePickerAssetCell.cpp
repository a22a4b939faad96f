/*
 * Builds its thumbnail views once, on the first setAssets, and afterwards only swaps assets into
 * them. Each view's tag is its place in the row plus one, which the delegate calls turn back into
 * a zero-based index. With no delegate a thumbnail can never be ticked.
 */
#include "profiles/GPImagePicker/GPImagePickerAssetCell.h"

GPImagePickerAssetCell::GPImagePickerAssetCell(const std::string& reuseIdentifier, plat::Size size, int count,
                                               double gap)
    : plat::TableViewCell(plat::TableViewCellStyle::Default, reuseIdentifier),
      imageSize(size),
      numberOfAssets(count),
      margin(gap) {}

void GPImagePickerAssetCell::build() {
  if (!views_.empty()) return;
  auto me = self<GPImagePickerAssetCell>();
  for (int i = 0; i < numberOfAssets; ++i) {
    // Thumbnail i sits at margin + i * (margin + width): a margin of 4 and a width of 75 give x
    // values of 4, 83, 162 and 241.
    auto view = std::make_shared<GPImagePickerAssetView>(
        plat::Rect(margin + i * (margin + imageSize.width), margin, imageSize.width, imageSize.height));
    view->setTag(i + 1);
    view->setAutoresizingMask(0);
    view->delegate = std::weak_ptr<GPImagePickerAssetViewDelegate>(me);
    // The views take the cell's mode as it is at build time; setAllowsMultipleSelection keeps them
    // in step later.
    view->allowsMultipleSelection = allowsMultipleSelection;
    contentView().addSubview(view);
    views_.push_back(view);
  }
}

GPImagePickerAssetView* GPImagePickerAssetCell::assetViewAt(int index) const {
  // An index out of range gives null, so select and deselect ignore it.
  return index >= 0 && static_cast<size_t>(index) < views_.size() ? views_[static_cast<size_t>(index)].get() : nullptr;
}

void GPImagePickerAssetCell::setAllowsMultipleSelection(bool allows) {
  allowsMultipleSelection = allows;
  for (auto& view : views_) view->allowsMultipleSelection = allows;
}

void GPImagePickerAssetCell::setAssets(std::vector<std::shared_ptr<plat::PhotoAsset>> assets) {
  build();
  assets_ = std::move(assets);
  for (size_t i = 0; i < views_.size(); ++i) {
    if (i < assets_.size()) {
      views_[i]->setAsset(assets_[i]);
      views_[i]->setHidden(false);
    } else {
      views_[i]->setAsset(nullptr);
      views_[i]->setHidden(true);
    }
  }
}

void GPImagePickerAssetCell::selectAssetAtIndex(int index) {
  if (auto* view = assetViewAt(index)) view->setSelected(true);
}

void GPImagePickerAssetCell::deselectAssetAtIndex(int index) {
  if (auto* view = assetViewAt(index)) view->setSelected(false);
}

bool GPImagePickerAssetCell::assetViewCanBeSelected(GPImagePickerAssetView& view) {
  auto d = delegate.lock();
  return d && d->assetCell(*this, view.tag() - 1);
}

void GPImagePickerAssetCell::assetView(GPImagePickerAssetView& view, bool selected) {
  if (auto d = delegate.lock()) d->assetCell(*this, selected, view.tag() - 1);
}
