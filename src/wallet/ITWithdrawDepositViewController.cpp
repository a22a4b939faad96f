/*
 * Runs the withdrawal page. viewDidLoad builds the two card rows, the balance label, the amount
 * field, the fee prompt and the button, and subscribes to the card-deleted and top-up-confirmed
 * notifications. It then starts three independent server reads (the default card, the balance, and
 * the month's withdrawal count and rate), whose replies reach the page through whileShown. While
 * the page is on screen, each edit of the amount is capped, rounded and re-priced. A tap on the
 * button checks the amount with verdictMoney, then sends one withdrawal order; a success is posted
 * to the wallet on any screen, and the delegate is told only when the success toast ends with the
 * page still in the window.
 */
#include "wallet/ITWithdrawDepositViewController.h"

#include <cstdio>

#include "core/AmountRule.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextValue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "wallet/ITBalanceOperationService.h"
#include "wallet/ITChooseabankViewController.h"
#include "wallet/ITMoneyText.h"
#include "wallet/WalletNotifications.h"

using plat::Rect;

namespace {

// One decimal place as printf rounds it, so 12.34 gives "12.3"; snprintf truncates instead of
// writing past the buffer.
std::string feeText(double fee) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%0.1f", fee);
  return buffer;
}

}  // namespace

ITWithdrawDepositViewController::ITWithdrawDepositViewController() { setTitle("提现"); }

// Removes only the two observers viewDidLoad added; the text-change observer is removed in
// viewWillDisappear.
ITWithdrawDepositViewController::~ITWithdrawDepositViewController() {
  auto& center = plat::Application::current().notificationCenter();
  center.removeObserver(this, wallet::kBankCardDeletedNotification);
  center.removeObserver(this, wallet::kTopUpConfirmedNotification);
}

// The bank list is read from the bundle on first use and kept for the page's life; setupBank
// matches the card's bank name against each entry's label.
const std::vector<ITkeepanSort>& ITWithdrawDepositViewController::data() {
  if (!data_) data_ = ITkeepanSort::sortsInBundleList("addBank.plist");
  return *data_;
}

void ITWithdrawDepositViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::white(0.94));
  const double W = root.bounds().width();
  // `me` becomes the field's weak delegate and the button's target; the gesture and text callbacks
  // capture a weak reference instead.
  auto me = self<ITWithdrawDepositViewController>();

  // Both card rows share one frame at y 15 and exactly one is visible: addBankView until a card is
  // shown, showBankView after (see showCard and deletebankSuccess).
  addBankView = plat::makeView<UIViewLinkmanTouch>("addBankView", Rect(0, 15, W, 60));
  addBankView->setBackgroundColor(plat::Color::whiteColor());
  core::makeLabel("addBankLabel", Rect(15, 0, W - 30, 60), addBankView.get())->setText("请选择银行卡");
  root.addSubview(addBankView);
  showBankView = plat::makeView<UIViewLinkmanTouch>("showBankView", Rect(0, 15, W, 60));
  showBankView->setBackgroundColor(plat::Color::whiteColor());
  showBankView->setHidden(true);
  bankImageView = plat::makeView<plat::ImageView>("bankImageView", Rect(15, 10, 40, 40));
  showBankView->addSubview(bankImageView);
  bankNameLabel = core::makeLabel("bankNameLabel", Rect(65, 8, W - 80, 22), showBankView.get());
  bankCardNumberLabel = core::makeLabel("bankCardNumberLabel", Rect(65, 32, W - 80, 20), showBankView.get());
  root.addSubview(showBankView);

  usableMoneyLabel = core::makeLabel("usableMoneyLabel", Rect(15, 85, W - 30, 30), &root);
  moneyField = plat::makeView<plat::TextField>("moneyField", Rect(15, 120, W - 30, 44));
  moneyField->setPlaceholder("请输入提现金额（元）");
  moneyField->setKeyboardType(plat::KeyboardType::DecimalPad);
  moneyField->setBackgroundColor(plat::Color::whiteColor());
  moneyField->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(me));
  root.addSubview(moneyField);

  // Hidden until getInterest succeeds; its three labels read as prompt, then the count or fee,
  // then the unit.
  promotView = plat::makeView<plat::View>("promotView", Rect(15, 170, W - 30, 30));
  promotView->setHidden(true);
  promptLabel = core::makeLabel("promptLabel", Rect(0, 0, 220, 30), promotView.get());
  handlingchargeLabel = core::makeLabel("handlingchargeLabel", Rect(220, 0, 60, 30), promotView.get());
  frequencyOrprimary = core::makeLabel("frequencyOrprimary", Rect(280, 0, 30, 30), promotView.get());
  root.addSubview(promotView);

  withdrawBtn = plat::makeView<plat::Button>("withdrawBtn", Rect(15, 220, W - 30, 44));
  withdrawBtn->setTitle("提现");
  withdrawBtn->setTitleColor(plat::Color::black());
  withdrawBtn->addTarget(me, &ITWithdrawDepositViewController::withdrawDepositOperate,
                         plat::kControlEventTouchUpInside);
  root.addSubview(withdrawBtn);

  // The chosen card deleted on the server (its list may have been left before the answer) is no choice any more.
  plat::Application::current().notificationCenter().addObserver(
      this, wallet::kBankCardDeletedNotification,
      whileShown<ITWithdrawDepositViewController>([](const auto& page, const plat::Notification& deleted) {
        // Only a deletion of the card now shown clears it; deletebankSuccess also sets userChose_,
        // so a late default-card reply cannot put a card back.
        if (page->model && page->model->cardId == wallet::deletedBankCardId(deleted)) page->deletebankSuccess();
      }));
  // A top-up the server took while this page is in the window (its payment app may answer only now) is money the
  // user can withdraw.
  plat::Application::current().notificationCenter().addObserver(
      this, wallet::kTopUpConfirmedNotification,
      whileShown<ITWithdrawDepositViewController>(
          [](const auto& page, const plat::Notification&) { page->markShownStale(); }));

  // The indicator comes down only with the reply to the latest balance read (see getBalanceInfo).
  showLoading();
  // The three reads run at once and may answer in any order; each reply touches only its own part
  // of the page.
  getDefaultBankCard();
  getBalanceInfo();
  getInterest();
  setupGestureRecognizer();
}

