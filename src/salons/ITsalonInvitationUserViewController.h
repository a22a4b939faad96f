#pragma once
// The organiser's search of users to invite into a salon: a keyword search, paged, and one invitation per
// confirmation through the method of the salon's kind; users already in the salon are refused before any call.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "home/ITHomeSearchService.h"
#include "platform/ui/AlertView.h"
#include "salons/ITsalonInvitationUserViewDelegate.h"

namespace plat {
class Button;
}

class ITsalonInvitationUserViewController : public ITBaseViewController,
                                            public ITBaseTableViewDelegate,
                                            public ITSearchBarDeletage,
                                            public plat::TextFieldDelegate,
                                            public plat::AlertViewDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITsalonInvitationUserViewController();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;
  void clickedButtonAtIndex(plat::AlertView& alert, int index) override;

  std::string inviteId;
  std::string inviteTitie;
  bool invitationType = false;
  std::vector<ITUser> appointmentUserList;
  std::weak_ptr<ITsalonInvitationUserViewDelegate> delegate;

  // The keyword of the last first page asked; the next pages ask for it too.
  std::string searchBarStr;
  std::string beUserId;
  std::shared_ptr<ITSearchBar> searchBarText;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<plat::Button> cover;
  std::shared_ptr<core::ListPager<ITHomeSerachResponse>> pager;

 private:
  bool alreadyIn(const std::string& userId) const;
  void invite();

  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
};
