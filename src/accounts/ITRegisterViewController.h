#pragma once
// Registration by invitation: the new user's mobile number, the SMS code sent to it, a password and the mobile
// number of the referrer. After the referrer check and the register call the user chooses whether to certify the
// real name now or later (stored in the home page's two one-shot flags) and is logged in with the same number and
// password, ending like every login: stored as the logged-in user, home the window's root. A registration whose
// login fails is not sent again: the page says so and its button tries the login alone. Presented modally by the
// login page. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class Label;
class ScrollView;
}  // namespace plat

struct ITUser;
class ITVerifyCodeView;

class ITRegisterViewController : public ITBaseViewController,
                                 public plat::TextFieldDelegate,
                                 public plat::AlertViewDelegate {
 public:
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void goBackAction();
  void verifySender();
  void protocolSender();
  void protocolViewRecognizer();
  void registeringSender();
  void getRegisterWithType(const std::string& type, const std::string& accoutNo, const std::string& password,
                           const std::string& veriCode, const std::string& referee);
  void didDismissWithButtonIndex(plat::AlertView& alert, int index) override;
  void logining();
  void insertDB(const ITUser& user);

  bool shouldBeginEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;

  std::shared_ptr<plat::TextField> userNameTxt, verifyTxt, passwordTxt, confirmationTxt;
  std::shared_ptr<ITVerifyCodeView> verifyView;
  std::shared_ptr<plat::Button> protocoalBtn, protocolTextBtn, registerBtn;
  // Shown once the number is registered and the login after it failed: the button now tries the login again.
  std::shared_ptr<plat::Label> registerDoneView;
  std::shared_ptr<plat::ScrollView> scrollView;
  std::string loginOpenControllerType;

 private:
  void addToastToView(const std::string& key);
  // The registration is done but the user is not logged in: the form is fixed as registered, the page says so and
  // gives the button back for the login alone.
  void offerLoginAgain();
  bool registered_ = false;
};