// The text-change observer exists only while the page is on screen: it is added on each
// appearance, removed in viewWillDisappear, and limited to moneyField, so edits in other fields
// are ignored.
void ITWithdrawDepositViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  auto weak = weakSelf<ITWithdrawDepositViewController>();
  plat::Application::current().notificationCenter().addObserver(
      this, plat::kTextFieldTextDidChangeNotification,
      [weak](const plat::Notification&) {
        // Through the weak reference the observer does not keep the page alive; after the page is
        // gone the edit is ignored.
        if (auto page = weak.lock()) page->computeexchangeWithtext();
      },
      moneyField.get());
}

void ITWithdrawDepositViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  plat::Application::current().notificationCenter().removeObserver(this, plat::kTextFieldTextDidChangeNotification);
}

void ITWithdrawDepositViewController::setupGestureRecognizer() {
  auto weak = weakSelf<ITWithdrawDepositViewController>();
  // Both rows open the bank chooser, so a tap works whether the empty row or the chosen card is
  // visible.
  for (auto* area : {static_cast<plat::View*>(addBankView.get()), static_cast<plat::View*>(showBankView.get())}) {
    area->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
      if (auto page = weak.lock()) page->chooseabankGestureRecognizer();
    }));
  }
}

void ITWithdrawDepositViewController::getDefaultBankCard() {
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId()] { return ITBalanceOperationService::getDefaultBankCardWithuserId(userId); },
      whileShown<ITWithdrawDepositViewController>([](const auto& shown, ITWithdrawDepositResponse reply) {
        // The server's default is only a first suggestion: a card the user picked meanwhile stays.
        if (shown->userChose_ || !reply.isSuccessed() || reply.result.cardId.empty()) return;
        // showCard leaves userChose_ false, so a card the user picks later still replaces this
        // default.
        shown->showCard(reply.result);
      }));
}

void ITWithdrawDepositViewController::getBalanceInfo() {
  // Each read takes the next number, and its reply compares that number with the counter when it
  // arrives. With reads 1 and 2 both out, the reply to read 1 is dropped, even if it arrives last.
  const uint64_t read = ++balanceReads_;
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId()] { return ITBalanceOperationService::getMyBalanceWithUserId(userId); },
      whileShown<ITWithdrawDepositViewController>([read](const auto& shown, ITWalletResponse reply) {
        // Replies come in any order: one asked before a later read may hold the balance from before the top-up that
        // read is for, and the indicator stays up for that read.
        if (read != shown->balanceReads_) return;
        // A failed read keeps the old balance and label but still ends the indicator.
        if (reply.isSuccessed()) shown->setMoney(reply.result);
        shown->dismissLoading();
      }));
}

// getBalanceInfo bumps balanceReads_, so any reply to an earlier read still in flight is ignored.
void ITWithdrawDepositViewController::refreshShown() {
  showLoading();
  getBalanceInfo();
}

