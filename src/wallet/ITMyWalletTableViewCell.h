#pragma once
// One bill of the wallet page: the signed amount, what the movement was, and its day. Main thread only.

#include <memory>

#include "platform/ui/TableView.h"
#include "wallet/ITWalletModel.h"

class ITBaseTableView;

class ITMyWalletTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITMyWalletTableViewCell";
  static constexpr double kHeight = 60;

  ITMyWalletTableViewCell();
  static std::shared_ptr<ITMyWalletTableViewCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path);
  void setCellmodel(const ITWalletModel& model);

  std::shared_ptr<plat::Label> amount;
  std::shared_ptr<plat::Label> walletType;
  std::shared_ptr<plat::Label> TimeLabel;
};
