#pragma once
// The five-star rating control: a row of five drawn stars showing a rating of 0 to 5 stars with partial fill,
// optionally set by touch and snapped to a step. Always 5 x starSize wide and starSize high; only the origin of a
// frame it is given is used. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

class ITRateView;

class ITRateViewDelegate {
 public:
  virtual ~ITRateViewDelegate() = default;
  virtual void rateViewDidUpdateRating(ITRateView& /*rateView*/, float /*rating*/) {}
};

class ITRateView : public plat::View {
 public:
  // The control of an interface file: rating 0 at the decoded frame's origin.
  ITRateView();
  ITRateView(float rating, const plat::Rect& frame);

  static std::shared_ptr<ITRateView> rateViewWithRating(float rating);
  // At (0, 0, 150, 30), which the control then sizes to its stars.
  static std::shared_ptr<ITRateView> initWithRating(float rating);
  static std::shared_ptr<ITRateView> initWithRating(float rating, const plat::Rect& frame);

  float rating() const { return rating_; }
  // Shows the rating as given (a value above 5 shows five full stars, below 0 none) and tells the delegate.
  void setRating(float rating);
  float step() const { return step_; }
  void setStep(float step);
  bool canRate() const { return canRate_; }
  void setCanRate(bool canRate) { canRate_ = canRate; }
  const plat::Color& starNormalColor() const { return starNormalColor_; }
  void setStarNormalColor(plat::Color color);
  const plat::Color& starFillColor() const { return starFillColor_; }
  void setStarFillColor(plat::Color color);
  const plat::Color& starBorderColor() const { return starBorderColor_; }
  void setStarBorderColor(plat::Color color);
  int starFillMode() const { return starFillMode_; }
  void setStarFillMode(int mode);
  double starSize() const { return starSize_; }
  void setStarSize(double size);
  const plat::WeakRef<ITRateViewDelegate>& delegate() const { return delegate_; }
  void setDelegate(plat::WeakRef<ITRateViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // A label of the caller's (the rated dimension's name); never read here.
  std::string type;

  void setFrame(const plat::Rect& frame) override;
  plat::Size intrinsicContentSize() const override;
  void touchesBegan(const plat::Touches& touches) override;
  void touchesMoved(const plat::Touches& touches) override;
  void touchesEnded(const plat::Touches& touches) override;
  void touchesCancelled(const plat::Touches& touches) override;

  static constexpr int kFirstStarTag = 10001;

 private:
  void setUp(float rating, const plat::Rect& frame);
  void refreshLayout();
  template <class Apply>
  void eachStar(Apply apply);
  void handleTouches(const plat::Touches& touches);

  float rating_ = 0;
  float step_ = 0;
  bool canRate_ = false;
  plat::Color starNormalColor_ = plat::Color::darkGray();
  plat::Color starFillColor_ = plat::Color::lightGray();
  plat::Color starBorderColor_ = plat::Color::whiteColor();
  int starFillMode_ = 1;
  double starSize_ = 30;
  plat::WeakRef<ITRateViewDelegate> delegate_;
};
