#pragma once
// The confirmed participants of one invitation: the users whose applications were accepted, asked of the server by
// their states and paged by the server's own total, each row opening the participant's profile. Main thread only.

#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "invitations/ITinviteApplyforResponse.h"

class ITConfirmVarudazViewController : public ITBaseViewController, public ITBaseTableViewDelegate {
 public:
  static constexpr int kPageSize = 20;
  // The application states of a confirmed participant, as the server takes them.
  static constexpr const char* kConfirmedStates = "accepted;evaluate;achieve";

  ITConfirmVarudazViewController();
  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void linkUserInfoWithUserId(const std::string& userId);

  std::string inviteId;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITinviteApplyforResponse>> pager;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
};
