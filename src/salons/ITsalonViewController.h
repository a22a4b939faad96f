#pragma once
// The speaker salons of one city ("主讲人"), newest first as the server sends them, twenty salons a page: a keyword
// field, a city button, a picture row at the second place that leads to the bid ranking, a "发布活动" button for a
// user whom the server allows to publish, and the password unlock of covered rows. The picture row is the page's
// own and never counts among the server's salons, so paging neither repeats a salon nor loses the tail. Main
// thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "core/ITSelectCityController.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TextField.h"
#include "salons/ITSalonRefreshTools.h"
#include "salons/ITSalonResponse.h"
#include "salons/ITsalonTableViewCell.h"
#include "store/ITLocation.h"

class ITPasswordPopupView;

namespace plat {
class AlertView;
class Button;
}  // namespace plat

class ITsalonViewController : public ITBaseViewController,
                              public ITBaseTableViewDelegate,
                              public ITSearchBarDeletage,
                              public ITSelectCityTapDelegate,
                              public plat::TextFieldDelegate,
                              public ITsalonTableViewCellDelegate {
 public:
  // Salons a page, on refresh and on load-more alike.
  static constexpr int kPageSize = 20;
  // The `type` of the page's own picture row.
  static constexpr const char* kRankingType = "ranking";

  ITsalonViewController();
  void viewDidLoad() override;

  // --- list
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;

  // --- keyword and city
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;
  void selectCityTouchUpInside();
  void selectCityTapClick(const ITCity& city) override;

  // --- publishing and unlocking
  void releaseSalon();
  void enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath path) override;

  std::string latitude, longitude, code;
  std::string searchBarStr;
  ITLocation selectLocation;
  std::shared_ptr<plat::Button> selectCity;
  std::shared_ptr<ITSearchBar> searchBarText;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<plat::Button> cover;
  std::shared_ptr<ITPasswordPopupView> passWordView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITSalonResponse>> pager;
  std::shared_ptr<plat::AlertView> alert;

 private:
  // Asks whether the user may publish; `then` runs with the answer of a successful reply only.
  void getvalidatePublishSalonInviteWithcellphoneBlock(std::function<void(bool)> then);
  void followReply(const ITSalonResponse& reply, core::PageLoad load);
  // The picture row at the second place, once the list holds a salon.
  void addPictureRow();
  void open(const ITMyInviteInfo& record);
  void unlocked(plat::IndexPath path);
  ITSalonRefreshTools refresher_;
};
