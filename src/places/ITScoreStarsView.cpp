#include "places/ITScoreStarsView.h"

#include <cstdio>
#include <cstdlib>

#include "core/ITRateView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kStarSize = 12;
constexpr double kLabelWidth = 30;

}  // namespace

void ITScoreStarsView::fill(plat::View& container, const std::string& score, bool emptyAsZero, bool alignRight) {
  auto old = container.subviews();
  for (const auto& view : old) view->removeFromSuperview();
  if (score.empty() && !emptyAsZero) return;
  const double points = score.empty() ? 0 : std::strtod(score.c_str(), nullptr);
  const float stars = static_cast<float>(points / 20.0);
  const double width = 5 * kStarSize + kLabelWidth;
  const double x = alignRight ? container.bounds().width() - width : 0;
  auto rate = ITRateView::initWithRating(stars, plat::Rect(x, 0, 5 * kStarSize, kStarSize));
  rate->setStarSize(kStarSize);
  rate->setIdentifier(container.identifier() + "Stars");
  container.addSubview(rate);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", stars);
  auto label = plat::makeView<plat::Label>(container.identifier() + "Score",
                                           plat::Rect(x + 5 * kStarSize + 2, 0, kLabelWidth, kStarSize));
  label->setText(text);
  label->setFont(plat::Font::system(11));
  container.addSubview(label);
}
