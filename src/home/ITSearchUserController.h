#pragma once
// Every person found for a keyword ("联系人"), twenty a page, opened from the home search with its keyword; its own
// field starts empty and searches anew only with its search key. A search asked while a page is on its way starts
// after that page's reply, so an older reply never overwrites a newer search's rows. A row opens the person's
// profile. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseMJTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "home/ITHomeSearchService.h"
#include "platform/ui/TextField.h"
#include "salons/ITSalonRefreshTools.h"

class ITSearchUserController : public ITBaseViewController,
                               public ITBaseTableViewDelegate,
                               public ITSearchBarDeletage,
                               public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITSearchUserController();
  void viewDidLoad() override;
  // Set before the page is pushed.
  void setSearchstr(const std::string& value) { searchstr = value; }

  void searchButtonClicked(ITSearchBar& bar) override;
  bool shouldReturn(plat::TextField& field) override;
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void userinfoDetailView(const std::string& userId);

  std::string searchstr;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableview;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITHomeSerachResponse>> pager;

 private:
  ITSalonRefreshTools refresher_;
};
