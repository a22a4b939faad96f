#pragma once
// The reset of a forgotten password: the account's mobile number, a code of type "RESETVERICODE" sent to it and
// the new password twice. Presented modally by the login page, to which a successful reset returns. Main thread
// only.

#include <memory>

#include "core/ITBaseViewController.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class ScrollView;
}  // namespace plat

class ITVerifyCodeView;

class ITForgotPasswordController : public ITBaseViewController, public plat::TextFieldDelegate {
 public:
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void goBackAction();
  void verifySender();
  void registeringSender();

  bool shouldBeginEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;

  std::shared_ptr<plat::TextField> userNameTxt, verifyTxt, passwordTxt, confirmationTxt;
  std::shared_ptr<ITVerifyCodeView> verifyView;
  std::shared_ptr<plat::Button> registerBtn;
  std::shared_ptr<plat::ScrollView> scrollView;

 private:
  void addToastToView(const std::string& key);
};
