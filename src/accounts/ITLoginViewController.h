#pragma once
// The login page: the window's root when nobody is logged in. A mobile number and a password, or an outside
// account (QQ, WeChat, Weibo) followed by the statement page; the ways to registration and to the reset of a
// forgotten password. Every way in ends by storing the server's user marked as logged in and making home the
// window's root. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class ImageView;
class ScrollView;
}  // namespace plat

class ITLoginViewController : public ITBaseViewController,
                              public plat::TextFieldDelegate,
                              public plat::AlertViewDelegate {
 public:
  // Blank text does nothing; "QQ" cancels the QQ platform, "WEIXIN" the WeChat one, any other text Weibo.
  static void authSwitchCancel(const std::string& partyType);

  // The end of every way in (phone login, outside-account login, registration): the server's user marked as the
  // logged-in one and stored, which unmarks every other row; then, only when it is stored, home becomes the
  // window's root. False, with the window unchanged, when the user could not be stored.
  static bool logInWithUser(ITUser user, bool animated);
  // Its first half alone: the user marked and stored for the next start-up to find, the window untouched.
  static bool storeLoggedInUser(ITUser user);
  // The store step of a login, with its one retry: a failed store drops and recreates the user table (only while
  // `*dropped` is false, which it then becomes) and stores again; a final failure shows "tips_login_failure" on
  // `view`, withdraws the outside authorisation of `partyType` and removes the user's half-written row. The window
  // is not touched. True when stored.
  static bool storeOrRetry(const ITUser& user, const std::string& partyType, bool& dropped, plat::View* view);

  void viewDidLoad() override;

  void logining();
  void registering();
  void forgotPassword();
  void loginingByQQ();
  void loginingByWeiXin();
  void longiningByWeiBo();
  // The last step of a phone login: the success toast, then store (retrying once) and go home.
  void insertUserToDBAndLogin(const ITUser& user, const std::string& thirdPartyType);

  bool shouldBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;
  void didDismissWithButtonIndex(plat::AlertView& alert, int index) override;

  std::shared_ptr<plat::TextField> userNameTxt, passwordTxt;
  std::shared_ptr<plat::Button> loginBtn, registerBtn, forgotBtn, thirdQQ, thirdWeiXin, thirdWeiBo;
  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::ImageView> heardImageView;
  std::optional<ITUser> partyUsers;
  bool isDropTable = false;

  // Where "确定" of the missing-WeChat alert leads.
  static constexpr const char* kWeChatStoreUrl = "itms-apps://itunes.apple.com/app/id414478124";

 private:
  void addToastToView(const std::string& key);
  void loginWithPlatform(int platform, const std::string& type);
  void presentForm(std::shared_ptr<plat::ViewController> page, const std::string& titleKey);
};
