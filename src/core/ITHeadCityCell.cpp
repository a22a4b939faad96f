/*
 * Builds one group of the city picker's header. The factory makes a screen-wide, zero-high view,
 * and addcityCell lays out a grey title and a grid of city buttons, then sets the view's height to
 * fit. Each button carries its row's value and reports a tap through the weak delegate.
 */
#include "core/ITHeadCityCell.h"

#include "core/ITCityButton.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr double kTitleLeft = 10;
constexpr double kTitleWidth = 70;
constexpr double kButtonHeight = 35;
constexpr double kGap = 10;
constexpr int kColumns = 3;

}  // namespace

ITHeadCityCell::ITHeadCityCell() : View(Rect(0, 0, plat::Screen::current().size().width, 0)) {}

std::shared_ptr<ITHeadCityCell> ITHeadCityCell::headCitywithTitle(const std::string &title,
                                                                  const std::vector<ITkeepanSort> &cityData) {
  auto cell = std::make_shared<ITHeadCityCell>();
  cell->addcityCell(title, cityData);
  return cell;
}

void ITHeadCityCell::addcityCell(const std::string &title, const std::vector<ITkeepanSort> &cityData) {
  const double width = frame().width();
  auto label = plat::makeView<plat::Label>("headCityTitle", Rect(kTitleLeft, kGap / 2, kTitleWidth, kButtonHeight));
  label->setFont(plat::Font::system(14));
  label->setTextColor(plat::Color::gray());
  label->setText(title);
  addSubview(label);

  const double left = kTitleLeft + kTitleWidth;
  // Splits the space right of the title into three columns, less 20 each. On a 320-point screen:
  // (320 − 80) / 3 − 20 = 60 points.
  const double buttonWidth = (width - left) / kColumns - 20;
  const bool located = title == kLocatedTitle;
  auto weak = weakSelf<ITHeadCityCell>();
  for (const auto &row : cityData) {
    // The grid position comes from count_, which keeps counting across calls.
    const int column = count_ % kColumns, line = count_ / kColumns;
    auto button = plat::makeView<ITCityButton>(
        "headCityBtn",
        Rect(left + column * (buttonWidth + kGap), line * kRowHeight + kGap / 2, buttonWidth, kButtonHeight));
    button->setTitle(row.label);
    button->indicate = row.value;
    if (located) {
      button->setImage(plat::Image::named("location_Image"));
      button->setImageEdgeInsets({0, 0, 0, 10});
    }
    button->addTarget(
        [weak](plat::Control &sender) {
          if (auto self = weak.lock()) self->tapped(sender);
        },
        plat::kControlEventTouchUpInside, this);
    addSubview(button);
    ++count_;
  }
  // Rows round up: 4 cities make 2 rows, so the group is 90 points high.
  const int rows = (static_cast<int>(cityData.size()) + kColumns - 1) / kColumns;
  const Rect f = frame();
  setFrame(Rect(f.x(), f.y(), width, rows * kRowHeight));
}

void ITHeadCityCell::tapped(plat::Control &sender) {
  auto *button = dynamic_cast<ITCityButton *>(&sender);
  // Only ITCityButton senders reach the delegate, and only while it lives.
  if (auto d = headcityDelegate.lock(); d && button) d->headcityTapClick(*button);
}
