#include "appointments/ITgradedView.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/Label.h"

std::shared_ptr<ITRateView> ITgradedView::addRateViewWithrating(float score) {
  auto stars = ITRateView::rateViewWithRating(100);
  stars->setTag(88888);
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
  if (score.empty()) return nullptr;
  char* end = nullptr;
  const float points = std::strtof(score.c_str(), &end);
  if (end == score.c_str()) return nullptr;
  auto holder = plat::makeView<plat::View>("gradeView", plat::Rect(0, 0, 80, 24));
  auto stars = addRateViewWithrating(points);
  stars->setFrame(plat::Rect(0, 4, 80, 16));
  holder->addSubview(stars);
  if (!gradtype) return holder;
  char text[32];
  std::snprintf(text, sizeof text, "%0.1f分", static_cast<double>(points));
  auto label = plat::makeView<plat::Label>("gradeLabel", plat::Rect(82, 0, 60, 24));
  label->setFont(plat::Font::system(13));
  label->setTextColor(plat::Color::rgb(253, 149, 32));
  label->setText(text);
  const auto fitted = label->sizeThatFits({1000, 24});
  label->setFrame(plat::Rect(82, 0, fitted.width, 24));
  holder->addSubview(label);
  holder->setFrame(plat::Rect(0, 0, 82 + fitted.width, 24));
  return holder;
}
