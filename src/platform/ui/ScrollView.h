#pragma once
// A view whose content is larger than itself: the content offset is the bounds' origin. Dragging (by the driver)
// moves the offset, may pull past the ends when bouncing, settles on a page when paging, and tells the delegate in
// the platform's order: willBeginDragging, didScroll..., didEndDragging(willDecelerate), then, when it settles
// somewhere else, willBeginDecelerating, didScroll, didEndDecelerating. Zooming scales the delegate's zoom view.
// A pull-to-refresh header and a load-more footer can be attached. Main thread only.

#include <memory>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {

class ScrollView;
class RefreshHeader;
class RefreshFooter;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& /*sv*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*sv*/) {}
  virtual void scrollViewDidEndDragging(ScrollView& /*sv*/, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& /*sv*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*sv*/) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*sv*/) {}
  // The view that zooming scales; none means the scroll view does not zoom.
  virtual View* viewForZooming(ScrollView& /*sv*/) { return nullptr; }
  virtual void scrollViewDidZoom(ScrollView& /*sv*/) {}
  virtual void scrollViewDidEndZooming(ScrollView& /*sv*/, View* /*view*/, double /*scale*/) {}
};

class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;

  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);
  // Animated: the offset is set at once and didEndScrollingAnimation follows when the clock reaches the end.
  void setContentOffset(Point offset, bool animated);
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(EdgeInsets insets);
  // The offsets the content rests between.
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls as little as needed to show the rectangle (content coordinates).
  void scrollRectToVisible(const Rect& rect, bool animated);

  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool on) { paging_ = on; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on) { scrollEnabled_ = on; }
  bool bounces() const { return bounces_; }
  void setBounces(bool on) { bounces_ = on; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
  bool showsHorizontalScrollIndicator() const { return showsH_; }
  void setShowsHorizontalScrollIndicator(bool on) { showsH_ = on; }
  bool showsVerticalScrollIndicator() const { return showsV_; }
  void setShowsVerticalScrollIndicator(bool on) { showsV_ = on; }

  double minimumZoomScale() const { return minZoom_; }
  void setMinimumZoomScale(double s) { minZoom_ = s; }
  double maximumZoomScale() const { return maxZoom_; }
  void setMaximumZoomScale(double s) { maxZoom_ = s; }
  double zoomScale() const { return zoom_; }
  // Clamped to the minimum and maximum; scales the delegate's zoom view and the content size with it.
  void setZoomScale(double scale, bool animated = false);

  const WeakRef<ScrollViewDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }

  // --- a finger dragging the content (the driver)
  void beginDragging();
  // Moves the content by (dx, dy) of content; past the ends only while bouncing.
  void dragBy(double dx, double dy);
  // Lets go: attached refresh controls act, paging settles, the offset comes back within its limits.
  void endDragging();

  // --- refresh controls
  RefreshHeader* refreshHeader() const { return header_.get(); }
  void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
  RefreshFooter* refreshFooter() const { return footer_.get(); }
  void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);

  std::string describeDetails() const override;

 protected:
  // Called after every change of the offset.
  virtual void contentOffsetChanged();

 private:
  Point clampOffset(Point p) const;
  bool canBounceVertically() const;
  bool canBounceHorizontally() const;

  Size contentSize_;
  EdgeInsets contentInset_;
  bool paging_ = false;
  bool scrollEnabled_ = true;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsH_ = true;
  bool showsV_ = true;
  double minZoom_ = 1, maxZoom_ = 1, zoom_ = 1;
  Size unzoomedContent_;
  WeakRef<ScrollViewDelegate> delegate_;
  bool dragging_ = false;
  bool decelerating_ = false;
  std::shared_ptr<RefreshHeader> header_;
  std::shared_ptr<RefreshFooter> footer_;
};

}  // namespace plat
