/*
 * Shows the applications to one invitation and lets its publisher accept them. A ListPager loads
 * pages of applications by inviteId into the table. Each cell gets the application plus the
 * invitation's start time, end time and seller id, and its buttons call acceptClick. An accepted
 * application updates detailModel even if the page has gone, then refreshes the list so each row
 * shows its current state.
 */
#include "invitations/ITinviteApplyforViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITBaseButton.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITInviteApplyForCell.h"
#include "invitations/ITInviteVocabulary.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

ITinviteApplyforViewController::ITinviteApplyforViewController() { setTitle("邀约申请"); }

void ITinviteApplyforViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITinviteApplyforViewController>();
  tableView = plat::makeView<ITBaseMJTableView>("tableView", view()->bounds());
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  tableView->setBackgroundColor(plat::Color::rgb(241, 241, 241));
  view()->addSubview(tableView);
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_fans"), "tips_content_fans_emtpy");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
  pager = core::ListPager<ITinviteApplyforResponse>::make(self(), tableView, emptyAndErrorView);
  pager->request = [this](int page) {
    // inviteId is copied when each page request is built.
    return [inviteId = inviteId, page] {
      return ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(inviteId, kPageSize, page, "");
    };
  };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITinviteApplyforViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                           plat::IndexPath path) {
  auto cell = ITInviteApplyForCell::cellWithTableView(table, path);
  auto weak = weakSelf<ITinviteApplyforViewController>();
  // The cell holds the page weakly, so a tap after the page is gone does nothing.
  cell->addTargets([weak](plat::Control& sender) {
    if (auto page = weak.lock()) page->acceptClick(sender);
  });
  if (const auto* application = table.index<ITinviteApplyfor>(path)) {
    cell->setTableViewModel(*application, invitestartTime, inviteendTime, invitesellerId);
  }
  cell->delegate = self<ITinviteApplyforViewController>();
  return cell;
}

double ITinviteApplyforViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // The height comes from a cell configured for the row, as the cell lays itself out.
  return cellForRowAtIndexPath(table, path)->frame().height();
}

// The button's indicate carries the application id to accept.
void ITinviteApplyforViewController::acceptClick(plat::Control& sender) {
  auto* button = dynamic_cast<ITBaseButton*>(&sender);
  if (!button) return;
  // The row as the list read it: an acceptance agrees what it proposed where the invitation left it open.
  ITinviteApplyfor application;
  // Scans the loaded rows for that id; the last match wins, and with none the application stays
  // default-built.
  if (const auto* rows = tableView->rows<ITinviteApplyfor>()) {
    for (const auto& row : *rows) {
      if (row.applyforId == button->indicate) application = row;
    }
  }
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [applicationId = button->indicate] {
        // Sends an empty second argument and marks the acceptance as made from the applications
        // list.
        return ITkeepanappointmentDetailsService::invitationtoapplyforWithapplicationId(
            applicationId, "", ITkeepanappointmentDetailsService::kAcceptFromApplications);
      },
      // The invitation's record learns of the acceptance whatever the screen; the page only while shown.
      [record = detailModel, application = std::move(application),
       shown = whileShown<ITinviteApplyforViewController>([](const auto& self, const ITBaseResponse& reply) {
         self->dismissLoading();
         if (reply.isSuccessed()) {
           ITUIToastUtil::showCompleteToastRes("tips_accept_apply_success", self->view().get());
           // Refreshing from the header reloads the list so the accepted row shows its new state.
           self->tableView->beginRefreshingHeader();
           return;
         }
         ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
         // Whatever refused it (answered meanwhile, the seats gone, the moment passed), the rows show where each
         // application stands now instead of an acceptance the server did not take.
         self->tableView->beginRefreshingHeader();
       })](ITBaseResponse reply) mutable {
        // The record is updated only on success and only when the page was given a detailModel; it
        // applies both the acceptance and the accepted proposal.
        if (reply.isSuccessed() && record) {
          applyWriteBack(*record, ITInviteWriteBack::ApplicationAccepted);
          applyAcceptedProposal(*record, application);
        }
        shown(reply);
      });
}

// Opens the profile of the user a cell reports.
void ITinviteApplyforViewController::messageTapdelegate(const std::string& userId) {
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}
