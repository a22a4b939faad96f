#pragma once
// The page "声明" that follows a successful outside-account login: the statement, confirmed by the user; a user
// without a mobile number binds one first (the phone-binding page reports back through bindCellPhone). The
// confirmation stores the user marked as logged in and makes home the window's root. Main thread only.

#include <memory>

#include "accounts/ITUpdateTelephoneViewControllerDelegate.h"
#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

namespace plat {
class Button;
class Label;
}  // namespace plat

class ITstatementViewController : public ITBaseViewController, public ITUpdateTelephoneViewControllerDelegate {
 public:
  // `user`: the reply's user, the one stored; `partyUsers`: the user built from the outside profile.
  ITstatementViewController(ITUser replyUser, ITUser outsideUser);

  void viewDidLoad() override;
  void ClickBtn();
  void insertDB(ITUser user);
  void insertUserToDBAndLogin(const ITUser& user, const std::string& thirdPartyType);
  void bindCellPhone(const std::string& cellphone) override;

  std::shared_ptr<ITUser> user;
  ITUser partyUsers;
  bool isDropTable = false;
  std::shared_ptr<plat::Label> content;
  std::shared_ptr<plat::Button> confirmBtn;

 private:
  // S2 steps 3 and 4: the portrait name completed, then stored.
  void finish(ITUser user);
};
