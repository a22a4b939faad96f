#pragma once
// One application on the applications page: the applicant's portrait, name, sex and message, the day he proposed,
// the accept button by the application's state, and below, the time and the place he proposed where the invitation
// left them open. A tap on the portrait tells the delegate whose it is. Main thread only.

#include <memory>
#include <string>

#include "invitations/ITInviteMessageCell.h"
#include "invitations/ITinviteApplyfor.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat
class ITBaseButton;
class ITBaseTableView;

class ITInviteApplyForCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITInviteApplyForCell";
  static constexpr double kHeight = 150;
  static constexpr double kTimeRowHeight = 24;
  static constexpr double kSellerRowHeight = 24;

  ITInviteApplyForCell();
  static std::shared_ptr<ITInviteApplyForCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path);
  void addTargets(plat::Control::Action action);
  void setTableViewModel(const ITinviteApplyfor& model, const std::string& inviteStartTime,
                         const std::string& inviteEndTime, const std::string& inviteSellerId);
  void settraditionModel(const ITinviteApplyfor& model);
  void acceptedBtnenabled(const std::string& inviteStatus);
  static std::string returncitystr(const ITinviteApplyfor& model);
  void messageTapClick();

  ITinviteApplyfor models;
  std::weak_ptr<ITMessageCellDelegate> delegate;
  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName, messageContent, date, startTime, stopTime, address;
  std::shared_ptr<plat::Button> userSex;
  std::shared_ptr<ITBaseButton> submitBtn;
  std::shared_ptr<plat::View> fooltView, fooltTimeView, fooltSellerView;
  double layoutfooltViewConstraint = 0, layoutTimeConstraint = kTimeRowHeight,
         layoutSellerConstraint = kSellerRowHeight;

 private:
  void layoutRows(bool timeShown, bool sellerShown);
};
