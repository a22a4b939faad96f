#pragma once
// The page "修改密码": the logged-in user's old password and the new one twice. A successful change logs the user
// out on this device and makes the login page the window's root. Refused input shows the close toast. Main thread
// only.

#include <memory>
#include <set>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class Label;
class ScrollView;
}  // namespace plat

class ITChangePasswordViewController : public ITBaseViewController, public plat::TextFieldDelegate {
 public:
  static std::shared_ptr<ITChangePasswordViewController> initWithUser(std::shared_ptr<ITUser> user);

  void viewDidLoad() override;
  void confirmBtnTouchUpInside();
  void loginOutViewRecognizer();
  static void tagsAliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias);

  bool shouldBeginEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;

  std::shared_ptr<ITUser> userInfo;
  std::shared_ptr<plat::Label> celePhoneLbl;
  std::shared_ptr<plat::TextField> oldPasswordTxt, newsPasswordTxt, confirmPasswordTxt;
  std::shared_ptr<plat::Button> confirmBtn;
  std::shared_ptr<plat::ScrollView> scrollView;

 private:
  explicit ITChangePasswordViewController(std::shared_ptr<ITUser> user);
  void addToastToView(const std::string& key);
};
