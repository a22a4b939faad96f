/*
 * Implements pull-to-refresh: a header above the content and a load-more footer below it, both on
 * a scroll view. The shared base keeps the state and its label and drives the states from scroll
 * events. While a finger drags, pulling past the control's height gives Pulling and coming back
 * below it gives Idle; releasing in Pulling begins refreshing. Refreshing adds the control's
 * height to the scroll view's inset, scrolls it into view and runs the action, and ending it
 * removes that inset again. `attach` must come first, since begin and end do nothing without a
 * scroll view.
 */
#include "platform/ui/Refresh.h"

#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace plat {

// --- common

RefreshControl::RefreshControl(double height, bool header)
    : View(Rect(0, 0, Screen::current().size().width, height)), height_(height), header_(header) {
  // Width comes from the screen at creation; reposition later sets it to the scroll view's width.
  stateLabel_ = std::make_shared<Label>();
  stateLabel_->setFont(Font::bold(14));
  stateLabel_->setTextAlignment(TextAlignment::Center);
  stateLabel_->setTextColor(Color::rgb(90, 90, 90));
  stateLabel_->setText(stateText());
  addSubview(stateLabel_);
  setBackgroundColor(Color::clear());
}

// The header has no text of its own for NoMoreData and falls to its default.
std::string RefreshControl::stateText() const {
  if (header_) {
    switch (state_) {
      case RefreshState::Pulling:
        return "松开立即刷新";
      case RefreshState::Refreshing:
        return "正在刷新数据中...";
      default:
        return "下拉可以刷新";
    }
  }
  switch (state_) {
    case RefreshState::Pulling:
      return "松开立即加载更多";
    case RefreshState::Refreshing:
      return "正在加载更多的数据...";
    case RefreshState::NoMoreData:
      return "已经全部加载完毕";
    default:
      return "上拉可以加载更多";
  }
}

void RefreshControl::setState(RefreshState state) {
  // Setting the current state again does nothing, so stateChanged runs only on real changes.
  if (state == state_) return;
  state_ = state;
  stateLabel_->setText(stateText());
  stateChanged();
  setNeedsLayout();
}

// Kept as a raw pointer; it is not owned here.
void RefreshControl::attach(ScrollView* scrollView) { scrollView_ = scrollView; }

void RefreshControl::beginRefreshing() {
  if (isRefreshing() || !scrollView_) return;
  // Keeps the control alive while the action runs, even if the action releases it.
  auto keep = shared_from_this();
  setState(RefreshState::Refreshing);
  if (autoAlpha_) setAlpha(1);
  showRefreshing(*scrollView_);
  if (action_) {
    // A copy, so the call stays valid if the action replaces itself.
    auto action = action_;
    action();
  }
}

void RefreshControl::endRefreshing() {
  // Only leaves Refreshing; a footer in NoMoreData is not touched.
  if (!isRefreshing() || !scrollView_) return;
  setState(RefreshState::Idle);
  hideRefreshing(*scrollView_);
}

// --- header

RefreshHeader::RefreshHeader(Action action) : RefreshControl(kHeaderHeight, true) {
  setAction(std::move(action));
  timeLabel_ = std::make_shared<Label>();
  timeLabel_->setFont(Font::bold(12));
  timeLabel_->setTextAlignment(TextAlignment::Center);
  timeLabel_->setTextColor(Color::rgb(90, 90, 90));
  timeLabel_->setText(lastUpdatedTimeText());
  addSubview(timeLabel_);
}

std::string RefreshHeader::lastUpdatedTimeText() const {
  // There is no time until the first hideRefreshing records one.
  if (!lastUpdated_) return "最后更新：无记录";
  // In the device's configured zone, as every other time shown, never the machine's own.
  const Date then = std::chrono::time_point_cast<Date::duration>(*lastUpdated_);
  const Date now = std::chrono::time_point_cast<Date::duration>(Application::current().clock().wallNow());
  const Calendar calendar;
  const char* pattern = "yyyy-MM-dd HH:mm";
  // Same day gives the short time-only form, same year drops the year, and anything else gets the
  // full date.
  if (calendar.isSameDay(then, now)) {
    pattern = "今天 HH:mm";
  } else if (calendar.components(then).year == calendar.components(now).year) {
    pattern = "MM-dd HH:mm";
  }
  return "最后更新：" + DateFormatter(pattern).format(then);
}

