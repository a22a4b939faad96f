/*
 * Image view that shows a normal or highlighted image, optionally a URL with a placeholder, and
 * tracks frame-animation timing against the application clock. It never takes touches, and its
 * size reports follow the current normal image.
 */
#include "platform/ui/ImageView.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/Application.h"
#include "platform/foundation/TerminalText.h"
#include "platform/graphics/Image.h"

namespace plat {

// Every constructor turns user interaction off.
ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<const Image> image) : image_(std::move(image)) {
  setUserInteractionEnabled(false);
  // An image-based view starts at the origin with the image's size.
  if (image_) setFrame(Rect(0, 0, image_->size().width, image_->size().height));
}

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void ImageView::setImage(std::shared_ptr<const Image> image) {
  image_ = std::move(image);
  setNeedsDisplay();
}

std::shared_ptr<const Image> ImageView::currentImage() const {
  // The highlighted image wins only while highlighted and when one is set.
  return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::setImageURL(std::string url, std::shared_ptr<const Image> placeholder) {
  imageURL_ = std::move(url);
  // Only stores the URL and shows the placeholder, which may be null.
  setImage(std::move(placeholder));
}

void ImageView::startAnimating() {
  if (animationImages_.empty()) return;
  animating_ = true;
  animationStart_ = Application::current().clock().now();
}

bool ImageView::isAnimating() const {
  if (!animating_) return false;
  if (animationRepeatCount_ <= 0) return true;
  // Stops after duration times repeat count; for example 1 s and 3 repeats ends 3 s after start. A
  // count of zero or less animates indefinitely.
  return Application::current().clock().now() < animationStart_ + animationDuration_ * animationRepeatCount_;
}

Size ImageView::sizeThatFits(Size /*size*/) const { return image_ ? image_->size() : Size{0, 0}; }

// Minus one in both dimensions means no intrinsic size when there is no image.
Size ImageView::intrinsicContentSize() const { return image_ ? image_->size() : Size{-1, -1}; }

std::string imageScreenName(const Image& image) {
  if (!image.name().empty()) return "<" + image.name() + ">";
  char buf[64];
  // An unnamed image is shown by its size, for example "<40x30>".
  std::snprintf(buf, sizeof buf, "<%gx%g>", image.size().width, image.size().height);
  return buf;
}

std::string ImageView::describeDetails() const {
  std::string s;
  if (auto img = currentImage()) s = imageScreenName(*img);
  if (!imageURL_.empty()) s.append(s.empty() ? "url=" : " url=").append(terminalText(imageURL_));
  return s;
}

}  // namespace plat
