#include "appointments/ITgradedView.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "net/TextChecks.h"
#include "platform/ui/Label.h"

namespace {

// The leading decimal number of a text, as the phone's text-to-float reading takes it: blanks first, then an
// optional sign, digits with at most one point and an optional exponent; a text that starts otherwise, or whose
// value is not finite, reads as 0, so an unreadable score draws empty stars rather than none or garbage.
float leadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits = true, ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits = true, ++i;
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  const float value = std::strtof(text.substr(start, i - start).c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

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
  if (net::isBlankText(score)) return nullptr;
  const float points = leadingNumber(score);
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
