/*
 * Lays text labels out left to right in wrapping rows, with a grey bar between neighbours on the
 * same row. The running x is the right edge of the last label placed, and y is the top of the
 * current row.
 */
#include "core/ITViewUtil.h"

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr float kRowStep = 18;

void addSeparator(plat::View& container, float x, float y) {
  auto bar = std::make_shared<plat::View>(Rect(x + 5, y + 2, 1, 12));
  bar->setBackgroundColor(plat::Color::rgb(146, 146, 146));
  container.addSubview(bar);
}

}  // namespace

float ITViewUtil::createLabelsByStrings(const std::vector<std::string>& strings, plat::View& superView) {
  superView.removeAllSubviews();
  float x = 0, y = 5;
  // The right edge in the container's coordinates: the screen width less the container's own x and
  // a 5-point inset.
  const float limit = static_cast<float>(plat::Screen::current().size().width - superView.frame().x() - 5);
  for (const auto& text : strings) {
    auto label = std::make_shared<plat::Label>();
    label->setFont(plat::Font::system(13));
    label->setTextColor(plat::Color::rgb(92, 92, 92));
    label->setText(text);
    superView.addSubview(label);
    label->sizeToFit();
    const float width = static_cast<float>(label->frame().width());
    // A following label starts 11 points past the previous one's end, which leaves room for the
    // bar drawn at x + 5.
    const float next = x + 11;
    float labelX = next;
    if (next + width > limit) {
      // On a wrap, the bar still goes after the old row's last label, but only when that gap
      // starts inside the limit.
      if (next < limit) addSeparator(superView, x, y);
      y += kRowStep;
      labelX = 0;
    } else if (x == 0) {
      labelX = 0;
    } else {
      addSeparator(superView, x, y);
    }
    label->setFrame(Rect(labelX, y, width, label->frame().height()));
    x = labelX + width;
  }
  // The bottom of the last row; with no texts this is 5 + 18 = 23.
  return y + kRowStep;
}
