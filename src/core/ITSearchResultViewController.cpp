/*
 * Keeps the cities that match the last search text and shows them in a table with a count header.
 * An empty view appears when there are none. setSearchText queries ITSelectCityDBManager, drops
 * the placeholder division names and calls showResults. showResults reloads the table and switches
 * the empty view. A selected row is wrapped in an ITCityButton and passed to
 * searchcityRowDelegate.
 */
#include "core/ITSearchResultViewController.h"

#include <algorithm>
#include <cctype>

#include "core/ITCityButton.h"
#include "core/ITEmptyAndErrorView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "store/ITSelectCityDBManager.h"

void ITSearchResultViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto &root = *view();
  tableview_ = plat::makeView<plat::TableView>("tableview", root.bounds());
  tableview_->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  auto me = self<ITSearchResultViewController>();
  // Both roles are held weakly by the table and point back to this controller.
  tableview_->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  tableview_->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  root.addSubview(tableview_);
  emptyView_ = ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_error"), "tips_content_fans_emtpy");
  emptyView_->setFrame(tableview_->bounds());
  // The empty view is laid over the table at the table's size, as one of its subviews.
  tableview_->addSubview(emptyView_);
  // Before any search the results are empty, so the empty view shows.
  showResults();
}

void ITSearchResultViewController::setSearchText(const std::string &text) {
  searchText_ = text;
  std::string lower = text;
  // The string is lowered byte by byte. The cast to unsigned char keeps bytes of 128 and above
  // valid input for std::tolower.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  resultCities_.clear();
  // The pseudo rows of the division table are no cities; the list leaves them
  // out, and so do the results.
  for (auto &city : ITSelectCityDBManager::singleCityWithKeyword(lower)) {
    if (city.cityName != "市辖区" && city.cityName != "县" && city.cityName != "省直辖县级行政区划") {
      resultCities_.push_back(std::move(city));
    }
  }
  showResults();
}

void ITSearchResultViewController::showResults() {
  // Before viewDidLoad there is no table. The results are still stored here and are shown when
  // viewDidLoad calls showResults.
  if (!tableview_) return;
  tableview_->reloadData();
  if (resultCities_.empty()) {
    emptyView_->showEmptyView();
  } else {
    emptyView_->hiddenAllView();
  }
}

int ITSearchResultViewController::numberOfRows(plat::TableView &, int) {
  // The section is ignored: the row count is the number of results whatever section is asked for.
  return static_cast<int>(resultCities_.size());
}

std::shared_ptr<plat::TableViewCell> ITSearchResultViewController::cellForRow(plat::TableView &table,
                                                                              plat::IndexPath path) {
  auto cell = table.dequeueReusableCell("searchCity");
  if (!cell) cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Default, "searchCity");
  cell->textLabel().setText(resultCities_[static_cast<size_t>(path.row)].cityName);
  return cell;
}

std::string ITSearchResultViewController::titleForHeader(plat::TableView &, int) {
  // The header text embeds the number of results.
  return "共有" + std::to_string(resultCities_.size()) + "个搜索结果";
}

void ITSearchResultViewController::didSelectRow(plat::TableView &, plat::IndexPath path) {
  // A row outside the current results does nothing.
  if (path.row < 0 || static_cast<size_t>(path.row) >= resultCities_.size()) return;
  const ITCity &city = resultCities_[static_cast<size_t>(path.row)];
  // The button is built only to carry the name and the code, the code as decimal text.
  auto button = ITCityButton::cityButton(city.cityName, std::to_string(city.code));
  if (auto d = searchcityRowDelegate.lock()) d->searchcityRowTapClick(*button);
}
