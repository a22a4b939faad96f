#include "invitations/ITConfirmVarudazViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITPagedReply.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITConfirmVarudazTableViewCell.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

namespace {

ITinviteApplyforResponse confirmedPage(const std::string& inviteId, int page) {
  return ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(
      inviteId, ITConfirmVarudazViewController::kPageSize, page, ITConfirmVarudazViewController::kConfirmedStates);
}

}  // namespace

ITConfirmVarudazViewController::ITConfirmVarudazViewController() { setTitle("已确定赴约"); }

void ITConfirmVarudazViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITConfirmVarudazViewController>();
  tableView = plat::makeView<ITBaseMJTableView>("tableView", view()->bounds());
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->baseTableViewMJDelegate = plat::WeakRef<ITTableViewMJDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView);
  tableView->beginRefreshingHeader();
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_fans"), "tips_content_fans_emtpy");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
}

// The server filters by state and counts the participants itself: filtering each page here would lose the ones on
// later pages.
void ITConfirmVarudazViewController::pullDown(int page) {
  ITAsynTaskExcutor::executeAsynTask([inviteId = inviteId, page] { return confirmedPage(inviteId, page); },
                                     [self = self<ITConfirmVarudazViewController>()](ITinviteApplyforResponse reply) {
                                       core::showFirstPage(*self->tableView, *self->emptyAndErrorView, reply,
                                                           plat::WeakRef<ITEmptyAndErrorViewDelegate>(
                                                               std::weak_ptr<ITConfirmVarudazViewController>(self)));
                                     });
}

void ITConfirmVarudazViewController::pullUp(int page) {
  ITAsynTaskExcutor::executeAsynTask([inviteId = inviteId, page] { return confirmedPage(inviteId, page); },
                                     [self = self<ITConfirmVarudazViewController>()](ITinviteApplyforResponse reply) {
                                       self->dismissLoading();
                                       if (!core::appendNextPage(*self->tableView, reply)) {
                                         ITUIToastUtil::showCloseToastRes(reply.code, self->view().get());
                                       }
                                     });
}

std::shared_ptr<plat::TableViewCell> ITConfirmVarudazViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                           plat::IndexPath path) {
  return ITConfirmVarudazTableViewCell::cellWithTableView(table, path);
}

double ITConfirmVarudazViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITConfirmVarudazTableViewCell::kHeight;
}

void ITConfirmVarudazViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const std::any item = table.index(path);
  if (const auto* application = std::any_cast<ITinviteApplyfor>(&item)) {
    linkUserInfoWithUserId(application->applicantUser.userId);
  }
}

void ITConfirmVarudazViewController::retry() { tableView->beginRefreshingHeader(); }

void ITConfirmVarudazViewController::linkUserInfoWithUserId(const std::string& userId) {
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}
