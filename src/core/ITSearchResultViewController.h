#pragma once
// The city picker's search results: every city whose name contains the typed
// character or whose initial is that letter, under a header with their number,
// shown over the picker's list as a child page. A tap on a row hands the city,
// as a city button, to the picker. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITsearchCityRowDelegate.h"
#include "platform/ui/TableView.h"
#include "store/ITCity.h"

class ITCityButton;
class ITEmptyAndErrorView;

class ITSearchResultViewController : public ITBaseViewController,
                                     public plat::TableViewDataSource,
                                     public plat::TableViewDelegate {
 public:
  const std::string &searchText() const { return searchText_; }
  // Runs the search for the text, lower-cased, and shows its results.
  void setSearchText(const std::string &text);

  std::weak_ptr<ITsearchCityRowDelegate> searchcityRowDelegate;
  plat::TableView *tableview() const { return tableview_.get(); }
  const std::vector<ITCity> &resultCities() const { return resultCities_; }
  ITEmptyAndErrorView *emptyView() const { return emptyView_.get(); }

  void viewDidLoad() override;

  int numberOfRows(plat::TableView &table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView &table, plat::IndexPath path) override;
  std::string titleForHeader(plat::TableView &table, int section) override;
  void didSelectRow(plat::TableView &table, plat::IndexPath path) override;

 private:
  void showResults();

  std::string searchText_;
  std::shared_ptr<plat::TableView> tableview_;
  std::vector<ITCity> resultCities_;
  std::shared_ptr<ITEmptyAndErrorView> emptyView_;
};
