#pragma once
// "主讲人评分": how a user fared as a salon speaker: a header with the speaker score and the five counts of the user
// record the opener passed, over the paged evaluations the user received as speaker, newest first. Main thread only.

#include <memory>

#include "appointments/CommentCell.h"
#include "appointments/CommentListController.h"

class ITSalonCommentTableViewCell : public appointments::CommentCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITSalonCommentTableViewCell";
  static constexpr double kHeight = 85;

  ITSalonCommentTableViewCell();
  // A reused row, or a new one; filled with the evaluation at the path.
  static std::shared_ptr<ITSalonCommentTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                        plat::IndexPath path);
};

class ITSalonCommentViewController : public appointments::CommentListController {
 public:
  static std::shared_ptr<ITSalonCommentViewController> initWithUser(const ITUser& user);

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) override {
    return ITSalonCommentTableViewCell::kHeight;
  }
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::shared_ptr<plat::View> salonView, labelView;
  double salonViewHeightConstraint = 0, salonLabelHeight = 0;

 protected:
  const char* commentType() const override { return "SALON"; }
  std::shared_ptr<plat::View> makeHeadView(double width) override;
};
