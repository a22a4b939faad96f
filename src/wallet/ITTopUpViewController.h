#pragma once
// The top-up page: an amount, then the Alipay or the WeChat row. It makes a charge order on the server and pays it
// through the payment facade, which confirms the paid order to the server; when the page's delegate listens, it is
// told once the server has confirmed. Main thread only.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "wallet/ITPayUtil.h"
#include "wallet/ITTopUpDelegate.h"

namespace plat {
class View;
}

class ITTopUpViewController : public ITBaseViewController,
                              public ITPayUtilDelegate,
                              public plat::TextFieldDelegate,
                              public plat::AlertViewDelegate {
 public:
  ITTopUpViewController();

  std::weak_ptr<ITTopUpDelegate> delegate;
  std::shared_ptr<plat::TextField> moneyField;

  // The highest amount of one top-up, in yuan.
  static constexpr int kMaxMoney = 2000;
  static constexpr const char* kOverLimitText = "单次充值金额不能超过2000元";
  // Where the WeChat app is offered when it is missing.
  static constexpr const char* kWeChatStoreURL = "itms-apps://itunes.apple.com/cn/app/id414478124";

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void computeexchangeWithtext();
  bool verdictMoney();
  void alipayViewTapGestureRecognizer();
  void paymentViewTapGestureRecognizer();
  void getOrderFormWithType(const std::string& type, std::function<void()> block);
  void changeChargeApplicationStatusBlock();
  void failError();

  void paySuccess(const std::string& orderId) override;
  void payFail(const std::any& object, const std::string& errorMsg) override;
  void payCancel(const std::any& object, const std::string& errorMsg) override;
  bool shouldReturn(plat::TextField& field) override;
  void clickedButtonAtIndex(plat::AlertView& alert, int index) override;

  const std::string& orderId() const { return orderId_; }
  double money() const { return money_; }

 private:
  void startPay(int32_t payMode, const std::string& type);

  std::string orderId_;
  double money_ = 0;
  bool paying_ = false;
  bool left_ = false;
  std::shared_ptr<ITPayUtil> pay_;
  std::shared_ptr<plat::View> alipayView_;
  std::shared_ptr<plat::View> paymentView_;
};
