#pragma once
// The paged list of a venue's evaluations, newest first, under the venue's overall score and the count of
// evaluations; a row opens the evaluation. Its opener sets the merchant, the comment type and the score. Main thread
// only.

#include <memory>
#include <string>

#include "core/ITBaseMJTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"

namespace plat {
class Label;
}

class ITCommentListViewController : public ITBaseViewController,
                                    public ITBaseTableViewDelegate,
                                    public ITTableViewMJDelegate,
                                    public ITEmptyAndErrorViewDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITCommentListViewController();
  void viewDidLoad() override;

  void pullDown(int page) override;
  bool hasPullDown() const override { return true; }
  void pullUp(int page) override;
  bool hasPullUp() const override { return true; }
  void retry() override;
  bool hasRetry() const override { return true; }
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::string parentId, type, score;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<plat::View> sellerScoreView;
  std::shared_ptr<plat::Label> sellerScoreTotalLbl;
  std::shared_ptr<ITEmptyAndErrorView> emptyView;
};
