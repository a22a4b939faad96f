#pragma once
// The star publishers ("邀约明星"), two to a row, twenty users a page, searchable by keyword; a tap on a user opens
// the profile. Rows are pairs but pages count users, so the load-more footer counts rows. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "invitations/ITVarudazStar.h"
#include "invitations/ITVarudazStarResp.h"
#include "invitations/ITVarudazStarTableViewCellDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITVarudazStarTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITVarudazStarTableViewCell";
  static constexpr double kNamePanelHeight = 66;

  ITVarudazStarTableViewCell();
  static std::shared_ptr<ITVarudazStarTableViewCell> cellWithTableView(
      ITBaseTableView& tableView, std::weak_ptr<ITVarudazStarTableViewCellDelegate> page);
  void setModelArray(const std::vector<ITVarudazStar>& users);
  // A tap on the first (0) or second (1) slot.
  void slotTapped(size_t slot);

  std::vector<ITVarudazStar> modelArray;
  std::weak_ptr<ITVarudazStarTableViewCellDelegate> delegate;
  struct Slot {
    std::shared_ptr<plat::View> itemView, nameView;
    std::shared_ptr<plat::ImageView> userImageView;
    std::shared_ptr<plat::Label> userNameLbl, userInvitenumberLbl, userscoreLbl;
  };
  Slot one, two;
};

class ITVarudazStarVIewController : public ITBaseViewController,
                                    public ITBaseTableViewDelegate,
                                    public ITSearchBarDeletage,
                                    public ITVarudazStarTableViewCellDelegate,
                                    public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITVarudazStarVIewController();
  void viewDidLoad() override;
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void searchButtonClicked(ITSearchBar& searchBar) override;
  void searchBarTextChangeAction(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void itvarudazStarTableViewCellItemCount(const ITVarudazStar& star) override;

  // Users in their order, two to a row, the last alone when odd.
  static std::vector<std::vector<ITVarudazStar>> dataProcessing(std::vector<ITVarudazStar> users);
  void searchLoadData(bool retry);

  std::shared_ptr<plat::View> searhView;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITVarudazStarResp, std::vector<ITVarudazStar>>> pager;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
};
