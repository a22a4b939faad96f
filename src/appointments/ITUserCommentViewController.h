#pragma once
// The person evaluations one user received ("个人评价"), newest first, under a header with the user's score and
// meeting counts taken from the record the opener passed. Main thread only.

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

class ITUserCommentTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITUserCommentTableViewCell";
  static constexpr double kHeight = 90;
  static constexpr double kContentHeight = 20;

  ITUserCommentTableViewCell();
  static std::shared_ptr<ITUserCommentTableViewCell> cellWithTableView(ITBaseTableView& tableView);
  void setModel(const ITCommentModel& comment);

  std::shared_ptr<plat::ImageView> userImageView;
  std::shared_ptr<plat::Label> userNameLbl, timeLbl, contentLbl;
  std::shared_ptr<plat::View> scroeView;
};

class ITUserCommentViewController : public ITBaseViewController, public ITBaseTableViewDelegate {
 public:
  static constexpr int kPageSize = 20;
  static std::shared_ptr<ITUserCommentViewController> initWithUser(const ITUser& user);

  ITUserCommentViewController();
  void viewDidLoad() override;
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  ITUser user;
  std::string userId;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITCommentResp>> pager;
  std::shared_ptr<plat::View> headView, inviteNumberView;
  std::shared_ptr<plat::Label> invteAppointmentLbl, invitationLbl, inviteMissLbl;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
};
