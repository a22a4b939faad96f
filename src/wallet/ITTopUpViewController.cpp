/*
 * The top-up page reads an amount, asks the server for a charge order, hands that order to the
 * ITPayUtil instance and tells its delegate once the server confirms. A tap checks the amount into
 * money_ and startPay marks the form out. getOrderFormWithType then stores the server's id in
 * orderId_, after which paying_ is set and the payment starts with this page as its delegate.
 * paySuccess waits for the confirmation through whenConfirmed and pops the page; left_ then sends
 * error toasts to the key window. Leaving while paying asks the facade to drop a payment not yet
 * handed over.
 */
#include "wallet/ITTopUpViewController.h"

#include "core/AmountRule.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "wallet/ITBalanceOperationService.h"
#include "wallet/ITMoneyText.h"

using plat::Rect;

namespace {

// Builds a white row 50 points high, with its label inset by 15 on each side; a tap anywhere on
// the row runs the action.
std::shared_ptr<plat::View> payRow(const std::string& identifier, const std::string& title, double top, double width,
                                   std::function<void()> action) {
  auto row = plat::makeView<plat::View>(identifier, Rect(0, top, width, 50));
  row->setBackgroundColor(plat::Color::whiteColor());
  auto label = plat::makeView<plat::Label>(identifier + "Label", Rect(15, 0, width - 30, 50));
  label->setText(title);
  row->addSubview(label);
  row->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>(
      [action = std::move(action)](plat::GestureRecognizer&) { action(); }));
  return row;
}

}  // namespace

ITTopUpViewController::ITTopUpViewController() { setTitle("充值"); }

void ITTopUpViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::white(0.94));
  const double W = root.bounds().width();
  auto weak = weakSelf<ITTopUpViewController>();

  moneyField = plat::makeView<plat::TextField>("moneyField", Rect(15, 20, W - 30, 44));
  moneyField->setPlaceholder("请输入充值金额（元）");
  moneyField->setKeyboardType(plat::KeyboardType::DecimalPad);
  moneyField->setBackgroundColor(plat::Color::whiteColor());
  moneyField->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(self<ITTopUpViewController>()));
  root.addSubview(moneyField);

  // The rows hold the page weakly, so a tap after the page has gone does nothing.
  alipayView_ = payRow("alipayView", "支付宝支付", 90, W, [weak] {
    if (auto page = weak.lock()) page->alipayViewTapGestureRecognizer();
  });
  root.addSubview(alipayView_);
  paymentView_ = payRow("paymentView", "微信支付", 141, W, [weak] {
    if (auto page = weak.lock()) page->paymentViewTapGestureRecognizer();
  });
  root.addSubview(paymentView_);

  pay_ = ITPayUtil::shareInstance();
  // The page becomes the facade's delegate on load; startPayWithOderCode sets it again for each
  // payment.
  pay_->delegate = self<ITTopUpViewController>();
  // Only text changes of moneyField trigger the rounding.
  plat::Application::current().notificationCenter().addObserver(
      this, plat::kTextFieldTextDidChangeNotification,
      [weak](const plat::Notification&) {
        if (auto page = weak.lock()) page->computeexchangeWithtext();
      },
      moneyField.get());
}

void ITTopUpViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // A payment that has not reached its app yet opens nothing once the user has left; one the app holds stays open
  // for its answer.
  if (paying_) pay_->dropUnsent(orderId_);
  plat::Application::current().notificationCenter().removeObserver(this, plat::kTextFieldTextDidChangeNotification);
}

void ITTopUpViewController::computeexchangeWithtext() {
  const std::string text = moneyField->text();
  if (ITStringUtil::stringIsEmpty(text)) return;
  // The limit is compared in fen. An amount over it is replaced by the maximum and run once more;
  // the maximum is not above the limit, so the recursion ends there.
  if (core::amount::isAbove(text, kMaxMoney * 100)) {
    view()->endEditing(true);
    ITUIToastUtil::showRemindToastRes(kOverLimitText, view().get());
    moneyField->setText(ITMoneyText::whole(kMaxMoney));
    return computeexchangeWithtext();
  }
  // Any text that is no plain decimal is left as typed, for the check to refuse.
  if (auto rounded = core::amount::roundedToTwoPlaces(text)) moneyField->setText(*rounded);
}

bool ITTopUpViewController::verdictMoney() {
  // money_ is only changed when the check passes, and it is converted from the checked fen back to
  // yuan.
  const auto checked = core::amount::check(moneyField->text(), kMaxMoney * 100, kOverLimitText);
  if (!checked.fen) {
    ITUIToastUtil::showRemindToastRes(checked.refusal, view().get());
    return false;
  }
  money_ = core::amount::yuan(*checked.fen);
  return true;
}

