#include "appointments/CommentListController.h"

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
  emptyAndErrorView_->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITCommentResp>::make(self(), tableView, emptyAndErrorView_);
  pager->request = [this](int page) {
    return [userId = userId, type = std::string(commentType()), page] {
      return ITInviteMessageService::CommentWithparentId(userId, type, kPageSize, page, "desc");
    };
  };
  pager->reload();
}

}  // namespace appointments
