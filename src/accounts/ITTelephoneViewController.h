#pragma once
// The form that binds a mobile number to a user who has none (the settings page opens it): the new number, a code
// of type "BINDCELLPHONE" sent to it, and the bind. The user object is shared with the page that opened the form,
// so the bound number shows there at once. ITUpdateTelephoneViewController is the same form in place of a current
// number. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class ScrollView;
}  // namespace plat

class ITVerifyCodeView;

class ITTelephoneViewController : public ITBaseViewController, public plat::TextFieldDelegate {
 public:
  static std::shared_ptr<ITTelephoneViewController> initWithUser(std::shared_ptr<ITUser> user);

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void verifyBtnTouchUpInside();
  void confirmBtnTouchUpInside();
  void back();

  bool shouldBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;

  std::shared_ptr<ITUser> userInfo;
  std::shared_ptr<plat::TextField> userNameTxt, verifyTxt;
  std::shared_ptr<ITVerifyCodeView> verifyView;
  std::shared_ptr<plat::Button> confirmBtn;
  std::shared_ptr<plat::ScrollView> scrollView;

 protected:
  explicit ITTelephoneViewController(std::shared_ptr<ITUser> user);
  // The change form's extra check and report; the bind form has neither.
  virtual bool refusesNumber(const std::string& /*number*/) { return false; }
  virtual void didBind(const std::string& /*number*/) {}
  // Where the form starts below the page's own views.
  double formTop = 15;

 private:
  void addToastToView(const std::string& key);
};
