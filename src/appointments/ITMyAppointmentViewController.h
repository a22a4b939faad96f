#pragma once
// The attendee's own appointments ("我的赴约"): each row headed by its publisher; a row opens the appointment
// details; its button signs in or evaluates. Main thread only.

#include <memory>

#include "invitations/ITOwnInviteListController.h"

class ITMyAppointmentTableViewCell : public ITOwnInviteCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITMyAppointmentTableViewCell";
  ITMyAppointmentTableViewCell() : ITOwnInviteCell(kReuseIdentifier, ITStatusView::AttendeeList, true) {}
  static std::shared_ptr<ITMyAppointmentTableViewCell> cellWithTableView(ITBaseTableView& tableView);
};

class ITMyAppointmentViewController : public ITOwnInviteListController {
 public:
  ITMyAppointmentViewController();

 protected:
  ITMyInviteInfoResp fetch(const std::string& owner, const std::string& keyword, int page) const override;
  std::shared_ptr<ITOwnInviteCell> dequeueCell(ITBaseTableView& table) override;
  std::shared_ptr<plat::ViewController> pageForRecord(ITMyInviteInfoRef record) override;
};
