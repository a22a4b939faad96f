#pragma once
// The person evaluations one user received ("个人评价"), newest first, under a header with the user's score and
// meeting counts taken from the record the opener passed. Main thread only.

#include <memory>
#include <string>

#include "appointments/CommentCell.h"
#include "appointments/CommentListController.h"

namespace plat {
class Label;
}  // namespace plat

class ITUserCommentTableViewCell : public appointments::CommentCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITUserCommentTableViewCell";
  static constexpr double kHeight = 90;
  static constexpr double kContentHeight = 20;

  ITUserCommentTableViewCell();
  static std::shared_ptr<ITUserCommentTableViewCell> cellWithTableView(ITBaseTableView& tableView);
  void setModel(const ITCommentModel& comment);

  std::shared_ptr<plat::Label> contentLbl;
};

class ITUserCommentViewController : public appointments::CommentListController {
 public:
  static std::shared_ptr<ITUserCommentViewController> initWithUser(const ITUser& user);

  ITUserCommentViewController();
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::shared_ptr<plat::View> inviteNumberView;
  std::shared_ptr<plat::Label> invteAppointmentLbl, invitationLbl, inviteMissLbl;

 protected:
  const char* commentType() const override { return "USER"; }
  std::shared_ptr<plat::View> makeHeadView(double width) override;
};
