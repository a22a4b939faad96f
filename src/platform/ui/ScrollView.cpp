/*
 * Implements scrolling by moving the view's bounds origin. Every offset change goes through
 * setContentOffset, which calls contentOffsetChanged so the attached header and footer see the
 * move before the delegate does. A drag is beginDragging, some dragBy steps, then endDragging,
 * which lets the refresh controls act, clamps the offset, snaps to a page when paging, and jumps
 * straight to the target between the deceleration callbacks. Zooming derives the content size from
 * the size recorded at zoom 1. An animated offset change is applied at once, and a task posted to
 * the main loop reports its end.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Refresh.h"

namespace plat {

namespace {
constexpr auto kScrollAnimation = std::chrono::milliseconds(300);
}  // namespace

// Content outside the bounds is clipped, which is what makes moving the origin look like
// scrolling.
ScrollView::ScrollView() { setClipsToBounds(true); }

ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(Size size) {
  contentSize_ = size;
  // Only at zoom 1 is a new size taken as the unzoomed size; while zoomed, setZoomScale keeps
  // deriving the size from the earlier record.
  if (zoom_ == 1) unzoomedContent_ = size;
  // The refresh controls are placed relative to the content, so they are repositioned on every
  // size change.
  if (header_) header_->reposition(*this);
  if (footer_) footer_->reposition(*this);
}

void ScrollView::setContentOffset(Point offset) {
  Rect b = bounds();
  // An unchanged offset returns early, so no didScroll fires for it.
  if (b.origin == offset) return;
  setBounds(Rect(offset.x, offset.y, b.width(), b.height()));
  contentOffsetChanged();
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  Point from = contentOffset();
  setContentOffset(offset);
  // The offset has already jumped; the animation is only recorded. The delegate hears of its end
  // after 300 ms, through a weak reference, so a view released meanwhile gets no callback.
  if (!animated || from == offset) return;
  recordAnimation("contentOffset", from, offset);
  std::weak_ptr<View> weak = weak_from_this();
  Application::current().mainLoop().postAfter(kScrollAnimation, [weak] {
    auto v = weak.lock();
    if (!v) return;
    auto* sv = static_cast<ScrollView*>(v.get());
    if (auto d = sv->delegate_.lock()) d->scrollViewDidEndScrollingAnimation(*sv);
  });
}

void ScrollView::contentOffsetChanged() {
  if (header_) header_->scrollViewDidScroll(*this);
  if (footer_) footer_->scrollViewDidScroll(*this);
  if (auto d = delegate_.lock()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentInset(EdgeInsets insets) {
  contentInset_ = insets;
  setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
  Point min = minimumContentOffset();
  Rect b = bounds();
  // Example: content height 1000, bottom inset 50 and bounds height 600 give a maximum y of 450.
  // Content shorter than the bounds yields the minimum, so the maximum never lies below it and
  // std::clamp gets valid limits.
  return {std::max(min.x, contentSize_.width + contentInset_.right - b.width()),
          std::max(min.y, contentSize_.height + contentInset_.bottom - b.height())};
}

Point ScrollView::clampOffset(Point p) const {
  Point min = minimumContentOffset(), max = maximumContentOffset();
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  Point o = contentOffset();
  Rect b = bounds();
  if (rect.minY() < o.y) o.y = rect.minY();
  // When the rectangle is taller than the bounds, this check runs second and wins: a rect spanning
  // y 100 to 900 in a 600-tall view at offset 0 gives y 300.
  if (rect.maxY() > o.y + b.height()) o.y = rect.maxY() - b.height();
  if (rect.minX() < o.x) o.x = rect.minX();
  if (rect.maxX() > o.x + b.width()) o.x = rect.maxX() - b.width();
  setContentOffset(clampOffset(o), animated);
}

void ScrollView::setZoomScale(double scale, bool /*animated*/) {
  // The upper limit is raised to the minimum when the maximum is smaller, so std::clamp always
  // gets lo <= hi.
  scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
  auto d = delegate_.lock();
  View* zoomView = d ? d->viewForZooming(*this) : nullptr;
  // Without a zoom view from the delegate nothing changes, not even the stored zoom scale.
  if (!zoomView || scale == zoom_) return;
  // The unzoomed size is recorded before leaving zoom 1: 300x200 content zoomed to 2 becomes
  // 600x400, and going back to 1 yields 300x200 from the record.
  if (zoom_ == 1) unzoomedContent_ = contentSize_;
  zoom_ = scale;
  zoomView->setTransform(Transform::scale(scale, scale));
  contentSize_ = {unzoomedContent_.width * scale, unzoomedContent_.height * scale};
  // A smaller content size can leave the offset past the new maximum, hence the clamp.
  setContentOffset(clampOffset(contentOffset()));
  d->scrollViewDidZoom(*this);
  d->scrollViewDidEndZooming(*this, zoomView, scale);
}

