#pragma once
// The page "绑定手机号": the bound number, shown again each time the page comes on screen, and the way to change
// it. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

namespace plat {
class Button;
class Label;
}  // namespace plat

class ITSetTelephoneViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITSetTelephoneViewController> initWithUser(std::shared_ptr<ITUser> user);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void updateTelephoneBtnTouchUpInside();

  std::shared_ptr<ITUser> userInfo;
  std::shared_ptr<plat::Label> userTelephoneTxt;
  std::shared_ptr<plat::Button> updateTelephoneBtn;

 private:
  explicit ITSetTelephoneViewController(std::shared_ptr<ITUser> user);
};
