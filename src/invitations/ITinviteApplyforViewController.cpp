#include "invitations/ITinviteApplyforViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITBaseButton.h"
#include "core/ITPagedReply.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITInviteApplyForCell.h"
#include "invitations/ITInviteVocabulary.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

namespace {}  // namespace

ITinviteApplyforViewController::ITinviteApplyforViewController() { setTitle("邀约申请"); }

void ITinviteApplyforViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITinviteApplyforViewController>();
  tableView = plat::makeView<ITBaseMJTableView>("tableView", view()->bounds());
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->baseTableViewMJDelegate = plat::WeakRef<ITTableViewMJDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  tableView->setBackgroundColor(plat::Color::rgb(241, 241, 241));
  view()->addSubview(tableView);
  tableView->beginRefreshingHeader();
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_fans"), "tips_content_fans_emtpy");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
}

void ITinviteApplyforViewController::pullDown(int page) {
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, page] {
        return ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(inviteId, kPageSize, page, "");
      },
      [self = self<ITinviteApplyforViewController>()](ITinviteApplyforResponse reply) {
        it_paged::showFirstPage(
            *self->tableView, *self->emptyAndErrorView, reply,
            plat::WeakRef<ITEmptyAndErrorViewDelegate>(std::weak_ptr<ITinviteApplyforViewController>(self)));
      });
}

void ITinviteApplyforViewController::pullUp(int page) {
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, page] {
        return ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(inviteId, kPageSize, page, "");
      },
      [self = self<ITinviteApplyforViewController>()](ITinviteApplyforResponse reply) {
        self->dismissLoading();
        if (!it_paged::appendNextPage(*self->tableView, reply)) {
          ITUIToastUtil::showCloseToastRes(reply.msg, self->view().get());
        }
      });
}

std::shared_ptr<plat::TableViewCell> ITinviteApplyforViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                           plat::IndexPath path) {
  auto cell = ITInviteApplyForCell::cellWithTableView(table, path);
  std::weak_ptr<ITinviteApplyforViewController> weak = self<ITinviteApplyforViewController>();
  cell->addTargets([weak](plat::Control& sender) {
    if (auto page = weak.lock()) page->acceptClick(sender);
  });
  const std::any item = table.index(path);
  if (const auto* application = std::any_cast<ITinviteApplyfor>(&item)) {
    cell->setTableViewModel(*application, invitestartTime, inviteendTime, invitesellerId);
  }
  cell->delegate = self<ITinviteApplyforViewController>();
  return cell;
}

double ITinviteApplyforViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  return cellForRowAtIndexPath(table, path)->frame().height();
}

void ITinviteApplyforViewController::retry() { tableView->beginRefreshingHeader(); }

void ITinviteApplyforViewController::acceptClick(plat::Control& sender) {
  auto* button = dynamic_cast<ITBaseButton*>(&sender);
  if (!button) return;
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [applicationId = button->indicate] {
        return ITkeepanappointmentDetailsService::invitationtoapplyforWithapplicationId(
            applicationId, "", ITkeepanappointmentDetailsService::kAcceptFromApplications);
      },
      [self = self<ITinviteApplyforViewController>()](ITBaseResponse reply) {
        self->dismissLoading();
        if (reply.isSuccessed()) {
          ITUIToastUtil::showCompleteToastRes("tips_accept_apply_success", self->view().get());
          if (self->detailModel) applyWriteBack(*self->detailModel, ITInviteWriteBack::ApplicationAccepted);
          self->tableView->beginRefreshingHeader();
          return;
        }
        ITUIToastUtil::showCloseToastRes(reply.msg.empty() ? reply.code : reply.msg, self->view().get());
        if (reply.code == kHasBeenProcessed) self->tableView->beginRefreshingHeader();
      });
}

void ITinviteApplyforViewController::messageTapdelegate(const std::string& userId) {
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}
