/*
 * Keeps a page count and a current index, keeping the index within 0 to count − 1 whenever either
 * changes. Each setter asks for a redraw. Drawing centres a row of square dots, and a tap on
 * either half steps the index by one.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace plat {

namespace {
constexpr double kDot = 7;
constexpr double kDotSpacing = 9;
}  // namespace

void PageControl::setNumberOfPages(int n) {
  pages_ = std::max(0, n);
  // For example, a current page of 4 becomes 2 when the count drops to 3, and 0 when the count
  // drops to 0.
  current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> c) {
  dotColor_ = std::move(c);
  setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> c) {
  currentColor_ = std::move(c);
  setNeedsDisplay();
}

void PageControl::touchesEnded(const Touches& touches) {
  // Read before the base call, which may end the tracking.
  bool tracking = isTracking();
  Control::touchesEnded(touches);
  if (!tracking || touches.empty() || pages_ == 0) return;
  Point p = touches.front().locationInView(this);
  // A tap left of the middle goes back and one right of it goes forward. At either end the clamp
  // leaves the page unchanged, and no event is sent.
  int next = p.x < bounds().width() / 2 ? current_ - 1 : current_ + 1;
  next = std::clamp(next, 0, pages_ - 1);
  if (next == current_) return;
  setCurrentPage(next);
  sendActionsForControlEvents(kControlEventValueChanged);
}

void PageControl::drawRect(GraphicsContext& context, const Rect& rect) {
  if (pages_ == 0 || (hidesForSinglePage_ && pages_ == 1)) return;
  // For example, 3 pages take 3·7 + 2·9 = 39 points, centred in the rect.
  double total = pages_ * kDot + (pages_ - 1) * (kDotSpacing);
  double x = (rect.width() - total) / 2;
  double y = (rect.height() - kDot) / 2;
  for (int i = 0; i < pages_; ++i) {
    context.setFillColor(i == current_ ? currentColor_.value_or(Color::whiteColor())
                                       : dotColor_.value_or(Color::white(1, 0.3)));
    context.fillRect(Rect(x, y, kDot, kDot));
    x += kDot + kDotSpacing;
  }
}

std::string PageControl::describeDetails() const {
  // Empty whenever nothing is drawn. Otherwise the page is shown one-based, for example "2/5".
  if (pages_ == 0 || (hidesForSinglePage_ && pages_ == 1)) return "";
  return std::to_string(current_ + 1) + "/" + std::to_string(pages_);
}

}  // namespace plat
