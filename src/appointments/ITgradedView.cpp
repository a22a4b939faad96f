/*
 * Builds read-only star rows for stored scores. scorePoints turns the text into a bounded float,
 * addRateViewWithrating draws it as points / 20 stars, and gradeView puts the stars in a holder
 * with an optional score label fitted to its text.
 */
#include "appointments/ITgradedView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "net/TextChecks.h"
#include "platform/foundation/TextValue.h"
#include "platform/ui/Label.h"

namespace {

// A score text read as the platform reads a number (its leading decimal, else 0); a value beyond a float's range
// reads as 0 too, so an unreadable score draws empty stars rather than none or garbage.
float scorePoints(const std::string& text) {
  const double value = plat::textDoubleValue(text);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0.0f;
  return static_cast<float>(value);
}

}  // namespace

std::shared_ptr<ITRateView> ITgradedView::addRateViewWithrating(float score) {
  auto stars = ITRateView::rateViewWithRating(100);
  stars->setTag(88888);
  // A score of 85 becomes 4.25 stars, drawn in steps of 0.1.
  stars->setRating(score / 20);
  stars->setStarSize(16);
  stars->setStep(0.1f);
  stars->setStarFillMode(1);
  stars->setCanRate(false);
  stars->setStarNormalColor(plat::Color::rgb(246, 246, 246));
  stars->setStarFillColor(plat::Color::rgb(253, 147, 12));
  stars->setStarBorderColor(plat::Color::rgb(252, 159, 29));
  stars->setHidden(false);
  return stars;
}

std::shared_ptr<plat::View> ITgradedView::gradeView(const std::string& score, bool gradtype) {
  if (net::isBlankText(score)) return nullptr;
  const float points = scorePoints(score);
  auto holder = plat::makeView<plat::View>("gradeView", plat::Rect(0, 0, 80, 24));
  auto stars = addRateViewWithrating(points);
  // 16 points high at y = 4, centred in the 24-point holder.
  stars->setFrame(plat::Rect(0, 4, 80, 16));
  holder->addSubview(stars);
  // Without gradtype the holder stays 80 wide and holds only the stars.
  if (!gradtype) return holder;
  char text[32];
  // 85 prints as "85.0分".
  std::snprintf(text, sizeof text, "%0.1f分", static_cast<double>(points));
  auto label = plat::makeView<plat::Label>("gradeLabel", plat::Rect(82, 0, 60, 24));
  label->setFont(plat::Font::system(13));
  label->setTextColor(plat::Color::rgb(253, 149, 32));
  label->setText(text);
  const auto fitted = label->sizeThatFits({1000, 24});
  label->setFrame(plat::Rect(82, 0, fitted.width, 24));
  holder->addSubview(label);
  // The holder widens to take the label: with a 40-point label it becomes 122 wide.
  holder->setFrame(plat::Rect(0, 0, 82 + fitted.width, 24));
  return holder;
}
