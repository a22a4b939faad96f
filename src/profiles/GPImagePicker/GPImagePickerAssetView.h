#pragma once
// One thumbnail of the asset grid: the asset's square picture, for a video the bar with its length, and the tick
// when it is chosen (multiple selection only). A tap asks the cell whether the asset may be ticked and reports the
// new state; with single selection the touch tints the picture while it lasts. Main thread only.

#include <memory>

#include "platform/ui/View.h"

namespace plat {
class ImageView;
class PhotoAsset;
}  // namespace plat

class GPImagePickerAssetView;
class GPImagePickerVideoInfoView;

class GPImagePickerAssetViewDelegate {
 public:
  virtual ~GPImagePickerAssetViewDelegate() = default;
  virtual bool assetViewCanBeSelected(GPImagePickerAssetView& assetView) = 0;
  virtual void assetView(GPImagePickerAssetView& assetView, bool didChangeSelectionState) = 0;
};

class GPImagePickerAssetView : public plat::View {
 public:
  explicit GPImagePickerAssetView(const plat::Rect& frame);

  const std::shared_ptr<plat::PhotoAsset>& asset() const { return asset_; }
  void setAsset(std::shared_ptr<plat::PhotoAsset> asset);
  // True exactly when the tick shows; setting it does nothing with single selection.
  bool selected() const;
  void setSelected(bool selected);

  std::weak_ptr<GPImagePickerAssetViewDelegate> delegate;
  bool allowsMultipleSelection = false;
  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<GPImagePickerVideoInfoView> videoInfoView;
  std::shared_ptr<plat::ImageView> overlayImageView;

  void touchesBegan(const plat::Touches& touches) override;
  void touchesEnded(const plat::Touches& touches) override;
  void touchesCancelled(const plat::Touches& touches) override;
  bool tinted() const { return tinted_; }

 private:
  void showTinted(bool tinted);
  std::shared_ptr<plat::PhotoAsset> asset_;
  std::shared_ptr<plat::View> tint_;
  bool tinted_ = false;
};
