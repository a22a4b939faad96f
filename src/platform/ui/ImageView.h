#pragma once
// A view that shows an image at its own size or scaled by the content mode. An image from a web address is shown
// through `imageURL`: the view keeps the address and shows the placeholder until the image loader sets the image.
// Main thread only.

#include <memory>
#include <string>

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

  // The image's size in points.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;

  std::string describeDetails() const override;

 private:
  std::shared_ptr<const Image> image_;
  std::shared_ptr<const Image> highlightedImage_;
  bool highlighted_ = false;
  std::string imageURL_;
};

// "<name>" for a bundle image, "<W x H>" for one made in code; for the screen text.
std::string imageScreenName(const Image& image);

}  // namespace plat
