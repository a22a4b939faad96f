#pragma once
// The withdrawal page: the card to pay to (the server's default card until the user picks one), the usable balance
// (read again when the server takes a top-up while the page is in the window: at once on screen, else as it shows
// again), the month's free withdrawals or fee, the amount with its checks in whole fen, and the withdrawal order. Main
// thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITkeepanSort.h"
#include "core/UIViewLinkmanTouch.h"
#include "platform/ui/TextField.h"
#include "wallet/ITBankCard.h"
#include "wallet/ITChooseabankDelegate.h"
#include "wallet/ITWithdrawDepositDelegate.h"

namespace plat {
class Label;
class Button;
class ImageView;
}  // namespace plat

class ITWithdrawDepositViewController : public ITBaseViewController,
                                        public ITChooseabankDelegate,
                                        public plat::TextFieldDelegate {
 public:
  ITWithdrawDepositViewController();
  ~ITWithdrawDepositViewController() override;

  // The highest amount of one withdrawal, in yuan, and the free withdrawals of a month.
  static constexpr int kMaxMoney = 10000;
  // The least amount of one withdrawal: one yuan, in fen.
  static constexpr int64_t kMinFen = 100;
  static constexpr const char* kOverLimitText = "单次提现金额不能超过1万元";
  static constexpr int64_t kFreeWithdrawals = 3;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void getDefaultBankCard();
  void getBalanceInfo();
  void getInterest();
  void setupGestureRecognizer();
  void chooseabankGestureRecognizer();
  void chooseabankSuccess(const ITBankCard& card) override;
  void deletebankSuccess() override;
  void setupBank();
  void setMoney(const ITUser& user);
  void sertCurrentMoney(const std::string& text);
  void computeexchangeWithtext();
  bool verdictMoney();
  void withdrawDepositOperate();
  void submitWithdrawChargeApplication();
  void back();

  std::weak_ptr<ITWithdrawDepositDelegate> delegate;
  double userBalance = 0;
  std::optional<ITBankCard> model;

  std::shared_ptr<plat::ImageView> bankImageView;
  std::shared_ptr<plat::Label> bankCardNumberLabel;
  std::shared_ptr<plat::Label> bankNameLabel;
  std::shared_ptr<plat::Label> frequencyOrprimary;
  std::shared_ptr<plat::Label> handlingchargeLabel;
  std::shared_ptr<plat::Label> promptLabel;
  std::shared_ptr<plat::Label> usableMoneyLabel;
  std::shared_ptr<plat::TextField> moneyField;
  std::shared_ptr<plat::View> promotView;
  std::shared_ptr<UIViewLinkmanTouch> addBankView;
  std::shared_ptr<UIViewLinkmanTouch> showBankView;
  std::shared_ptr<plat::Button> withdrawBtn;

  double money() const { return money_; }
  int64_t withdrawCount() const { return withdrawCount_; }

 private:
  const std::vector<ITkeepanSort>& data();
  // The usable balance read again (a top-up the server took), as the page loads it: the indicator up until the
  // balance's reply.
  void refreshShown() override;
  void showCard(const ITBankCard& card);
  // A card counts as the choice only when the user has made none yet.
  bool userChose_ = false;
  // The balance reads asked for; only the last one's reply counts.
  uint64_t balanceReads_ = 0;
  double money_ = 0;
  int64_t withdrawCount_ = 0;
  std::string exchangeRate_;
  std::optional<std::vector<ITkeepanSort>> data_;
};