void RefreshControl::scrollViewDidScroll(ScrollView& sv) {
  // While refreshing, and for a footer that is hidden or out of data, the alpha and state stay
  // frozen.
  if (!tracksPull()) return;
  double pull = pullDistance(sv);
  // Alpha follows the pull: pulling half the control's height gives 0.5, and it is capped at 1.
  if (automaticallyChangeAlpha()) setAlpha(std::clamp(pull / height_, 0.0, 1.0));
  // Only a dragging finger changes the state; deceleration moves the alpha only.
  if (!sv.isDragging()) return;
  if (pull >= height_) {
    setState(RefreshState::Pulling);
  } else if (state() == RefreshState::Pulling) {
    setState(RefreshState::Idle);
  }
}

void RefreshControl::scrollViewDidEndDragging(ScrollView&) {
  if (state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshHeader::stateChanged() { timeLabel_->setText(lastUpdatedTimeText()); }

void RefreshHeader::layoutSubviews() {
  Rect b = bounds();
  stateLabel_->setFrame(Rect(0, 0, b.width(), b.height() / 2));
  timeLabel_->setFrame(Rect(0, b.height() / 2, b.width(), b.height() / 2));
}

void RefreshHeader::reposition(ScrollView& sv) { setFrame(Rect(0, -height_, sv.bounds().width(), height_)); }

bool RefreshHeader::tracksPull() const { return !isRefreshing(); }

double RefreshHeader::pullDistance(const ScrollView& sv) const {
  // Positive when pulled above the top inset. For example, inset 64 and offset −120 give 56.
  return -(sv.contentOffset().y + sv.contentInset().top);
}

void RefreshHeader::showRefreshing(ScrollView& sv) {
  EdgeInsets in = sv.contentInset();
  // Remembers exactly what it added, so hideRefreshing takes away only that, and a second hide
  // subtracts 0.
  insetAdded_ = height_;
  in.top += insetAdded_;
  sv.setContentInset(in);
  View::animate(kInsetAnimation, [&] { sv.setContentOffset({sv.contentOffset().x, -in.top}); });
}

void RefreshHeader::hideRefreshing(ScrollView& sv) {
  EdgeInsets in = sv.contentInset();
  in.top -= insetAdded_;
  insetAdded_ = 0;
  sv.setContentInset(in);
  // The update time is taken from the wall clock when a refresh ends.
  lastUpdated_ = Application::current().clock().wallNow();
  timeLabel_->setText(lastUpdatedTimeText());
  // While dragging, the offset is left to the finger; otherwise it is clamped into the range that
  // holds after the inset shrank.
  if (!sv.isDragging()) {
    Point o = sv.contentOffset();
    Point min = sv.minimumContentOffset(), max = sv.maximumContentOffset();
    View::animate(kInsetAnimation, [&] { sv.setContentOffset({o.x, std::clamp(o.y, min.y, max.y)}); });
  }
}

// --- footer

RefreshFooter::RefreshFooter(Action action) : RefreshControl(kFooterHeight, false) { setAction(std::move(action)); }

void RefreshFooter::layoutSubviews() {
  Rect b = bounds();
  stateLabel_->setFrame(Rect(0, 0, b.width(), b.height()));
}

void RefreshFooter::reposition(ScrollView& sv) {
  // Sits just below the content.
  setFrame(Rect(0, sv.contentSize().height, sv.bounds().width(), height_));
}

void RefreshFooter::noticeNoMoreData() {
  // Ends a running refresh by removing its inset directly, then goes straight to NoMoreData
  // instead of Idle.
  if (isRefreshing() && scrollView_) hideRefreshing(*scrollView_);
  setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
  if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

bool RefreshFooter::tracksPull() const { return !isHidden() && !isRefreshing() && state() != RefreshState::NoMoreData; }

double RefreshFooter::pullDistance(const ScrollView& sv) const {
  // Positive when scrolled past the bottom-most offset.
  return sv.contentOffset().y - sv.maximumContentOffset().y;
}

void RefreshFooter::showRefreshing(ScrollView& sv) {
  EdgeInsets in = sv.contentInset();
  insetAdded_ = height_;
  in.bottom += insetAdded_;
  sv.setContentInset(in);
  // Scrolls to the new maximum, which the added inset extends, so the footer comes into view.
  View::animate(kInsetAnimation, [&] { sv.setContentOffset({sv.contentOffset().x, sv.maximumContentOffset().y}); });
}

void RefreshFooter::hideRefreshing(ScrollView& sv) {
  EdgeInsets in = sv.contentInset();
  in.bottom -= insetAdded_;
  insetAdded_ = 0;
  sv.setContentInset(in);
  if (!sv.isDragging()) {
    Point o = sv.contentOffset();
    Point min = sv.minimumContentOffset(), max = sv.maximumContentOffset();
    View::animate(kInsetAnimation, [&] { sv.setContentOffset({o.x, std::clamp(o.y, min.y, max.y)}); });
  }
}

}  // namespace plat
