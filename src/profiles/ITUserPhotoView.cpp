/*
 * An album thumbnail that fills and clips its square. On its first setModel it lazily adds a
 * hidden tick and a tap recognizer. It then shows either the device picture or the server picture,
 * and shows the tick only for photos marked for deletion. Layout keeps the tick in the lower right
 * corner.
 */
#include "profiles/ITUserPhotoView.h"

#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"

ITUserPhotoView::ITUserPhotoView() {
  setContentMode(plat::ContentMode::ScaleAspectFill);
  setClipsToBounds(true);
  setUserInteractionEnabled(true);
}

void ITUserPhotoView::build() {
  // Built only once, on the first setModel; later models reuse the tick and the recognizer.
  if (built_) return;
  built_ = true;
  selectImageView = plat::makeView<plat::ImageView>("selectImageView");
  selectImageView->setImage(plat::Image::named("icon_photo_select"));
  selectImageView->sizeToFit();
  selectImageView->setHidden(true);
  addSubview(selectImageView);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  // Captured weakly, so the recognizer, which the view owns, does not keep the view alive. A tap
  // after the view or its delegate is gone does nothing.
  std::weak_ptr<ITUserPhotoView> weak = self<ITUserPhotoView>();
  tap->addTarget(
      [weak](plat::GestureRecognizer&) {
        auto me = weak.lock();
        if (!me) return;
        if (auto d = me->delegate.lock()) d->itUserPhotoViewDelegateChilckImageView(*me, me->indexPath);
      },
      this);
  addGestureRecognizer(tap);
}

void ITUserPhotoView::setModel(const ITUserPhotos& model) {
  build();
  model_ = model;
  if (model.local) {
    setImage(model.localImage);
  } else {
    // Server photos load by file name with size argument 2 and show the download placeholder image
    // meanwhile.
    setImageURL(ITHttpImage::getImageUrlByFileName(model.image, 2), plat::Image::named("icon_default_down"));
  }
  selectImageView->setHidden(!model.deletePhoto);
  setNeedsLayout();
}

void ITUserPhotoView::layoutSubviews() {
  plat::ImageView::layoutSubviews();
  // Before the first setModel there is no tick to place.
  if (!selectImageView) return;
  const auto size = selectImageView->frame().size;
  // Places the tick 10 points in from the right and bottom edges, at the size sizeToFit gave it.
  selectImageView->setFrame(
      plat::Rect(bounds().width() - 10 - size.width, bounds().height() - 10 - size.height, size.width, size.height));
}
