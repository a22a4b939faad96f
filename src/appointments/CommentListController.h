#pragma once
// What the two pages of a user's received evaluations share: the paged evaluations of one kind, newest first, under
// a header the page builds from the user record the opener passed. Main thread only.

#include <memory>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITListPager.h"
#include "invitations/ITCommentResp.h"

namespace appointments {

class CommentListController : public ITBaseViewController, public ITBaseTableViewDelegate {
 public:
  static constexpr int kPageSize = 20;

  void viewDidLoad() override;

  ITUser user;
  std::string userId;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITCommentResp>> pager;
  std::shared_ptr<plat::View> headView;

 protected:
  // Which of the user's evaluations are listed ("USER", "SALON").
  virtual const char* commentType() const = 0;
  // The header over the list, as wide as the page.
  virtual std::shared_ptr<plat::View> makeHeadView(double width) = 0;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
};

}  // namespace appointments
