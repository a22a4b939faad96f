#pragma once
// The invitations the user may attend, twenty a page: a search bar, a sort and a classify drop-down (the bundle's
// "sorts.plist" gives the server method, "classify.plist" the theme), a filter screen on the invitee requirements,
// and a placeholder for an empty or failed list. A row opens the publisher's page for one's own invitation and the
// appointment details for any other. The opener sets the position, city code and user id. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "appointments/ITFiltrationDeletage.h"
#include "appointments/ITkeepanappointmentCell.h"
#include "appointments/ITkeepanappointmentListResp.h"
#include "core/ITDropdownMenu.h"
#include "core/ITListPager.h"
#include "core/ITMenuSortDelegate.h"
#include "core/ITSearchBar.h"
#include "core/ITkeepanSort.h"
#include "invitations/ITRequirements.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
}

class ITkeepanappointmentController : public ITBaseViewController,
                                      public ITBaseTableViewDelegate,
                                      public ITSearchBarDeletage,
                                      public plat::TextFieldDelegate,
                                      public ITMenuSortDelegate,
                                      public ITDropdownMenuDelegate,
                                      public ITFiltrationDeletage {
 public:
  static constexpr int kPageSize = 20;

  ITkeepanappointmentController();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;

  void sortOperate();
  void classifyOperate();
  void menuSortTableView(plat::TableView& tableView, plat::IndexPath indexPath, const std::string& type,
                         const ITkeepanSort& selectModel) override;
  void dropdownMenuDidDismiss(ITDropdownMenu& menu) override;
  void coverAlphaChangeHide();

  void filtration();
  // The join rule: per group, the chosen ids in array order joined by ";".
  void setupkeepanView(const std::vector<ITRequirements>& requirements) override;

  void emtpyRetryWithTag(int tag);

  std::string latitude, longitude, code, userId, type, methodName, pattern, searchBarStr;
  std::string sexDemand, ageDemand, educationDemand, fixedassetsDemand;

  std::shared_ptr<ITBaseMJTableView> tableview;
  std::shared_ptr<core::ListPager<ITkeepanappointmentListResp>> pager;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<plat::Button> sortbtn, classifybtn, cover;
  std::shared_ptr<ITDropdownMenu> downMenu;
  std::shared_ptr<ITEmptyAndErrorView> _emptyAndErrorView;
  bool _refreshFlag = false;

 private:
  void dropdownBtn(plat::Button& button, const std::string& menuType, const std::string& sortName);
  void coverAlphaChangeShow();
  std::shared_ptr<ITkeepanappointmentCell> sizingCell_;
};
