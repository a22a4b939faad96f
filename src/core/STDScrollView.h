#pragma once
// One page of the image browser: a zooming scroll view (up to 3x) showing one picture, loaded from a file, an
// application image or an address (with the progress ring while it downloads), opening from and closing onto the
// picture's thumbnail. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "core/STDImage.h"
#include "platform/standins/imageloader/ImageLoader.h"
#include "platform/ui/ScrollView.h"

namespace plat {
class ImageView;
}  // namespace plat
class STDProgressView;

class STDScrollView : public plat::ScrollView, public plat::ScrollViewDelegate {
 public:
  // `owner`: the browser's requests, so that it can cancel its own downloads.
  STDScrollView(const plat::Rect& frame, plat::ImageLoadOwner owner);

  plat::ImageView& bigImageView() const { return *bigImageView_; }
  STDProgressView& progressView() const { return *progressView_; }
  std::shared_ptr<STDImage> stdImg;
  bool isFirstPageShow = false;

  // Back to zoom 1, then the picture from its file or application image, or from its address.
  void showImage();
  // The fitted size of the picture on the screen, at the origin: never enlarged, shrunk to fit when larger.
  static plat::Rect getRectFromImage(const plat::Image& image);
  // Sets the picture, fitted and centred on the screen; with animation it grows there in 0.3 s.
  void finishLoadingImage(std::shared_ptr<const plat::Image> image, bool animation);
  // Closing: shrinks the picture onto its thumbnail in 0.3 s (running `alongside` in the same animation) and then
  // calls `finish`; calls it at once when there is nothing to shrink onto: no thumbnail, a thumbnail off screen,
  // or an unselected picture in a browser with selection boxes.
  void hide(bool browserHasSelection, const std::function<void()>& alongside, std::function<void()> finish);

  plat::View* viewForZooming(plat::ScrollView& sv) override;
  void scrollViewDidZoom(plat::ScrollView& sv) override;

  static constexpr double kMaximumZoom = 3;

 private:
  void loadLocal();
  void loadRemote();
  void request(bool animation);
  // The thumbnail's rectangle in window coordinates, or nothing when there is no thumbnail in a window.
  std::optional<plat::Rect> thumbnailRect() const;
  plat::Rect centredOnScreen(plat::Size size) const;

  std::shared_ptr<plat::ImageView> bigImageView_;
  std::shared_ptr<STDProgressView> progressView_;
  plat::ImageLoadOwner owner_;
  plat::ImageLoadId request_ = 0;
};