void ITWithdrawDepositViewController::getInterest() {
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId()] { return ITBalanceOperationService::getInterestWithuserId(userId); },
      whileShown<ITWithdrawDepositViewController>([](const auto& shown, ITExchangeResponse reply) {
        // Hidden first so that a failed read leaves the prompt hidden with empty fee text.
        shown->promotView->setHidden(true);
        if (!reply.isSuccessed()) return shown->handlingchargeLabel->setText("");
        shown->promotView->setHidden(false);
        // Both values are kept for computeexchangeWithtext, which prices the fee from them.
        shown->withdrawCount_ = reply.result.withdrawCount;
        shown->exchangeRate_ = reply.result.exchangeRate;
        // With 3 free withdrawals and a count of 1 the prompt shows 2 left. At 3 or more it shows
        // a fee of 0 until an amount is typed.
        if (shown->withdrawCount_ < kFreeWithdrawals) {
          shown->promptLabel->setText("本月还可免费提现");
          shown->handlingchargeLabel->setText(std::to_string(kFreeWithdrawals - shown->withdrawCount_));
          shown->frequencyOrprimary->setText("次");
        } else {
          shown->promptLabel->setText("免费提现机会已用完，本次手续费");
          shown->handlingchargeLabel->setText("0");
          shown->frequencyOrprimary->setText("元");
        }
      }));
}

