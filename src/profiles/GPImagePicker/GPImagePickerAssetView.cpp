/*
 * A thumbnail stacks, from bottom to top, the image, a half-black tint shown while pressed, a
 * video strip along the bottom edge and a tick icon, each drawn over the ones before it. The tick
 * icon's visibility is the selection state itself. setSelected changes it only in multiple mode,
 * so in single mode a view never reads as selected. Touches ask the delegate whether the view may
 * be ticked and report each release.
 */
#include "profiles/GPImagePicker/GPImagePickerAssetView.h"

#include <cmath>

#include "platform/graphics/Image.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/ui/ImageView.h"
#include "profiles/GPImagePicker/GPImagePickerVideoInfoView.h"

using plat::Rect;

GPImagePickerAssetView::GPImagePickerAssetView(const Rect& frame) : plat::View(frame) {
  setUserInteractionEnabled(true);
  const double w = frame.width(), h = frame.height();
  imageView = std::make_shared<plat::ImageView>(Rect(0, 0, w, h));
  imageView->setContentMode(plat::ContentMode::ScaleAspectFill);
  imageView->setClipsToBounds(true);
  imageView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  addSubview(imageView);
  tint_ = std::make_shared<plat::View>(Rect(0, 0, w, h));
  tint_->setBackgroundColor(plat::Color(0, 0, 0, 0.5));
  tint_->setUserInteractionEnabled(false);
  tint_->setHidden(true);
  addSubview(tint_);
  videoInfoView = std::make_shared<GPImagePickerVideoInfoView>(Rect(0, h - 17, w, 17));
  videoInfoView->setHidden(true);
  videoInfoView->setUserInteractionEnabled(false);
  addSubview(videoInfoView);
  overlayImageView = plat::makeView<plat::ImageView>("overlayImageView", Rect(w - 25, h - 25, 20, 20));
  overlayImageView->setImage(plat::Image::named("icon_photo_select"));
  overlayImageView->setContentMode(plat::ContentMode::ScaleAspectFill);
  overlayImageView->setClipsToBounds(true);
  overlayImageView->setHidden(true);
  addSubview(overlayImageView);
}

void GPImagePickerAssetView::setAsset(std::shared_ptr<plat::PhotoAsset> asset) {
  asset_ = std::move(asset);
  // With no asset the identifier is empty and the image is cleared.
  setIdentifier(asset_ ? asset_->identifier() : "");
  imageView->setImage(asset_ ? asset_->thumbnail() : nullptr);
  const auto duration = asset_ && asset_->isVideo() ? asset_->duration() : std::nullopt;
  if (asset_ && asset_->isVideo()) {
    videoInfoView->setHidden(false);
    // Whole seconds, halves away from zero.
    videoInfoView->setDuration(std::round(duration.value_or(0)));
  } else {
    videoInfoView->setHidden(true);
  }
}

bool GPImagePickerAssetView::selected() const { return !overlayImageView->isHidden(); }

void GPImagePickerAssetView::setSelected(bool selected) {
  // In single mode this does nothing, so the tick icon stays hidden.
  if (!allowsMultipleSelection) return;
  overlayImageView->setHidden(!selected);
}

void GPImagePickerAssetView::showTinted(bool tinted) {
  tinted_ = tinted;
  tint_->setHidden(!tinted);
}

void GPImagePickerAssetView::touchesBegan(const plat::Touches&) {
  // Only single mode tints on press, and only when the delegate allows a pick.
  if (allowsMultipleSelection) return;
  auto d = delegate.lock();
  if (d && d->assetViewCanBeSelected(*this)) showTinted(true);
}

void GPImagePickerAssetView::touchesCancelled(const plat::Touches&) { showTinted(false); }

void GPImagePickerAssetView::touchesEnded(const plat::Touches&) {
  auto d = delegate.lock();
  if (!d) return;
  // Holds the view so it outlives delegate calls that reload or drop it.
  auto keep = shared_from_this();
  // Each branch reports the release to the delegate. When allowed, the view toggles; when not, a
  // ticked view is unticked, and otherwise false is sent with nothing changed. In single mode the
  // toggle does nothing, so false is reported.
  if (d->assetViewCanBeSelected(*this)) {
    setSelected(!selected());
    showTinted(false);
    d->assetView(*this, selected());
  } else if (selected()) {
    // A ticked photo can always be unticked.
    setSelected(false);
    d->assetView(*this, false);
  } else {
    d->assetView(*this, false);
  }
}
