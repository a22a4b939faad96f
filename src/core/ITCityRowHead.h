#pragma once
// The header of the city picker's list with its three groups of quick choices:
// the located city (always one), the recent cities (newest first; left out when
// there are none) and the hot cities of the bundle's list. Built once, when it
// is made. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITHeadCityCell.h"
#include "core/ITkeepanSort.h"

class ITHeadCityRowDelegate {
 public:
  virtual ~ITHeadCityRowDelegate() = default;
  virtual void headcityRowTapClick(ITCityButton & /*button*/) {}
};

class ITCityRowHead : public plat::View, public ITHeadCityDelegate {
 public:
  ITCityRowHead();
  static std::shared_ptr<ITCityRowHead> cityrowhead();

  void headcityTapClick(ITCityButton &button) override;

  std::string cityName;
  std::weak_ptr<ITHeadCityRowDelegate> headcityRowDelegate;
  std::vector<ITkeepanSort> datalist;  // the hot cities

  ITHeadCityCell *locatedGroup() const { return located_.get(); }
  ITHeadCityCell *recentGroup() const { return recent_.get(); }
  ITHeadCityCell *hotGroup() const { return hot_.get(); }

 private:
  void build();
  std::shared_ptr<ITHeadCityCell> located_, recent_, hot_;
};