// Gives the chooser the current card (or none) and this page as its delegate; it answers through
// chooseabankSuccess or deletebankSuccess. Without a navigation controller nothing opens.
void ITWithdrawDepositViewController::chooseabankGestureRecognizer() {
  auto page = std::make_shared<ITChooseabankViewController>();
  page->delegate = self<ITWithdrawDepositViewController>();
  page->defaultBankCard = model;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITWithdrawDepositViewController::chooseabankSuccess(const ITBankCard& card) {
  // Marks the card as the user's choice, so a default-card reply that arrives later cannot replace
  // it.
  userChose_ = true;
  showCard(card);
}

void ITWithdrawDepositViewController::showCard(const ITBankCard& card) {
  // Set before setupBank, which reads `model` to fill the labels.
  model = card;
  setupBank();
  addBankView->setHidden(true);
  showBankView->setHidden(false);
}

void ITWithdrawDepositViewController::deletebankSuccess() {
  // Clearing the row counts as a choice: a default-card reply that arrives later leaves the row
  // empty.
  userChose_ = true;
  model.reset();
  addBankView->setHidden(false);
  showBankView->setHidden(true);
}

void ITWithdrawDepositViewController::setupBank() {
  // With no card, or a card with an empty id, the labels keep their old text.
  if (!model || model->cardId.empty()) return;
  for (const auto& bank : data()) {
    // A bank whose name matches no label in the list leaves the labels unchanged. The image name
    // is the entry's brevityName followed by "_image".
    if (bank.label != model->bankName) continue;
    bankNameLabel->setText(model->bankName);
    bankImageView->setImage(plat::Image::named(bank.brevityName + "_image"));
    // When the helper returns no text, the label shows only the prefix and the suffix.
    bankCardNumberLabel->setText(
        "尾号" + ITStringUtil::substringWithRangeWithString(model->bankCardNumber, 4).value_or("") + "储蓄卡");
    return;
  }
}

void ITWithdrawDepositViewController::setMoney(const ITUser& user) {
  // The label shows the formatted balance, and userBalance keeps the raw number that verdictMoney
  // checks against.
  usableMoneyLabel->setText(ITStringUtil::formattingMoneyWithmoney(user.userBalance, true));
  userBalance = user.userBalance;
}

void ITWithdrawDepositViewController::sertCurrentMoney(const std::string& text) {
  // Text that is not a plain amount counts as 0.
  money_ = core::amount::yuan(core::amount::plainValue(text).value_or(0));
}

void ITWithdrawDepositViewController::computeexchangeWithtext() {
  const std::string text = moneyField->text();
  // An empty field means an amount of 0, and once the free withdrawals are used up the fee reads
  // 0.0.
  if (ITStringUtil::stringIsEmpty(text)) {
    money_ = 0;
    if (withdrawCount_ >= kFreeWithdrawals) handlingchargeLabel->setText("0.0");
    return;
  }
  // The limit in fen: 10000 yuan is 1,000,000 fen. Above it, the keyboard closes, a toast warns,
  // the field is set to the whole limit, and the method runs again on that text.
  if (core::amount::isAbove(text, kMaxMoney * 100)) {
    view()->endEditing(true);
    ITUIToastUtil::showRemindToastRes(kOverLimitText, view().get());
    moneyField->setText(ITMoneyText::whole(kMaxMoney));
    return computeexchangeWithtext();
  }
  // More than two places are rounded to two, and that ends the rule for this change; any text that is no plain
  // decimal is left as typed, for the check to refuse.
  if (auto rounded = core::amount::roundedToTwoPlaces(text)) return moneyField->setText(*rounded);
  // Reached with text inside the limit and needing no rounding; text that is not a decimal leaves
  // money_ at 0.
  sertCurrentMoney(text);
  if (withdrawCount_ >= kFreeWithdrawals) {
    // The rate is read as a whole number of percent: its leading whole number, any fraction in its text dropped
    // ("1.5" is 1), 0 without one, a number past the range of int clamped to it.
    const double fee = (money_ / 100) * plat::textIntValue(exchangeRate_);
    // With money_ 500 and rate "2", the fee is 500 / 100 * 2 = 10, shown as "10.0".
    handlingchargeLabel->setText(feeText(fee));
  }
}

// The checks run in order and the first refusal wins: a card with a number, the text against the
// limit, at least kMinFen, a positive balance, then no more than the balance. Only that refusal is
// toasted, and true means the order may be sent.
bool ITWithdrawDepositViewController::verdictMoney() {
  const std::string text = moneyField->text();
  const char* refusal = nullptr;
  if (!model || ITStringUtil::stringIsEmpty(model->bankCardNumber)) {
    refusal = "tips_empty_select_bankcard";
  } else if (const auto checked = core::amount::check(text, kMaxMoney * 100, kOverLimitText); checked.refusal) {
    refusal = checked.refusal;
  } else {
    // money_ is refreshed from the checked text here, so the order sends the amount just verified
    // even if no change notification ran.
    sertCurrentMoney(text);
    // For example, 0.99 yuan is 99 fen, below 100, and is refused.
    if (*checked.fen < kMinFen) {
      refusal = "tips_empty_input_money_lessthan_onehundred";
    } else if (userBalance <= 0) {
      refusal = "tips_empty_not_sufficientfunds";
    } else if (*checked.fen > core::amount::nearestFen(userBalance).value_or(0)) {
      // In whole fen: as doubles, an amount typed with the balance's own digits can be a hair above it. A balance
      // no Fen holds is none to take from.
      refusal = "tips_empty_input_money_greaterhan_usable";
    }
  }
  if (refusal) ITUIToastUtil::showRemindToastRes(refusal, view().get());
  return refusal == nullptr;
}

void ITWithdrawDepositViewController::withdrawDepositOperate() {
  // One withdrawal at a time: a tap while one is out, or after it went through, sends nothing.
  if (formOut() || !verdictMoney()) return;
  // beginForm marks the order as out before it is sent. endForm runs only on a failure, so after a
  // success further taps send nothing.
  beginForm();
  submitWithdrawChargeApplication();
}

void ITWithdrawDepositViewController::submitWithdrawChargeApplication() {
  showLoading();
  sendForm<ITWithdrawDepositViewController>(
      [userId = ITCommonUtil::getUserId(), money = money_, cardId = model->cardId] {
        return ITBalanceOperationService::submitWithdrawChargeApplicationWithUserId(userId, std::string(), money,
                                                                                    cardId);
      },
      // The money has left the balance whatever the screen: the wallet hears so even when the user went back
      // before the toast that tells it ended.
      [](const ITBaseResultResp& reply) {
        // Only a successful reply whose result is exactly "SUCCESS" counts as money taken.
        if (reply.isSuccessed() && reply.result == "SUCCESS") {
          plat::Application::current().notificationCenter().post(wallet::kWithdrawalTakenNotification);
        }
      },
      [](const auto& shown, const ITBaseResultResp& reply) {
        // The indicator comes down for any reply, success or not.
        shown->dismissLoading();
        if (!reply.isSuccessed() || reply.result != "SUCCESS") {
          // Reopens the form so the user can tap again after a failure.
          shown->endForm();
          return ITUIToastUtil::showCloseToastRes("tips_base_withdrawdeposit_error", shown->view().get());
        }
        // The delegate is told and the page pops only if the page is still in the window when the
        // success toast ends.
        ITUIToastUtil::showCompleteToastRes("tips_base_withdrawdeposit_success", shown->view().get(),
                                            plat::whileInWindow(shown, [](const auto& again) {
                                              if (auto listener = again->delegate.lock())
                                                listener->withdrawDepositSuccess();
                                              again->back();
                                            }));
      });
}

void ITWithdrawDepositViewController::back() {
  // Without a navigation controller the page stays.
  if (auto* nav = navigationController()) nav->popViewController(true);
}
