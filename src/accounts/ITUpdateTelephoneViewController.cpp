/*
 * A phone-binding form built on ITTelephoneViewController: it shows the user's current number
 * above the form, refuses that same number, and reports a bound number to a weakly held delegate.
 */
#include "accounts/ITUpdateTelephoneViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

ITUpdateTelephoneViewController::ITUpdateTelephoneViewController(std::shared_ptr<ITUser> user)
    : ITTelephoneViewController(std::move(user)) {
  formTop = 55;
}

std::shared_ptr<ITUpdateTelephoneViewController> ITUpdateTelephoneViewController::initWithUser(
    std::shared_ptr<ITUser> user) {
  // Uses new because the constructor is protected, out of reach of make_shared.
  return std::shared_ptr<ITUpdateTelephoneViewController>(new ITUpdateTelephoneViewController(std::move(user)));
}

void ITUpdateTelephoneViewController::viewDidLoad() {
  ITTelephoneViewController::viewDidLoad();
  currentTelephoneLbl =
      plat::makeView<plat::Label>("currentTelephoneLbl", plat::Rect(15, 15, view()->bounds().width() - 30, 30));
  currentTelephoneLbl->setText(userInfo->cellphone);
  scrollView->addSubview(currentTelephoneLbl);
}

// Exact match only, so rebinding the current number is refused and any other text passes this
// check.
bool ITUpdateTelephoneViewController::refusesNumber(const std::string& number) { return number == userInfo->cellphone; }

void ITUpdateTelephoneViewController::didBind(const std::string& number) {
  if (auto d = delegate.lock()) d->bindCellPhone(number);
}
