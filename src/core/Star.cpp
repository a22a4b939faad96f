#include "core/Star.h"

#include <cmath>

std::shared_ptr<Star> Star::starWithColor(plat::Color color, plat::Color fillColor, plat::Point origin, double size) {
  auto star = std::make_shared<Star>(plat::Rect(origin.x, origin.y, size, size));
  star->size_ = size;
  star->setBackgroundColor(plat::Color::clear());
  star->setClipsToBounds(true);
  star->color_ = std::move(color);
  star->fillColor_ = std::move(fillColor);
  return star;
}

void Star::setColor(plat::Color color) {
  color_ = std::move(color);
  setNeedsDisplay();
}

void Star::setFillColor(plat::Color color) {
  fillColor_ = std::move(color);
  setNeedsDisplay();
}

void Star::setBorderColor(plat::Color color) {
  borderColor_ = std::move(color);
  setNeedsDisplay();
}

void Star::setFillMode(int mode) {
  fillMode_ = mode;
  setNeedsDisplay();
}

void Star::setCurrentValue(double value) {
  currentValue_ = value;
  setNeedsDisplay();
}

void Star::setSize(double size) {
  size_ = size;
  plat::Rect f = frame();
  setFrame(plat::Rect(f.x(), f.y(), size, size));
  setNeedsDisplay();
}

void Star::drawRect(plat::GraphicsContext& context, const plat::Rect& rect) {
  const double s = rect.width();
  const double v = currentValue_;
  context.clearRect(rect);

  auto outline = [&] {
    context.moveTo({0, 0.35 * s});
    context.addLineTo({0.35 * s, 0.35 * s});
    context.addLineTo({0.5 * s, 0});
    context.addLineTo({0.65 * s, 0.35 * s});
    context.addLineTo({s, 0.35 * s});
    context.addLineTo({0.75 * s, 0.6 * s});
    context.addLineTo({0.85 * s, s});
    context.addLineTo({0.5 * s, 0.75 * s});
    context.addLineTo({0.15 * s, s});
    context.addLineTo({0.25 * s, 0.6 * s});
    context.addLineTo({0, 0.35 * s});
  };

  context.saveState();
  outline();
  context.setStrokeColor(borderColor_);
  context.setLineWidth(1);
  context.strokePath();

  outline();
  context.clip();
  context.setFillColor(color_);
  context.fillRect(rect);

  plat::Point from, to;
  bool fills = true;
  switch (fillMode_) {
    case 1:
      from = {0, 0.5 * s};
      to = {v * s, 0.5 * s};
      break;
    case 2:
      from = {0.5 * s, s};
      to = {0.5 * s, s - v * s};
      break;
    case 3:
      fills = v > 0;
      from = {0, s};
      to = {v * s / 1.07, s - v * s / std::sqrt(2.0)};
      break;
    default:
      fills = false;
  }
  if (fills) {
    context.setStrokeColor(fillColor_);
    context.setLineWidth(2 * s);
    context.setLineCap(plat::LineCap::Butt);
    context.moveTo(from);
    context.addLineTo(to);
    context.strokePath();
  }
  context.restoreState();
}
