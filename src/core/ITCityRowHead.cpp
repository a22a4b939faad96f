/*
 * Builds the city picker's header once, in cityrowhead. build reads the located, recent and hot
 * city lists and makes one group view for each. It stacks the groups from top to bottom and sizes
 * the header to their total height plus 20. Each group reports its taps to this view, which passes
 * them on to headcityRowDelegate.
 */
#include "core/ITCityRowHead.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "store/ITSandboxOperation.h"

using plat::Rect;

namespace {

std::vector<ITkeepanSort> plistRows(const std::string &fileName) {
  auto rows = ITSandboxOperation::getarrayWithContentsOfFile(fileName);
  // When the file yields nothing, the list is empty.
  return rows ? ITkeepanSort::sortsWithArray(*rows) : std::vector<ITkeepanSort>{};
}

}  // namespace

ITCityRowHead::ITCityRowHead() : View(Rect()) {}

std::shared_ptr<ITCityRowHead> ITCityRowHead::cityrowhead() {
  auto head = std::make_shared<ITCityRowHead>();
  // build runs once the head is held by a shared pointer, because it hands a shared reference to
  // itself to each group as its delegate.
  head->build();
  return head;
}

void ITCityRowHead::build() {
  datalist = ITkeepanSort::sortsInBundleList("hotCity.plist");
  auto me = self<ITCityRowHead>();

  std::vector<ITkeepanSort> located = plistRows("locationCity.plist");
  // With no stored located city, the database's default location is used, else a fixed name and
  // code, so the located group always has one row.
  if (located.empty()) {
    ITkeepanSort row;
    if (auto fallback = ITCommonUtil::getLocationDefault()) {
      row.label = fallback->cityName;
      row.value = fallback->code;
    } else {
      row.label = "深圳市";
      row.value = "440300";
    }
    located.push_back(row);
  }
  located_ = ITHeadCityCell::headCitywithTitle(ITHeadCityCell::kLocatedTitle, located);
  located_->headcityDelegate = me;
  addSubview(located_);

  // The next group starts one row height down, under the located group.
  double y = ITHeadCityCell::kRowHeight;
  std::vector<ITkeepanSort> recent = plistRows("incommonuseCity.plist");
  if (!recent.empty()) {
    // Reversed so the file's last entry is shown first.
    std::reverse(recent.begin(), recent.end());
    recent_ = ITHeadCityCell::headCitywithTitle("常用城市", recent);
    recent_->headcityDelegate = me;
    recent_->setFrame(Rect(0, y, recent_->frame().width(), recent_->frame().height()));
    addSubview(recent_);
    y += recent_->frame().height();
  }

  hot_ = ITHeadCityCell::headCitywithTitle("热门城市", datalist);
  hot_->headcityDelegate = me;
  hot_->setFrame(Rect(0, y, hot_->frame().width(), hot_->frame().height()));
  addSubview(hot_);

  // Example: groups 50, 90 and 130 high give a header 290 high; with no recent group, 200.
  const double height =
      located_->frame().height() + (recent_ ? recent_->frame().height() : 0) + hot_->frame().height() + 20;
  setFrame(Rect(0, 0, located_->frame().width(), height));
  setBackgroundColor(plat::Color::white(0.94));
}

void ITCityRowHead::headcityTapClick(ITCityButton &button) {
  if (auto d = headcityRowDelegate.lock()) d->headcityRowTapClick(button);
}