bool ScrollView::canBounceVertically() const {
  // An attached header or footer allows vertical over-pull even when the content fits, so the
  // control can still be pulled.
  return bounces_ &&
         (alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y || header_ || footer_);
}

bool ScrollView::canBounceHorizontally() const {
  return bounces_ && (alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x);
}

void ScrollView::beginDragging() {
  // With scrolling disabled dragging_ stays false, so dragBy and endDragging do nothing.
  if (!scrollEnabled_) return;
  dragging_ = true;
  if (auto d = delegate_.lock()) d->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragBy(double dx, double dy) {
  if (!dragging_) return;
  Point p = contentOffset();
  p.x += dx;
  p.y += dy;
  Point min = minimumContentOffset(), max = maximumContentOffset();
  // An axis that cannot bounce is held within its limits; a bouncing axis may go past them until
  // endDragging brings it back.
  if (!canBounceHorizontally()) p.x = std::clamp(p.x, min.x, max.x);
  if (!canBounceVertically()) p.y = std::clamp(p.y, min.y, max.y);
  setContentOffset(p);
}

void ScrollView::endDragging() {
  if (!dragging_) return;
  // Holds the view alive through the callbacks below; shared_from_this requires the view to be
  // owned by a shared_ptr.
  auto keep = shared_from_this();
  dragging_ = false;
  // The refresh controls run before the target is computed, so any content inset they change while
  // starting a refresh is already part of the clamp below.
  if (header_) header_->scrollViewDidEndDragging(*this);
  if (footer_) footer_->scrollViewDidEndDragging(*this);
  Point target = clampOffset(contentOffset());
  if (paging_) {
    Rect b = bounds();
    // Rounds to the nearest page: width 320 and x 500 give round(1.5625) = 2, so x becomes 640
    // before the clamp.
    if (b.width() > 0) target.x = std::round(target.x / b.width()) * b.width();
    if (b.height() > 0) target.y = std::round(target.y / b.height()) * b.height();
    target = clampOffset(target);
  }
  // Deceleration is reported only when the resting point differs from where the finger let go.
  bool decelerate = !(target == contentOffset());
  if (auto d = delegate_.lock()) d->scrollViewDidEndDragging(*this, decelerate);
  if (!decelerate) return;
  decelerating_ = true;
  if (auto d = delegate_.lock()) d->scrollViewWillBeginDecelerating(*this);
  // The offset jumps to the target at once, so didScroll falls between willBeginDecelerating and
  // didEndDecelerating.
  setContentOffset(target);
  decelerating_ = false;
  if (auto d = delegate_.lock()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
  if (header_) header_->removeFromSuperview();
  header_ = std::move(header);
  if (header_) {
    header_->attach(this);
    // Inserted at index 0, the control sits behind the other subviews.
    insertSubview(header_, 0);
    header_->reposition(*this);
  }
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
  if (footer_) footer_->removeFromSuperview();
  footer_ = std::move(footer);
  if (footer_) {
    footer_->attach(this);
    insertSubview(footer_, 0);
    footer_->reposition(*this);
  }
}

std::string ScrollView::describeDetails() const {
  Point o = contentOffset();
  // Details appear only for a view with an identifier that has moved off (0,0), printed like
  // offset=(0,120).
  if (identifier().empty() || (o.x == 0 && o.y == 0)) return "";
  char buf[64];
  std::snprintf(buf, sizeof buf, "offset=(%g,%g)", o.x, o.y);
  return buf;
}

}  // namespace plat
