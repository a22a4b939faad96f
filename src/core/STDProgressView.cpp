/*
 * Redraws the ring from progress_ whenever setProgress marks the view, using fills for the track,
 * the sector and the caps, then a clear for the middle.
 */
#include "core/STDProgressView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using plat::Point;
using plat::Rect;

STDProgressView::STDProgressView(const Rect& frame) : View(frame) { setBackgroundColor(plat::Color::clear()); }

void STDProgressView::setProgress(float progress) {
  progress_ = progress == 0 ? 0.0001f : progress;
  setNeedsDisplay();
}

void STDProgressView::drawRect(plat::GraphicsContext& context, const Rect&) {
  const Rect b = bounds();
  const double r = std::min(b.width(), b.height()) / 2;
  const Point c{b.midX(), b.midY()};
  const double top = -std::numbers::pi / 2;
  // Degrees of sweep from twelve o'clock, turned to radians: progress 0.25 gives 89.975 − 90 =
  // −0.025°, just short of three o'clock.
  const double end = (progress_ * 359.9 - 90) * std::numbers::pi / 180;
  auto disc = [&](Point centre, double radius) {
    context.addEllipseInRect(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
  };

  context.setFillColor(trackTintColor);
  disc(c, r);
  context.fillPath();

  context.setFillColor(progressTintColor);
  context.moveTo(c);
  context.addArc(c, r, top, end, true);
  context.closePath();
  context.fillPath();
  // The cap dots sit at 0.85 r, the middle of the ring, with radius 0.15 r, half the ring's width.
  disc({c.x, c.y - 0.85 * r}, 0.15 * r);
  context.fillPath();
  disc({c.x + 0.85 * r * std::cos(end), c.y + 0.85 * r * std::sin(end)}, 0.15 * r);
  context.fillPath();

  disc(c, 0.7 * r);
  context.clearPath();
}
