#pragma once
// The paged list of a venue's evaluations, newest first, under the venue's overall score and the count of
// evaluations; a row opens the evaluation. Its opener sets the merchant, the comment type and the score. Main thread
// only.

#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "invitations/ITCommentResp.h"

namespace plat {
class Label;
}

class ITCommentListViewController : public ITBaseViewController, public ITBaseTableViewDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITCommentListViewController();
  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::string parentId, type, score;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITCommentResp>> pager;
  std::shared_ptr<plat::View> sellerScoreView;
  std::shared_ptr<plat::Label> sellerScoreTotalLbl;
  std::shared_ptr<ITEmptyAndErrorView> emptyView;
};
