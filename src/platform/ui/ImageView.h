#pragma once
// A view that shows an image at its own size or scaled by the content mode. An image from a web address is shown
// through `imageURL`: the view keeps the address and shows the placeholder until the image loader sets the image.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace plat {

class Image;

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(std::shared_ptr<const Image> image);
  explicit ImageView(const Rect& frame);

  const std::shared_ptr<const Image>& image() const { return image_; }
  virtual void setImage(std::shared_ptr<const Image> image);
  const std::shared_ptr<const Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<const Image> image) { highlightedImage_ = std::move(image); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  // The image shown now (the highlighted one while highlighted, when there is one).
  std::shared_ptr<const Image> currentImage() const;

  // The address whose image this view is to show; the placeholder is shown until the loader delivers.
  const std::string& imageURL() const { return imageURL_; }
  void setImageURL(std::string url, std::shared_ptr<const Image> placeholder = nullptr);

  // Frame animation: the images shown in turn, one round taking the duration, for the repeat count of rounds
  // (0: for ever). It runs on the context's clock from startAnimating.
  const std::vector<std::shared_ptr<const Image>>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<std::shared_ptr<const Image>> images) { animationImages_ = std::move(images); }
  Duration animationDuration() const { return animationDuration_; }
  void setAnimationDuration(Duration d) { animationDuration_ = d; }
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int n) { animationRepeatCount_ = n; }
  void startAnimating();
  void stopAnimating() { animating_ = false; }
  bool isAnimating() const;

  // The image's size in points.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;

  std::string describeDetails() const override;

 private:
  std::shared_ptr<const Image> image_;
  std::shared_ptr<const Image> highlightedImage_;
  bool highlighted_ = false;
  std::string imageURL_;
  std::vector<std::shared_ptr<const Image>> animationImages_;
  Duration animationDuration_{};
  int animationRepeatCount_ = 0;
  bool animating_ = false;
  TimePoint animationStart_{};
};

// "<name>" for a bundle image, "<W x H>" for one made in code; for the screen text.
std::string imageScreenName(const Image& image);

}  // namespace plat
