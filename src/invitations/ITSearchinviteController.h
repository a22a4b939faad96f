#pragma once
// The invitations and salons found for a keyword near the user ("信息"), twenty a page. A row opens the appointment
// details or the salon's page; a password salon's cover asks for its four digits, which the server checks, and a
// confirmed unlock is remembered on this phone for this user (never the password). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TextField.h"
#include "salons/ITSalonResponse.h"
#include "salons/ITsalonTableViewCell.h"

class ITPasswordPopupView;

namespace plat {
class Button;
}  // namespace plat

class ITSearchinviteController : public ITBaseViewController,
                                 public ITBaseTableViewDelegate,
                                 public ITSearchBarDeletage,
                                 public plat::TextFieldDelegate,
                                 public ITsalonTableViewCellDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITSearchinviteController();
  void viewDidLoad() override;
  void setSearchstr(const std::string& value) { searchstr = value; }

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath path) override;

  std::string searchstr;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITSalonResponse>> pager;
  std::shared_ptr<ITPasswordPopupView> passwordPopup;

 private:
  // The salon of that id is unlocked: its row loses the cover and the salon opens.
  void unlocked(const std::string& inviteId);
  void open(const ITMyInviteInfo& record);
  const ITMyInviteInfo* recordAt(plat::IndexPath path) const;

  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
};
