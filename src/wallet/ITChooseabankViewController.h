#pragma once
// The user's bank cards: choose one for the withdrawal page, delete one with a swipe (the row goes once the server
// has deleted the card), or go on to add one. The withdrawal page hears of a choice at once and of the deletion of
// the card it showed whenever this page disappears. Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITkeepanSort.h"
#include "core/UIViewLinkmanTouch.h"
#include "platform/ui/TableView.h"
#include "wallet/ITAddthebankDelegate.h"
#include "wallet/ITBankCard.h"
#include "wallet/ITChooseabankDelegate.h"

class ITChooseabankViewController : public ITBaseViewController,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate,
                                    public ITAddthebankDelegate {
 public:
  ITChooseabankViewController();

  static constexpr const char* kReuseIdentifier = "ITChooseabankViewController";
  // The cards one user keeps at most (the service's bound).
  static constexpr size_t kMostCards = 20;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void getUserBankCardList();
  void setupTableFooterView();
  void addtheBankOperate();
  void addthebankSuccess() override;
  void deleteMessageWithModel(const ITBankCard& card);

  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath path) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCellEditingStyle style, plat::IndexPath path) override;
  bool hasCommitEditingStyle() const override { return true; }
  double heightForRow(plat::TableView& table, plat::IndexPath path) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath path) override;

  std::weak_ptr<ITChooseabankDelegate> delegate;
  std::optional<ITBankCard> defaultBankCard;
  bool isdefault = false;
  std::shared_ptr<plat::TableView> tableView;
  std::shared_ptr<UIViewLinkmanTouch> bottomView;
  const std::vector<ITBankCard>& data() const { return data_; }

 private:
  const std::vector<ITkeepanSort>& dataPlist();
  std::vector<ITBankCard> data_;
  std::optional<std::vector<ITkeepanSort>> dataPlist_;
};