void ITTopUpViewController::alipayViewTapGestureRecognizer() {
  // One charge order and one payment at a time: a tap while one is out, or after it was paid, sends nothing.
  if (formOut() || !verdictMoney()) return;
  startPay(ITPayUtil::kPayModeAlipay, "alipay");
}

void ITTopUpViewController::paymentViewTapGestureRecognizer() {
  if (formOut() || !verdictMoney()) return;
  // Without WeChat the alert offers the download; clickedButtonAtIndex opens the store for index
  // 1, the confirm button.
  if (!plat::WeChatApi::shared().isWXAppInstalled()) {
    auto alert =
        std::make_shared<plat::AlertView>("提示", "您未安装微信客户端，是否下载安装？",
                                          plat::WeakRef<plat::AlertViewDelegate>(self<ITTopUpViewController>()),
                                          std::string("取消"), std::vector<std::string>{"确定"});
    alert->show();
    return;
  }
  startPay(ITPayUtil::kPayModeWeChat, "WXPay");
}

void ITTopUpViewController::startPay(int32_t payMode, const std::string& type) {
  // beginForm comes first, so formOut refuses a second tap while this order is being made or paid.
  beginForm();
  showLoading();
  getOrderFormWithType(type, [weak = weakSelf<ITTopUpViewController>(), payMode] {
    auto page = weak.lock();
    // If the page has gone by the time the order comes back, no payment starts.
    if (!page) return;
    page->paying_ = true;
    const std::string& id = page->orderId_;
    // The server's order id is passed as the order code, the order id, the subject and the body.
    page->pay_->startPayWithOderCode(id, static_cast<float>(page->money_), id, id, id, payMode, page);
  });
}

void ITTopUpViewController::getOrderFormWithType(const std::string& type, std::function<void()> block) {
  sendForm<ITTopUpViewController>(
      [money = money_, type, userId = ITCommonUtil::getUserId()] {
        return ITBalanceOperationService::submitChargeApplicationWithSellerId(std::string(), money, type, userId);
      },
      [block = std::move(block)](const auto& shown, const ITBaseResultResp& reply) {
        // A failed reply, or one with an empty order id, ends the form through failError.
        if (!reply.isSuccessed() || ITStringUtil::stringIsEmpty(reply.result)) return shown->failError();
        shown->orderId_ = reply.result;
        block();
      });
}

void ITTopUpViewController::changeChargeApplicationStatusBlock() {
  // The facade confirms the paid order whether or not this page is still there; the page only hears the end. It
  // has popped itself on the payment's answer, so the end is heard even then: a refusal is told on the page below.
  pay_->whenConfirmed(orderId_, [self = self<ITTopUpViewController>()](ITPayUtil::Confirmation confirmation) {
    if (confirmation == ITPayUtil::Confirmation::Refused) return self->failError();
    self->dismissLoading();
    // For Later only the loading is dismissed; the delegate is not told.
    if (confirmation != ITPayUtil::Confirmation::Confirmed) return;
    if (auto listener = self->delegate.lock()) listener->topUpSuccess();
  });
}

void ITTopUpViewController::paySuccess(const std::string& orderId) {
  // Only the payment this page started counts.
  if (!paying_ || orderId != orderId_) return;
  // Cleared before the pop, so the disappearance it causes does not ask the facade to drop this
  // order.
  paying_ = false;
  // The facade has already started confirming by the time paySuccess runs, so this registers a
  // waiter rather than getting Later at once.
  changeChargeApplicationStatusBlock();
  // Set before the pop, so that any later failError toasts on the key window.
  left_ = true;
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void ITTopUpViewController::payFail(const std::any&, const std::string& errorMsg) {
  IT_LOG(errorMsg);
  // failError ends the form, so a new tap can start another payment.
  paying_ = false;
  failError();
}

void ITTopUpViewController::payCancel(const std::any&, const std::string& errorMsg) {
  IT_LOG(errorMsg);
  paying_ = false;
  // A cancel also ends the form, but shows the cancel toast instead of the error.
  endForm();
  dismissLoading();
  ITUIToastUtil::showRemindToastRes("tips_base_topup_cancel", view().get());
}

void ITTopUpViewController::failError() {
  endForm();
  dismissLoading();
  // After the page has left, the page below tells the user.
  plat::View* where = view().get();
  if (left_) {
    if (auto* window = plat::UiApplication::shared().keyWindow()) where = window;
  }
  ITUIToastUtil::showRemindToastRes("tips_base_topup_error", where);
}

bool ITTopUpViewController::shouldReturn(plat::TextField& field) {
  // Dismisses the keyboard on return.
  field.resignFirstResponder();
  return true;
}

void ITTopUpViewController::clickedButtonAtIndex(plat::AlertView&, int index) {
  if (index == 1) plat::UiApplication::shared().openURL(kWeChatStoreURL);
}
