/*
 * Supplies the publisher's own list to the shared own-invitation list. The base controller does
 * the paging, search, rows, row actions and deletion; this file adds the page query, the row type
 * (publisher look, without the head strip of a publisher) and the page a tapped row opens.
 */
#include "invitations/ITMyVarudazViewController.h"

#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteDetailsController.h"

std::shared_ptr<ITMyVarudazTableViewCell> ITMyVarudazTableViewCell::cellWithTableView(ITBaseTableView& tableView) {
  // Reuses a queued row only if it is of this type; when the queue is empty or holds another type,
  // a fresh row is built.
  auto cell = std::dynamic_pointer_cast<ITMyVarudazTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITMyVarudazTableViewCell>();
}

ITMyVarudazViewController::ITMyVarudazViewController()
    : ITOwnInviteListController({ITStatusView::PublisherList, "pro_icon_edit_tooltip", "tips_my_varudaz_emtpy"}) {
  setTitle("我的邀约");
}

ITMyInviteInfoResp ITMyVarudazViewController::fetch(const std::string& owner, const std::string& keyword,
                                                    int page) const {
  // Runs inside the pager's background task, with values taken on the main thread; kPageSize
  // records per page.
  return ITInvitationService::getMyInviteInfoWithUserId(owner, keyword, kPageSize, page);
}

std::shared_ptr<ITOwnInviteCell> ITMyVarudazViewController::dequeueCell(ITBaseTableView& table) {
  return ITMyVarudazTableViewCell::cellWithTableView(table);
}

std::shared_ptr<plat::ViewController> ITMyVarudazViewController::pageForRecord(ITMyInviteInfoRef record) {
  return ITInviteDetailsController::initWithInviteInfo(std::move(record));
}
