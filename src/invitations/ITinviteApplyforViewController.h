#pragma once
// The applications other users sent to one invitation, in the server's order, twenty a page, each with a one-tap
// accept. An acceptance sets the shared record's status to "accepted", so the publisher's page shows the next step
// when the user comes back. Main thread only.

#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "invitations/ITInviteMessageCell.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "invitations/ITkeepanappointmentDetailsResult.h"

namespace plat {
class Control;
}

class ITinviteApplyforViewController : public ITBaseViewController,
                                       public ITBaseTableViewDelegate,
                                       public ITMessageCellDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITinviteApplyforViewController();
  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  void acceptClick(plat::Control& sender);
  void messageTapdelegate(const std::string& userId) override;

  std::string inviteId, invitestartTime, inviteendTime, invitesellerId;
  std::shared_ptr<ITkeepanappointmentDetailsResult> detailModel;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITinviteApplyforResponse>> pager;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
};
