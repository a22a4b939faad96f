/*
 * Builds a table row of four equal-width city buttons once, in the constructor. setRowCity refills
 * their titles, codes, visibility and highlight each time the row is filled. A tap goes through
 * tapped to the weakly held cityRowDelegate.
 */
#include "core/ITCityRowCell.h"

#include "core/ITCityButton.h"
#include "platform/ui/Screen.h"

using plat::Rect;

ITCityRowCell::ITCityRowCell() : TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  // Each button takes a quarter of the screen width, less 5 points on each side: on a screen 320
  // wide, button 1 sits at x 85 and is 70 wide.
  const double quarter = plat::Screen::current().size().width / kButtons;
  for (int i = 0; i < kButtons; ++i) {
    auto button = plat::makeView<ITCityButton>("cityBtn", Rect(i * quarter + 5, 5, quarter - 10, 35));
    button->setTag(kFirstTag + i);
    // The buttons belong to this cell and act only while it holds them.
    button->addTarget([this](plat::Control &sender) { tapped(sender); }, plat::kControlEventTouchUpInside, this);
    contentView().addSubview(button);
    buttons_.push_back(button);
  }
}

ITCityButton *ITCityRowCell::buttonAt(int index) const {
  // An index out of range gives null instead of reading past the vector.
  return index >= 0 && index < kButtons ? buttons_[static_cast<size_t>(index)].get() : nullptr;
}

void ITCityRowCell::setRowCity(const std::vector<ITCity> &cities) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto &button = *buttons_[i];
    // Cities beyond the fourth are ignored; a row with fewer cities hides the unused buttons.
    if (i >= cities.size()) {
      button.setHidden(true);
      continue;
    }
    const ITCity &city = cities[i];
    button.setHidden(false);
    button.setTitle(city.cityName);
    button.indicate = std::to_string(city.code);
    // A button is highlighted when its city's name contains cityName; an empty cityName highlights
    // none.
    button.setHighlighted(!cityName.empty() && city.cityName.find(cityName) != std::string::npos);
  }
}

void ITCityRowCell::tapped(plat::Control &sender) {
  auto *button = dynamic_cast<ITCityButton *>(&sender);
  // The tap is dropped when the delegate is gone or the sender is not a city button.
  if (auto d = cityRowDelegate.lock(); d && button) d->cityRowCellTapClick(*button);
}
