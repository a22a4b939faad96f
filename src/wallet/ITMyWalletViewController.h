#pragma once
// The wallet's home: the balance, the paged list of bills, and the ways to the top-up and withdrawal pages. It reads
// the balance and the first page of bills on load and whenever the server takes a paid top-up or a withdrawal while
// it is in the window: at once when it is on screen, else as it comes back on screen or when the withdrawal page
// tells it (each load first settles the user's paid top-ups that the server has not confirmed yet), and the balance
// again with each pull-down of the bills. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITListPager.h"
#include "wallet/ITTopUpDelegate.h"
#include "wallet/ITWalletListResponse.h"
#include "wallet/ITWithdrawDepositDelegate.h"

namespace plat {
class Label;
class Button;
class ImageView;
}  // namespace plat

class ITMyWalletViewController : public ITBaseViewController,
                                 public ITBaseTableViewDelegate,
                                 public ITTopUpDelegate,
                                 public ITWithdrawDepositDelegate {
 public:
  ITMyWalletViewController();
  ~ITMyWalletViewController() override;

  static constexpr int kPageSize = 20;

  void viewDidLoad() override;
  void setupUI();
  void userImageViewRadius();
  void loadInfo();
  void getBalanceInfo();
  void setModels(const ITUser& user);

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  void topUpTouchUpInside();
  void withdrawDepositTouchUpInside();
  void topUpSuccess() override;
  void withdrawDepositSuccess() override;

  std::shared_ptr<plat::Label> balanceLabel;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITWalletListResponse>> pager;
  std::shared_ptr<plat::View> userImage_View;
  std::shared_ptr<plat::ImageView> userImageView;
  std::shared_ptr<plat::Button> topUpBtn;
  std::shared_ptr<plat::Button> withdrawDepositBtn;

 private:
  // The server moved money: the balance and bills are read now when this page is on screen, else once it is again.
  void balanceMoved();
  void refreshShown() override;
  // The balance was asked for with the bills' coming first page.
  bool balanceAsked_ = false;
  // From loadInfo until its pending top-ups are settled: a confirmation of one of them reads nothing again, since
  // loadInfo reads the balance and bills once they are.
  bool settling_ = false;
};
