/*
 * Shows a rating as five Star subviews and lets touches set it. Every construction path goes
 * through setUp, and setUp ends in setRating. setRating first calls refreshLayout, which creates
 * the stars the first time they are needed. Each setter stores its value, calls refreshLayout so
 * the stars exist, and then pushes the value to each star through eachStar. eachStar finds the
 * stars by their tags. A touch maps an x position to a rating, snapped by step_ when a step is
 * set.
 */
#include "core/ITRateView.h"

#include <algorithm>
#include <cmath>

#include "core/Star.h"

ITRateView::ITRateView() { setUp(0, plat::Rect()); }

ITRateView::ITRateView(float rating, const plat::Rect& frame) { setUp(rating, frame); }

std::shared_ptr<ITRateView> ITRateView::rateViewWithRating(float rating) { return initWithRating(rating); }

std::shared_ptr<ITRateView> ITRateView::initWithRating(float rating) {
  return initWithRating(rating, plat::Rect(0, 0, 150, 30));
}

std::shared_ptr<ITRateView> ITRateView::initWithRating(float rating, const plat::Rect& frame) {
  return std::make_shared<ITRateView>(rating, frame);
}

void ITRateView::setUp(float rating, const plat::Rect& frame) {
  setFrame(frame);
  setBackgroundColor(plat::Color::clear());
  // The clamp happens only here; setRating itself keeps any value it is given.
  setRating(std::clamp(rating, 0.0f, 5.0f));
}

void ITRateView::setFrame(const plat::Rect& frame) {
  // Any size that is passed in is dropped. The view is always five stars wide and one star high,
  // e.g. 150 x 30 when starSize_ is 30.
  plat::View::setFrame(plat::Rect(frame.x(), frame.y(), 5 * starSize_, starSize_));
}

plat::Size ITRateView::intrinsicContentSize() const { return {5 * starSize_, starSize_}; }

void ITRateView::refreshLayout() {
  plat::Rect f = frame();
  setFrame(plat::Rect(f.x(), f.y(), 5 * starSize_, starSize_));
  // Stars are built only while the view has no subviews. They take the colours current at that
  // moment; later changes reach them through the setters.
  if (!subviews().empty()) return;
  for (int k = 0; k < 5; ++k) {
    auto star = Star::starWithColor(starNormalColor_, starFillColor_, {k * starSize_, 0}, starSize_);
    star->setTag(kFirstStarTag + k);
    addSubview(star);
  }
}

template <class Apply>
void ITRateView::eachStar(Apply apply) {
  for (int k = 0; k < 5; ++k) {
    // A tag that does not lead to a Star is skipped silently.
    if (auto* star = dynamic_cast<Star*>(viewWithTag(kFirstStarTag + k))) apply(*star, k);
  }
}

void ITRateView::setRating(float rating) {
  rating_ = rating;
  refreshLayout();
  eachStar([rating](Star& star, int k) {
    // Each star is filled by the part of the rating that falls on it. For a rating of 3.4, stars 0
    // to 2 get 1, star 3 gets 0.4 and star 4 gets max(0, -0.6) = 0.
    double value = rating >= k + 1 ? 1.0 : std::max(0.0, static_cast<double>(rating) - k);
    star.setCurrentValue(value);
  });
  // The delegate is told on every call, including calls made from setUp and from every touch
  // phase.
  if (auto delegate = delegate_.lock()) delegate->rateViewDidUpdateRating(*this, rating);
}

void ITRateView::setStep(float step) { step_ = std::clamp(step, 0.0f, 1.0f); }

void ITRateView::setStarNormalColor(plat::Color color) {
  starNormalColor_ = std::move(color);
  refreshLayout();
  eachStar([this](Star& star, int) { star.setColor(starNormalColor_); });
}

void ITRateView::setStarFillColor(plat::Color color) {
  starFillColor_ = std::move(color);
  refreshLayout();
  eachStar([this](Star& star, int) { star.setFillColor(starFillColor_); });
}

void ITRateView::setStarBorderColor(plat::Color color) {
  starBorderColor_ = std::move(color);
  refreshLayout();
  eachStar([this](Star& star, int) { star.setBorderColor(starBorderColor_); });
}

void ITRateView::setStarFillMode(int mode) {
  starFillMode_ = mode;
  refreshLayout();
  eachStar([mode](Star& star, int) { star.setFillMode(mode); });
}

void ITRateView::setStarSize(double size) {
  starSize_ = size;
  refreshLayout();
  eachStar([size](Star& star, int k) {
    star.setSize(size);
    // refreshLayout has already resized the view, so each star is moved to its own slot at k *
    // size.
    star.setFrame(plat::Rect(k * size, 0, size, size));
  });
}

void ITRateView::handleTouches(const plat::Touches& touches) {
  if (!canRate_ || touches.empty()) return;
  float x = static_cast<float>(touches.front().locationInView(this).x);
  float w = static_cast<float>(bounds().width());
  float v;
  if (x < 0) {
    v = 0;
  } else if (x > w) {
    v = w;
  } else if (step_ == 0) {
    v = x;
  } else {
    float unit = w * step_ / 5;
    // For a width of 150 and a step of 0.5, unit is 15. A touch at x = 40 gives trunc(2.67 + 0.5)
    // = 3, so v is 45 and the rating is 1.5. With a step of 1 and the same touch, unit is 30 and
    // trunc(1.33 + 1) = 2, so the rating is 2.
    float n = std::trunc(x / unit + step_);
    v = unit * n;
  }
  // Touches outside the view are pinned to 0 or to the full width, which is 5 * starSize_, so a
  // touch gives a rating from 0 to 5.
  setRating(static_cast<float>(v / starSize_));
}

// All four phases, cancel included, set the rating, so dragging updates it continuously.
void ITRateView::touchesBegan(const plat::Touches& touches) { handleTouches(touches); }
void ITRateView::touchesMoved(const plat::Touches& touches) { handleTouches(touches); }
void ITRateView::touchesEnded(const plat::Touches& touches) { handleTouches(touches); }
void ITRateView::touchesCancelled(const plat::Touches& touches) { handleTouches(touches); }
