#pragma once
// Pull-to-refresh header and load-more footer of a scroll view. The header sits above the content and the footer
// below it; pulling one far enough and letting go starts its refreshing (its action runs at once) and keeps it in
// view until the page ends the refreshing. Each shows its state as a line of text (and the header the time of its
// last refresh). A hidden footer cannot be pulled. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"

namespace plat {

class ScrollView;
class Label;

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

class RefreshControl : public View {
 public:
  using Action = std::function<void()>;

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
  void setAction(Action action) { action_ = std::move(action); }
  // Starts refreshing as a pull would: shows the control and runs the action.
  void beginRefreshing();
  void endRefreshing();
  // The alpha follows how far the control has been pulled into view.
  bool automaticallyChangeAlpha() const { return autoAlpha_; }
  void setAutomaticallyChangeAlpha(bool on) { autoAlpha_ = on; }
  // The state line shown now.
  std::string stateText() const;
  const Label& stateLabel() const { return *stateLabel_; }

  // --- called by the scroll view
  virtual void attach(ScrollView* scrollView);
  // A pull past the control's height while dragging arms it; letting go armed starts the refresh.
  void scrollViewDidScroll(ScrollView& sv);
  void scrollViewDidEndDragging(ScrollView& sv);
  virtual void reposition(ScrollView& sv) = 0;

  static constexpr double kHeaderHeight = 54;
  static constexpr double kFooterHeight = 44;
  static constexpr Duration kInsetAnimation = std::chrono::milliseconds(250);

 protected:
  RefreshControl(double height, bool header);
  void setState(RefreshState state);
  virtual void stateChanged() {}
  virtual void showRefreshing(ScrollView& sv) = 0;
  virtual void hideRefreshing(ScrollView& sv) = 0;
  // How far the content is pulled beyond the control's edge, and whether a pull counts now.
  virtual double pullDistance(const ScrollView& sv) const = 0;
  virtual bool tracksPull() const = 0;
  ScrollView* scrollView_ = nullptr;
  std::shared_ptr<Label> stateLabel_;
  double height_;

 private:
  bool header_;
  RefreshState state_ = RefreshState::Idle;
  Action action_;
  bool autoAlpha_ = false;
};

class RefreshHeader : public RefreshControl {
 public:
  explicit RefreshHeader(Action action = {});
  // When the header last finished refreshing; none before the first time.
  std::optional<WallTime> lastUpdatedTime() const { return lastUpdated_; }
  // "最后更新：今天 HH:mm", "最后更新：MM-dd HH:mm" (earlier this year), "最后更新：yyyy-MM-dd HH:mm", or
  // "最后更新：无记录" before the first refresh; in the device's time zone.
  std::string lastUpdatedTimeText() const;
  const Label& lastUpdatedTimeLabel() const { return *timeLabel_; }

  void reposition(ScrollView& sv) override;
  void layoutSubviews() override;

 protected:
  void stateChanged() override;
  void showRefreshing(ScrollView& sv) override;
  double pullDistance(const ScrollView& sv) const override;
  bool tracksPull() const override;
  void hideRefreshing(ScrollView& sv) override;

 private:
  std::shared_ptr<Label> timeLabel_;
  std::optional<WallTime> lastUpdated_;
  double insetAdded_ = 0;
};

class RefreshFooter : public RefreshControl {
 public:
  explicit RefreshFooter(Action action = {});
  // Shows "已经全部加载完毕" and cannot be pulled until reset.
  void noticeNoMoreData();
  void resetNoMoreData();

  void reposition(ScrollView& sv) override;
  void layoutSubviews() override;

 protected:
  void showRefreshing(ScrollView& sv) override;
  double pullDistance(const ScrollView& sv) const override;
  bool tracksPull() const override;
  void hideRefreshing(ScrollView& sv) override;

 private:
  double insetAdded_ = 0;
};

}  // namespace plat
