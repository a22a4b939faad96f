#pragma once
// The loading overlay and toast view: covers a view, shows an activity indicator, a custom view (an icon) or only
// text, with a main text and a detail text. Shown and hidden with a recorded fade; when it has been hidden it removes
// itself (if asked), runs its completion and tells its delegate, in that order. It takes the touches of what it
// covers, so that nothing under it is pressed while it shows (a page that acts when its toast ends is not sent
// again), until it has been hidden, its fade included; a toast that nothing waits for may be told to let them through.
// A toast shown while the same toast already shows in its window stays unseen (its hide and completion keep their
// times; the one shown takes the touches if either does), so a repeated message reads once and never piles up; when
// the one shown goes before an unseen repeat that takes the touches, the repeat shows in its place until its own end,
// so the taps wait for the later of the two. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {

class Label;
class ProgressHud;

enum class HudMode { Indeterminate, Determinate, AnnularDeterminate, CustomView, Text };

class ProgressHudDelegate {
 public:
  virtual ~ProgressHudDelegate() = default;
  virtual void hudWasHidden(ProgressHud& /*hud*/) {}
};

class ProgressHud : public View {
 public:
  // An overlay the size of the view; not yet added to it.
  explicit ProgressHud(View& view);
  // Makes one, adds it to the view and shows it.
  static std::shared_ptr<ProgressHud> showOn(View& view, bool animated);
  // Hides the topmost overlay of the view; false when it has none.
  static bool hideFrom(View& view, bool animated);
  static std::vector<ProgressHud*> hudsIn(View& view);
  // The toasts shown in a window of this context, each as its overlay line at the moment it showed (a repeat that
  // stays unseen is not one): every one from the mark on, in order, of the last few hundred.
  static uint64_t toastMark();
  static std::vector<std::string> toastsShownSince(uint64_t mark);

  HudMode mode() const { return mode_; }
  void setMode(HudMode mode);
  const std::string& labelText() const { return labelText_; }
  void setLabelText(std::string text);
  const std::string& detailsLabelText() const { return detailsText_; }
  void setDetailsLabelText(std::string text);
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  double margin() const { return margin_; }
  void setMargin(double m) { margin_ = m; }
  double xOffset() const { return xOffset_; }
  void setXOffset(double x) { xOffset_ = x; }
  double yOffset() const { return yOffset_; }
  void setYOffset(double y) { yOffset_ = y; }
  double opacity() const { return opacity_; }
  void setOpacity(double o) { opacity_ = o; }
  double progress() const { return progress_; }
  void setProgress(double p) { progress_ = p; }
  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool on) { removeOnHide_ = on; }
  const WeakRef<ProgressHudDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<ProgressHudDelegate> delegate) { delegate_ = std::move(delegate); }
  // Runs once, after the overlay has been hidden.
  void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

  void show(bool animated);
  void hide(bool animated);
  // Hides when the clock has moved on by `delay`.
  void hide(bool animated, Duration delay);
  // Shows, runs the block on the global queue, and hides on the main loop when it returns.
  void showWhileExecuting(std::function<void()> block, bool animated);
  // From show until it has been hidden.
  bool isShown() const { return shown_; }

  // An icon or only text, as against the loading overlay's indicator.
  bool isToast() const { return mode_ == HudMode::CustomView || mode_ == HudMode::Text; }
  // A toast that lets touches through to what it lies over; an indicator always takes them.
  bool passesTouches() const { return passesTouches_; }
  void setPassesTouches(bool on) { passesTouches_ = on; }

  void layoutSubviews() override;
  View* hitTest(Point point) override;
  bool shieldsGesturesBeneath() const override { return true; }
  ScreenRole screenRole() const override { return ScreenRole::Overlay; }
  bool describesSubviews() const override { return false; }
  // "overlay: ..." with the indicator, "toast: ..." with an icon or only text.
  std::string overlayLine() const override;
  std::string describeDetails() const override;

  static constexpr Duration kAnimationDuration = std::chrono::milliseconds(300);

 private:
  void done();
  // Another toast with the same look and texts that shows in this one's window (or its topmost view), or none.
  ProgressHud* sameToastShown() const;
  // An unseen repeat of this toast that takes the touches and has not begun to hide, or none.
  ProgressHud* unseenRepeatTakingTouches() const;
  // Whether the toast is one of those `sameToastShown` and `unseenRepeatTakingTouches` look for.
  bool showsAsToast(const std::string& look) const;
  HudMode mode_ = HudMode::Indeterminate;
  std::string labelText_, detailsText_;
  std::shared_ptr<View> customView_;
  std::shared_ptr<Label> label_, details_;
  std::shared_ptr<View> panel_;
  double margin_ = 20, xOffset_ = 0, yOffset_ = 0, opacity_ = 0.8, progress_ = 0;
  bool removeOnHide_ = false;
  bool passesTouches_ = false;
  WeakRef<ProgressHudDelegate> delegate_;
  std::function<void()> completion_;
  bool shown_ = false;
  bool hiding_ = false;
  uint64_t generation_ = 0;
};

}  // namespace plat
