/*
 * Lists, page by page, the participants of one invitation: its applications in the confirmed
 * states, through a ListPager. inviteId has to be set before the view loads, since the first page
 * is asked for there and each request copies the value. A row shows its applicant and opens that
 * person's profile.
 */
#include "invitations/ITConfirmVarudazViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "invitations/ITConfirmVarudazTableViewCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

ITConfirmVarudazViewController::ITConfirmVarudazViewController() { setTitle("已确定赴约"); }

void ITConfirmVarudazViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITConfirmVarudazViewController>();
  tableView = plat::makeView<ITBaseMJTableView>("tableView", view()->bounds());
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView);
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_fans"), "tips_content_fans_emtpy");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
  pager = core::ListPager<ITinviteApplyforResponse>::make(self(), tableView, emptyAndErrorView);
  pager->toast = core::PageToast::Code;
  // The server filters by state and counts the participants itself: filtering each page here would lose the ones
  // on later pages.
  pager->request = [this](int page) {
    // inviteId is copied into the task when each page is asked for, so the task does not read the
    // controller later.
    return [inviteId = inviteId, page] {
      return ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(inviteId, kPageSize, page, kConfirmedStates);
    };
  };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITConfirmVarudazViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                           plat::IndexPath path) {
  // The cell fills itself from the table's record at the path.
  return ITConfirmVarudazTableViewCell::cellWithTableView(table, path);
}

double ITConfirmVarudazViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  // Every row has the same fixed height, since the participant row does not vary with its content.
  return ITConfirmVarudazTableViewCell::kHeight;
}

void ITConfirmVarudazViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  if (const auto* application = table.index<ITinviteApplyfor>(path)) {
    // The profile opened is the applicant's.
    linkUserInfoWithUserId(application->applicantUser.userId);
  }
}

void ITConfirmVarudazViewController::linkUserInfoWithUserId(const std::string& userId) {
  // Without a navigation controller the tap does nothing.
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}
