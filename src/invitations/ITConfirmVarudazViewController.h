#pragma once
// The confirmed participants of one invitation: the users whose applications were accepted, asked of the server by
// their states and paged by the server's own total, each row opening the participant's profile. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseMJTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"

class ITConfirmVarudazViewController : public ITBaseViewController,
                                       public ITBaseTableViewDelegate,
                                       public ITTableViewMJDelegate,
                                       public ITEmptyAndErrorViewDelegate {
 public:
  static constexpr int kPageSize = 20;
  // The application states of a confirmed participant, as the server takes them.
  static constexpr const char* kConfirmedStates = "accepted;evaluate;achieve";

  ITConfirmVarudazViewController();
  void viewDidLoad() override;

  void pullDown(int page) override;
  bool hasPullDown() const override { return true; }
  void pullUp(int page) override;
  bool hasPullUp() const override { return true; }
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void retry() override;
  bool hasRetry() const override { return true; }
  void linkUserInfoWithUserId(const std::string& userId);

  std::string inviteId;
  std::shared_ptr<ITBaseMJTableView> tableView;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
};
