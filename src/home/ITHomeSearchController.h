#pragma once
// The home search ("首页搜索"), opened anew from the hub's search field: one keyword looks for people and for
// invitations at once and shows at most two of each, with a row under each preview that opens the whole list. A
// person opens the profile, an invitation its details page, a salon its speaker or no-speaker page; a password
// salon's cover asks for its four digits (the server checks them; only the unlock is remembered, for this user on
// this phone). Searches are numbered: a reply of an older search never overwrites a newer one's results. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "core/ITSearchBar.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TextField.h"
#include "salons/ITsalonTableViewCell.h"

class ITPasswordPopupView;

namespace plat {
class Label;
class ScrollView;
}  // namespace plat

class ITHomeSearchController : public ITBaseViewController,
                               public ITBaseTableViewDelegate,
                               public ITSearchBarDeletage,
                               public plat::TextFieldDelegate,
                               public ITsalonTableViewCellDelegate,
                               public ITEmptyAndErrorViewDelegate {
 public:
  static constexpr int kPreviewSize = 2;
  static constexpr double kUserBlockHeight = 230;
  static constexpr double kUserRowHeight = 80;
  static constexpr double kMoreRowHeight = 50;

  ITHomeSearchController();
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void bidUI();

  void searchButtonClicked(ITSearchBar& bar) override;
  bool shouldReturn(plat::TextField& field) override;
  void retry() override;
  bool hasRetry() const override { return true; }
  // A new search of both previews with the field's trimmed text.
  void searchResult(ITSearchBar& bar);
  void searchUserListdata(const std::string& keyword);
  void searchinviteListdata(const std::string& keyword);

  void userinfoViewshow();
  void userinfoViewhide();
  void inviteinfoViewshow();
  void inviteinfoViewhide();
  void tableViewshowandHintViewHidehide();
  void tableViewhideandHintViewHideshow();

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;

  void userinfoDetailView(const std::string& userId);
  void salonDetailView(const std::string& inviteID);
  void salonNoDetailView(const std::string& inviteID);
  void merchantDetailsView(const std::string& inviteID);
  void usermoreTap();
  void invitemoreinfoTap();
  void enterThepasswordWithinviteId(const std::string& id, plat::IndexPath path) override;
  void back();

  std::shared_ptr<ITSearchBar> searchBar;
  std::string savesearchstr;
  std::vector<ITUser> topData;
  std::vector<ITMyInviteInfo> buttonData;
  std::shared_ptr<plat::ScrollView> bodyView;
  std::shared_ptr<plat::View> tableViewHin, hintView;
  std::shared_ptr<plat::View> contactView, usermoreView;
  std::shared_ptr<ITBaseTableView> contactsinfo;
  std::shared_ptr<plat::View> inviteInfoView, inviteMoreView;
  std::shared_ptr<ITBaseTableView> inviteinfo;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<ITPasswordPopupView> passWordView;
  double userInfoLayoutConstraint = 0;
  double LayoutTableViewConstraint = 0;
  double LayoutBodyViewConstraint = 0;
  float tableViewHeightCount = 0;
  std::string inviteId;
  plat::IndexPath indexPath{};

 private:
  // Places the blocks one under the other and sizes the scrolling body to them.
  void layoutBody();
  void open(const ITMyInviteInfo& record);
  void unlocked();
  // The error placeholder, with the whole search as its retry.
  void showFailure();
  // True while no newer search was started after the one numbered so.
  bool current(uint64_t number) const { return number == searchNumber_; }

  uint64_t searchNumber_ = 0;
  bool searchFailed_ = false;
};
