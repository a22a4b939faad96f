#pragma once
// The city picker: the located, recent and hot cities above an alphabetical
// list of every city of the city database with a letter index, and a
// one-character search. A choice is stored as the picked location when the
// caller asks, reported to the caller, remembered among the recent cities, and
// closes the page. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITCityRowCell.h"
#include "core/ITCityRowHead.h"
#include "core/ITSearchBar.h"
#include "core/ITSelectCityTapDelegate.h"
#include "core/ITsearchCityRowDelegate.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "store/ITCity.h"

class ITSearchResultViewController;

namespace plat {
class Button;
}

class ITSelectCityController : public ITBaseViewController,
                               public ITSearchBarDeletage,
                               public ITCityRowCellDelegate,
                               public ITHeadCityRowDelegate,
                               public ITsearchCityRowDelegate,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate,
                               public plat::TextFieldDelegate {
 public:
  ITSelectCityController();

  bool selectMapType = false;  // a choice also becomes the picked location
  std::string cityName;        // the caller's current city: list buttons of cities
                               // that contain it are highlighted
  std::weak_ptr<ITSelectCityTapDelegate> selectCityTapDelegate;

  plat::TableView *tableView() const { return tableView_.get(); }
  const std::vector<ITCity> &cityAlldata() const { return cityAlldata_; }
  const std::vector<ITCity> &cityGroupdata() const { return cityGroupdata_; }
  plat::Button *middletitle() const { return middletitle_.get(); }
  ITSearchBar *searchborder() const { return searchborder_.get(); }
  plat::Button *cover() const { return cover_.get(); }
  ITSearchResultViewController *citySearchResult() const { return citySearchResult_.get(); }
  ITCityRowHead *header() const { return header_.get(); }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void connectionDB();
  // The common end of every choice.
  void TapClick(ITCityButton &button);
  // Also hides the index letter.
  void hiddenKeyboard() override;

  void cityRowCellTapClick(ITCityButton &button) override;
  void headcityRowTapClick(ITCityButton &button) override;
  void searchcityRowTapClick(ITCityButton &button) override;

  void searchButtonClicked(ITSearchBar &searchBar) override;
  void searchBarTextChangeAction(ITSearchBar &searchBar) override;
  void didBeginEditing(plat::TextField &field) override;
  void didEndEditing(plat::TextField &field) override;

  int numberOfSections(plat::TableView &table) override;
  int numberOfRows(plat::TableView &table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView &table, plat::IndexPath path) override;
  std::vector<std::string> sectionIndexTitles(plat::TableView &table) override;
  int sectionForSectionIndexTitle(plat::TableView &table, const std::string &title, int index) override;
  double heightForRow(plat::TableView &table, plat::IndexPath path) override;
  double heightForHeader(plat::TableView &table, int section) override;
  std::shared_ptr<plat::View> viewForHeader(plat::TableView &table, int section) override;
  void scrollViewWillBeginDragging(plat::ScrollView &sv) override;

  // The coordinates stored with a picked city, the default location's: the city
  // data carries none of its own.
  static constexpr const char *kDefaultLongitude = "114.12144";
  static constexpr const char *kDefaultLatitude = "22.549637";

 private:
  const std::vector<ITCity> &citiesOfSection(int section);

  std::shared_ptr<plat::TableView> tableView_;
  std::vector<ITCity> cityAlldata_;
  std::vector<ITCity> cityGroupdata_;
  std::map<std::string, std::vector<ITCity>> alldic_;
  std::shared_ptr<plat::Button> middletitle_;
  std::shared_ptr<ITSearchBar> searchborder_;
  std::shared_ptr<plat::Button> cover_;
  std::shared_ptr<ITSearchResultViewController> citySearchResult_;
  std::shared_ptr<ITCityRowHead> header_;
  std::unique_ptr<plat::Timer> timer_;
};
