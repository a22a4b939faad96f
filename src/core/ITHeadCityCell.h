#pragma once
// One titled group of the city picker's header: a grey title on the left and
// the group's city buttons beside it in rows of three, 45 points a row. In the
// located-city group every button shows the location icon. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITkeepanSort.h"
#include "platform/ui/Control.h"

class ITCityButton;

class ITHeadCityDelegate {
 public:
  virtual ~ITHeadCityDelegate() = default;
  virtual void headcityTapClick(ITCityButton & /*button*/) {}
};

class ITHeadCityCell : public plat::View {
 public:
  ITHeadCityCell();
  // A group of the screen's width made from a title and its label/value rows.
  static std::shared_ptr<ITHeadCityCell> headCitywithTitle(const std::string &title,
                                                           const std::vector<ITkeepanSort> &cityData);
  // Places the title and one button per row; the group becomes rows x 45 high.
  void addcityCell(const std::string &title, const std::vector<ITkeepanSort> &cityData);

  std::weak_ptr<ITHeadCityDelegate> headcityDelegate;
  int buttonCount() const { return count_; }

  static constexpr double kRowHeight = 45;
  static constexpr const char *kLocatedTitle = "定位城市";

 private:
  void tapped(plat::Control &sender);
  int count_ = 0;
};
