#pragma once
// "主讲人评分": how a user fared as a salon speaker: a header with the speaker score and the five counts of the user
// record the opener passed, over the paged evaluations the user received as speaker, newest first. Main thread only.

#include <memory>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITListPager.h"
#include "invitations/ITCommentModel.h"
#include "invitations/ITCommentResp.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITSalonCommentTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITSalonCommentTableViewCell";
  static constexpr double kHeight = 85;

  ITSalonCommentTableViewCell();
  // A reused row, or a new one; filled with the evaluation at the path.
  static std::shared_ptr<ITSalonCommentTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                        plat::IndexPath path);
  void setModel(const ITCommentModel& comment);

  std::shared_ptr<plat::ImageView> userImageView;
  std::shared_ptr<plat::Label> userNameLbl, timeLbl;
  std::shared_ptr<plat::View> scroeView;
};

class ITSalonCommentViewController : public ITBaseViewController, public ITBaseTableViewDelegate {
 public:
  static constexpr int kPageSize = 20;
  static std::shared_ptr<ITSalonCommentViewController> initWithUser(const ITUser& user);

  void viewDidLoad() override;
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) override {
    return ITSalonCommentTableViewCell::kHeight;
  }
  bool hasHeightForRowAtIndexPath() const override { return true; }

  ITUser user;
  std::string userId;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITCommentResp>> pager;
  std::shared_ptr<plat::View> headView, salonView, labelView;
  double salonViewHeightConstraint = 0, salonLabelHeight = 0;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
};
