/*
 * Sets up the shared evaluations page. It adds a table with the subclass's header, an empty-state
 * view under that header, and a pager that fetches the kind named by commentType, 20 at a time,
 * newest first. viewDidLoad creates the pager and starts the first load itself.
 */
#include "appointments/CommentListController.h"

#include <algorithm>

#include "invitations/ITInviteMessageService.h"
#include "platform/graphics/Image.h"

namespace appointments {

void CommentListController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  tableView = plat::makeView<ITBaseMJTableView>("tableView", view()->bounds());
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(self<CommentListController>());
  tableView->setBackgroundColor(plat::Color::rgb(246, 246, 247));
  view()->addSubview(tableView);
  headView = makeHeadView(view()->bounds().width());
  tableView->setTableHeaderView(headView);
  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_user_comment_emtpy");
  // Under the header: a user without evaluations still sees his score and counts.
  const plat::Rect list = tableView->bounds();
  // Capped at the list's height so the empty view never gets a negative height: a 500-high header
  // in a 400-high list puts it at 400 with height 0.
  const double top = std::min(headView->frame().height(), list.height());
  emptyAndErrorView_->setFrame(plat::Rect(0, top, list.width(), list.height() - top));
  tableView->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITCommentResp>::make(self(), tableView, emptyAndErrorView_);
  pager->request = [this](int page) {
    // userId and the kind are copied when a page is asked for, so the returned call does not reach
    // back into the controller.
    return [userId = userId, type = std::string(commentType()), page] {
      return ITInviteMessageService::CommentWithparentId(userId, type, kPageSize, page, "desc");
    };
  };
  pager->reload();
}

}  // namespace appointments
