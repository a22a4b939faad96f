#pragma once
// The publisher's own invitations ("我的邀约"): a row opens the publisher's page; its button signs in or evaluates.
// Main thread only.

#include <memory>

#include "invitations/ITOwnInviteListController.h"

class ITMyVarudazTableViewCell : public ITOwnInviteCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITMyVarudazTableViewCell";
  ITMyVarudazTableViewCell() : ITOwnInviteCell(kReuseIdentifier, ITStatusView::PublisherList, false) {}
  static std::shared_ptr<ITMyVarudazTableViewCell> cellWithTableView(ITBaseTableView& tableView);
};

class ITMyVarudazViewController : public ITOwnInviteListController {
 public:
  ITMyVarudazViewController();

 protected:
  ITMyInviteInfoResp fetch(const std::string& owner, const std::string& keyword, int page) const override;
  std::shared_ptr<ITOwnInviteCell> dequeueCell(ITBaseTableView& table) override;
  std::shared_ptr<plat::ViewController> pageForRecord(ITMyInviteInfoRef record) override;
};
