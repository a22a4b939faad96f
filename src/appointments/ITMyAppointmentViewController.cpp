/*
 * Fills the shared own-invite list with the viewer's appointments. The base class drives paging
 * and search, and this class supplies the query, the row cell and the page that a tapped row
 * opens.
 */
#include "appointments/ITMyAppointmentViewController.h"

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "invitations/ITInvitationService.h"

std::shared_ptr<ITMyAppointmentTableViewCell> ITMyAppointmentTableViewCell::cellWithTableView(
    ITBaseTableView& tableView) {
  // A recycled cell of another class casts to null, so a fresh cell is made in its place.
  auto cell = std::dynamic_pointer_cast<ITMyAppointmentTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITMyAppointmentTableViewCell>();
}

ITMyAppointmentViewController::ITMyAppointmentViewController()
    : ITOwnInviteListController({ITStatusView::AttendeeList, "pro_icon_search_person", "tips_my_appoint_emtpy"}) {
  setTitle("我的赴约");
}

ITMyInviteInfoResp ITMyAppointmentViewController::fetch(const std::string& owner, const std::string& keyword,
                                                        int page) const {
  // Each page asks for kPageSize records, and the owner, keyword and page number pass through
  // unchanged.
  return ITInvitationService::getMyKeepAnAppointmentWithUserId(owner, keyword, kPageSize, page);
}

std::shared_ptr<ITOwnInviteCell> ITMyAppointmentViewController::dequeueCell(ITBaseTableView& table) {
  return ITMyAppointmentTableViewCell::cellWithTableView(table);
}

std::shared_ptr<plat::ViewController> ITMyAppointmentViewController::pageForRecord(ITMyInviteInfoRef record) {
  return ITkeepanappointmentDetailsController::initWithInviteInfo(std::move(record));
}
