#pragma once
// The highest speaker-seat bids of one city ("竞价排行榜"), ten a page: the place (a medal for the first three), the
// bidder's portrait, name and sex, and the amount as the server sent it; a row opens the bidder's profile. The
// opener hands in the city code. Main thread only.

#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "core/ITRoundImageView.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TableViewCell.h"
#include "salons/ITSalonResponse.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITsalonRankingsTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITsalonRankingsTableViewCell";
  static constexpr double kHeight = 80;

  ITsalonRankingsTableViewCell();
  static std::shared_ptr<ITsalonRankingsTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                         plat::IndexPath path);
  void setModels(const ITMyInviteInfo& record);

  ITMyInviteInfo models;
  plat::IndexPath indexPath{};
  long ranking = 0;
  std::shared_ptr<plat::Button> rankingsBt;
  std::shared_ptr<ITRoundImageView> userImage;
  std::shared_ptr<plat::Label> userNameLb;
  std::shared_ptr<plat::ImageView> sexImage;
  std::shared_ptr<plat::Label> amountLb;
};

class ITsalonRankingsViewController : public ITBaseViewController, public ITBaseTableViewDelegate {
 public:
  static constexpr int kPageSize = 10;

  ITsalonRankingsViewController();
  void setCode(const std::string& value) { code = value; }
  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) override {
    return ITsalonRankingsTableViewCell::kHeight;
  }
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void linkUserInfoWithUserId(const std::string& userId);

  std::string code;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITSalonResponse>> pager;
};
