#pragma once
// The login page as far as the shell needs it: the window's root when nobody is logged in, the withdrawal of an
// outside account's stored authorisation, and the step every way in ends with. The login form comes with the
// account pages. Main thread only.

#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

class ITLoginViewController : public ITBaseViewController {
 public:
  // Blank text does nothing; "QQ" cancels the QQ platform, "WEIXIN" the WeChat one, any other text Weibo.
  static void authSwitchCancel(const std::string& partyType);

  // The end of every way in (phone login, outside-account login, registration): the server's user marked as the
  // logged-in one and stored, which unmarks every other row; then, only when it is stored, home becomes the
  // window's root. False, with the window unchanged, when the user could not be stored.
  static bool logInWithUser(ITUser user, bool animated);
  // Its first half alone: the user marked and stored for the next start-up to find, the window untouched.
  static bool storeLoggedInUser(ITUser user);
};
