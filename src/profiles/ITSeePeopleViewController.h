#pragma once
// People you may want to see ("可能想见的人"): the server's suggestions around the current position, twenty a page,
// searchable by keyword; a person opens his profile. A later page keeps the keyword of the last refresh or search,
// whatever the field holds by then. Main thread only.

#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "profiles/ITSeePeopleResp.h"

class ITSeePeopleViewController : public ITBaseViewController,
                                  public ITBaseTableViewDelegate,
                                  public ITSearchBarDeletage,
                                  public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITSeePeopleViewController();
  void viewDidLoad() override;

  void searchLoadData(ITSearchBar& field, bool retry = false);
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void searchBarTextChangeAction(ITSearchBar& searchBar) override;
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::shared_ptr<plat::View> searchView;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITSeePeopleResp>> pager;

 private:
  // The keyword of the last first page asked for (refresh or search).
  std::string refreshKeyword_;
};
