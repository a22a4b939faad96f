#pragma once
// The spinning wheel a page shows while it waits for something (a camera starting, a search under way): it turns
// between startAnimating and stopAnimating and, unless told otherwise, is hidden while it stands still. The screen
// text says whether it turns. Main thread only.

#include <string>

#include "platform/ui/View.h"

namespace plat {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
 public:
  explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White)
      : View(Rect(0, 0, sideOf(style), sideOf(style))), style_(style) {
    setHidden(hidesWhenStopped_);
  }

  ActivityIndicatorStyle style() const { return style_; }
  void startAnimating() {
    animating_ = true;
    setHidden(false);
    setNeedsDisplay();
  }
  void stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
  }
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
  }

  std::string describeDetails() const override { return animating_ ? "(animating)" : "(stopped)"; }

 private:
  static double sideOf(ActivityIndicatorStyle style) { return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20; }

  ActivityIndicatorStyle style_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace plat
