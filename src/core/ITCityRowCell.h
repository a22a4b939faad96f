#pragma once
// One row of the city picker's alphabetical list: up to four city buttons (tags
// 100 to 103); a button whose city's name contains the caller's current city is
// highlighted. Reused under "city". Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "store/ITCity.h"

class ITCityButton;

class ITCityRowCellDelegate {
 public:
  virtual ~ITCityRowCellDelegate() = default;
  virtual void cityRowCellTapClick(ITCityButton & /*button*/) {}
};

class ITCityRowCell : public plat::TableViewCell {
 public:
  ITCityRowCell();

  // Shows the first four cities; the buttons beyond the last city are hidden.
  void setRowCity(const std::vector<ITCity> &cities);

  std::string cityName;
  std::weak_ptr<ITCityRowCellDelegate> cityRowDelegate;
  ITCityButton *buttonAt(int index) const;

  static constexpr const char *kReuseIdentifier = "city";
  static constexpr int kFirstTag = 100;
  static constexpr int kButtons = 4;
  static constexpr double kRowHeight = 45;

 private:
  void tapped(plat::Control &sender);
  std::vector<std::shared_ptr<ITCityButton>> buttons_;
};
