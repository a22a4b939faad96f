#pragma once
// The login page as far as the shell needs it: the window's root when nobody is logged in, and the withdrawal of an
// outside account's stored authorisation. The login form comes with the account pages. Main thread only.

#include <string>

#include "core/ITBaseViewController.h"

class ITLoginViewController : public ITBaseViewController {
 public:
  // Blank text does nothing; "QQ" cancels the QQ platform, "WEIXIN" the WeChat one, any other text Weibo.
  static void authSwitchCancel(const std::string& partyType);
};
