#pragma once
// The form that binds a new number in place of the current one (from the page that shows the number), or binds
// the first number of an outside-account user (from the statement page, its delegate, which is told the number).
// Main thread only.

#include <memory>
#include <string>

#include "accounts/ITTelephoneViewController.h"
#include "accounts/ITUpdateTelephoneViewControllerDelegate.h"

namespace plat {
class Label;
}

class ITUpdateTelephoneViewController : public ITTelephoneViewController {
 public:
  static std::shared_ptr<ITUpdateTelephoneViewController> initWithUser(std::shared_ptr<ITUser> user);

  void viewDidLoad() override;

  std::weak_ptr<ITUpdateTelephoneViewControllerDelegate> delegate;
  std::shared_ptr<plat::Label> currentTelephoneLbl;

 protected:
  explicit ITUpdateTelephoneViewController(std::shared_ptr<ITUser> user);
  bool refusesNumber(const std::string& number) override;
  void didBind(const std::string& number) override;
};
