/*
 * Shows the user's bound mobile number and opens the change-number form on a tap. The label is
 * built once in viewDidLoad but refilled from the user in viewWillAppear, and the pushed form is
 * handed the same user pointer, so a number changed there shows when this page comes back on
 * screen.
 */
#include "accounts/ITSetTelephoneViewController.h"

#include "accounts/ITAccountFormView.h"
#include "accounts/ITUpdateTelephoneViewController.h"
#include "core/ITViewKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

ITSetTelephoneViewController::ITSetTelephoneViewController(std::shared_ptr<ITUser> user)
    : userInfo(user ? std::move(user) : std::make_shared<ITUser>()) {
  setTitle("绑定手机号");
}

std::shared_ptr<ITSetTelephoneViewController> ITSetTelephoneViewController::initWithUser(std::shared_ptr<ITUser> user) {
  return std::shared_ptr<ITSetTelephoneViewController>(new ITSetTelephoneViewController(std::move(user)));
}

void ITSetTelephoneViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  const double w = view()->bounds().width();
  userTelephoneTxt = plat::makeView<plat::Label>("userTelephoneTxt", plat::Rect(15, 15, w - 30, 30));
  view()->addSubview(userTelephoneTxt);
  updateTelephoneBtn = core::makeButton("updateTelephoneBtn", "更改号码", plat::Rect(15, 60, w - 30, 44));
  updateTelephoneBtn->addTarget(self<ITSetTelephoneViewController>(),
                                &ITSetTelephoneViewController::updateTelephoneBtnTouchUpInside,
                                plat::kControlEventTouchUpInside);
  view()->addSubview(updateTelephoneBtn);
}

void ITSetTelephoneViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Refilled on every appearance, not only at load, so a number changed on a page pushed from here
  // shows on return.
  userTelephoneTxt->setText(userInfo->cellphone);
}

void ITSetTelephoneViewController::updateTelephoneBtnTouchUpInside() {
  auto change = ITUpdateTelephoneViewController::initWithUser(userInfo);
  change->setTitle("更改号码");
  // With no navigation controller the tap does nothing.
  if (auto* nav = navigationController()) nav->pushViewController(change, true);
}
