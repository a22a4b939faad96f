#pragma once
// The salons the server lists for the logged-in user ("我的沙龙"), twenty a page, with a keyword search; a row opens
// the salon's details page. A covered row stays covered here: this list unlocks nothing. Main thread only.

#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TextField.h"
#include "salons/ITSalonRefreshTools.h"
#include "salons/ITSalonResponse.h"

namespace plat {
class Button;
}  // namespace plat

class ITMySalonViewController : public ITBaseViewController,
                                public ITBaseTableViewDelegate,
                                public ITSearchBarDeletage,
                                public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITMySalonViewController();
  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;

  std::string searchBarStr;
  std::shared_ptr<ITSearchBar> searchBarText;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<plat::Button> cover;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITSalonResponse>> pager;

 private:
  ITSalonRefreshTools refresher_;
};
